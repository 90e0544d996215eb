// The single-instance lock: QLockFile removes a lock left by a process that no longer runs.
#include "app/SingleInstance.h"

#include <QString>

TSingleInstance::TSingleInstance(const std::filesystem::path& folder)
    : lock_(QString::fromStdString((folder / "Breezel.lock").string())) {
    // The applet holds the lock for as long as it runs: its age never makes it stale.
    lock_.setStaleLockTime(0);
    acquired_ = lock_.tryLock(0) || lock_.error() != QLockFile::LockFailedError;
}
