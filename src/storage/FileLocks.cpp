// Registry of per-path locks. Entries live for the whole process; the applet touches only
// a handful of files.
#include "storage/FileLocks.h"

#include <map>
#include <memory>
#include <string>

std::recursive_mutex& FileLock(const std::filesystem::path& file) {
    static std::mutex registryLock;
    static std::map<std::string, std::unique_ptr<std::recursive_mutex>> locks;
    std::lock_guard guard(registryLock);
    auto& lock = locks[file.lexically_normal().string()];
    if (!lock) {
        lock = std::make_unique<std::recursive_mutex>();
    }
    return *lock;
}
