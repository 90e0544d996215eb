// The fetch threads' synchronised steps and their end. Steps are queued to the thread object,
// which lives on the main thread as long as the thread runs, so a step never reaches a
// destroyed form: it looks for its owner on the main thread, where the owner is destroyed.
#include "app/FetchThread.h"

#include "ui/AppErrors.h"

#include <stdexcept>

namespace {

// Ends the body of a thread whose owner has gone; nobody is left to be told.
struct OwnerGone : std::runtime_error {
    OwnerGone() : std::runtime_error("The fetch thread's owner has gone") {}
};

} // namespace

TFetchThread::TFetchThread(QObject* owner) : owner_(owner) {}

void TFetchThread::Start(std::function<void()> terminated) {
    connect(this, &QThread::finished, owner_.data(), [this, terminated = std::move(terminated)] {
        terminated();
        RunGuarded([this] { RethrowError(); });
    });
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    start();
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
            if (!owner_) {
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
