// One applet per application folder: a lock on a file in the folder, held while the applet
// runs, so that two applets never write the same settings and profiles.
#pragma once

#include "platform/ExclusiveFileLock.h"

#include <filesystem>

class TSingleInstance {
public:
    explicit TSingleInstance(const std::filesystem::path& folder);

    // False only when another running applet holds the folder. A folder where no lock file
    // can be made (read-only) does not keep the applet from starting.
    bool Acquired() const { return lock_.GetState() != ExclusiveFileLock::State::HeldElsewhere; }

private:
    ExclusiveFileLock lock_;
};
