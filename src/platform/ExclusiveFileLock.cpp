// ExclusiveFileLock on flock(2): the lock belongs to the open file, which the kernel closes when
// the process ends.
#include "platform/ExclusiveFileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

ExclusiveFileLock::ExclusiveFileLock(const std::filesystem::path& file) {
    descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor_ < 0) {
        // A read-only folder that holds the file still lets it be locked.
        descriptor_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (descriptor_ < 0) {
        return;
    }
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
    ::close(descriptor_);
    descriptor_ = -1;
}

ExclusiveFileLock::~ExclusiveFileLock() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}
