// TFetchThread: the base of the fetch threads. The body runs on a thread of its own; its
// synchronised steps run on the main thread while the body waits. An error ends the body and
// is kept for the termination handler, which runs on the main thread after the body.
#pragma once

#include "net/PoliteDownload.h"

#include <QPointer>
#include <QThread>
#include <chrono>
#include <exception>
#include <functional>

class TFetchThread : public QThread {
    Q_OBJECT
public:
    // Starts the body. Once it has returned, `terminated` runs on the main thread, then the
    // error that ended the body early, if one did, is shown, and the thread object deletes
    // itself. With the owner gone by then, neither runs; the object still deletes itself.
    void Start(std::function<void()> terminated);

    // Raises the error that ended the body early, if one did.
    void RethrowError() const;

    // Exit: abandons every download (AbandonDownloads), so each fetch thread's body ends at its
    // next step, whose work and the termination handler no longer run; returns once every
    // fetch thread has ended or `limit` has passed. Main thread only.
    static void AbandonAll(std::chrono::milliseconds limit);

protected:
    // Steps and the termination handler run only while `owner` (the main form) exists: once
    // it is gone, the body ends at its next step, and nothing is left pointing at it.
    explicit TFetchThread(QObject* owner);
    ~TFetchThread() override;

    // The thread body, on the fetch thread.
    virtual void Execute() = 0;

    // Runs the step on the main thread while this thread waits; an error the step raises is
    // raised again here and so ends the body.
    void Synchronize(const std::function<void()>& step);

    // Keeps an answer for later fetches and the next start; a failure is only logged, the
    // fetch itself has succeeded.
    static void Keep(const PoliteAnswer& answer);

private:
    void run() final;

    QPointer<QObject> owner_; // read on the main thread only
    // Written by this thread, read on the main thread after it has finished.
    std::exception_ptr error_;
};
