// The single-instance lock: QLockFile removes a lock left by a process that no longer runs
// (or ran before the last boot); a lock file that names no process at all is removed here.
#include "app/SingleInstance.h"

#include <QString>

TSingleInstance::TSingleInstance(const std::filesystem::path& folder)
    : lock_(QString::fromStdString((folder / "Breezel.lock").string())) {
    // The applet holds the lock for as long as it runs: its age never makes it stale.
    lock_.setStaleLockTime(0);
    if (!lock_.tryLock(0) && lock_.error() == QLockFile::LockFailedError &&
        !lock_.getLockInfo(nullptr, nullptr, nullptr)) {
        // Empty or unreadable, as a power cut leaves it. The removal takes the file's native
        // lock first, so a file that a living applet holds is never removed.
        lock_.removeStaleLockFile();
        lock_.tryLock(0);
    }
    acquired_ = lock_.isLocked() || lock_.error() != QLockFile::LockFailedError;
}
