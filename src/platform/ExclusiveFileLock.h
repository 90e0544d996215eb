// An exclusive lock on a file that the system holds for this process: it goes with the object
// or with the process, however the process ends, so no lock is ever left behind, and taking it
// writes nothing to the disk.
#pragma once

#include <filesystem>

class ExclusiveFileLock {
public:
    enum class State {
        Held,          // this object holds the lock
        HeldElsewhere, // another holder has it
        Unavailable,   // the file cannot be made or opened, or its filesystem has no locks
    };

    // Takes the lock on the file (made when missing) without waiting for it.
    explicit ExclusiveFileLock(const std::filesystem::path& file);
    ~ExclusiveFileLock();
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

    State GetState() const { return state_; }

private:
    int descriptor_ = -1;
    State state_ = State::Unavailable;
};
