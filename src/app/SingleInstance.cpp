// The single-instance lock: a system lock on "Breezel.lock", which ends with the process however
// it ends, so a crash or a power cut leaves nothing to clear away, and taking it at start-up
// waits for no disk.
#include "app/SingleInstance.h"

TSingleInstance::TSingleInstance(const std::filesystem::path& folder)
    : lock_(folder / "Breezel.lock") {}
