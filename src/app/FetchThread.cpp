// The fetch threads' synchronised steps and their end. Steps are queued to the thread object,
// which lives on the main thread as long as the thread runs, so a step never reaches a
// destroyed form: it looks for its owner on the main thread, where the owner is destroyed.
#include "app/FetchThread.h"

#include "net/Download.h"
#include "ui/AppErrors.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace {

// Ends the body of a thread whose owner has gone or that Exit abandoned; nobody is left to be
// told.
struct OwnerGone : std::runtime_error {
    OwnerGone() : std::runtime_error("The fetch thread's owner has gone") {}
};

// The fetch thread objects that exist (main thread only).
std::vector<TFetchThread*> g_threads;

} // namespace

TFetchThread::TFetchThread(QObject* owner) : owner_(owner) {
    g_threads.push_back(this);
}

TFetchThread::~TFetchThread() {
    std::erase(g_threads, this);
}

void TFetchThread::Start(std::function<void()> terminated) {
    connect(this, &QThread::finished, owner_.data(), [this, terminated = std::move(terminated)] {
        if (DownloadsAbandoned()) {
            return;
        }
        terminated();
        RunGuarded([this] { RethrowError(); });
    });
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    start();
}

void TFetchThread::AbandonAll(std::chrono::milliseconds limit) {
    AbandonDownloads();
    const QDeadlineTimer deadline(limit);
    // A body may be waiting for a step right now: the events are handled meanwhile, so that
    // the step is refused and the body ends.
    while (!deadline.hasExpired() &&
           std::ranges::any_of(g_threads, [](const TFetchThread* t) { return t->isRunning(); })) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        for (TFetchThread* thread : g_threads) {
            thread->wait(10);
        }
    }
}

void TFetchThread::RethrowError() const {
    if (error_) {
        std::rethrow_exception(error_);
    }
}

void TFetchThread::run() {
    try {
        Execute();
    } catch (...) {
        error_ = std::current_exception();
    }
}

void TFetchThread::Synchronize(const std::function<void()>& step) {
    bool ran = false;
    std::exception_ptr stepError;
    QMetaObject::invokeMethod(
        this,
        [this, &step, &ran, &stepError] {
            if (!owner_ || DownloadsAbandoned()) {
                return;
            }
            ran = true;
            try {
                step();
            } catch (...) {
                stepError = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (!ran) {
        throw OwnerGone();
    }
    if (stepError) {
        std::rethrow_exception(stepError);
    }
}

void TFetchThread::Keep(const PoliteAnswer& answer) {
    if (const std::error_code error = KeepAnswer(answer)) {
        qWarning("The answer of %s could not be kept: %s", answer.answer.url.c_str(),
                 error.message().c_str());
    }
}
