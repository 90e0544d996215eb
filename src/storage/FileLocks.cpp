// Registries of per-path and per-folder locks. Entries live for the whole process; the applet
// touches only a handful of files.
#include "storage/FileLocks.h"

#include "storage/FileAccess.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>

namespace {

template <class Lock> Lock& LockOf(const std::filesystem::path& path) {
    static std::mutex registryLock;
    static std::map<std::string, std::unique_ptr<Lock>> locks;
    std::lock_guard guard(registryLock);
    auto& lock = locks[path.lexically_normal().string()];
    if (!lock) {
        lock = std::make_unique<Lock>();
    }
    return *lock;
}

} // namespace

// The threads of this process take turns through `mutex`; the outermost holder also holds the
// folder's flock, which other processes' writers wait for.
struct FileWriteGuard::FolderLock {
    std::recursive_mutex mutex;
    int depth = 0;
    int fd = -1;

    void Acquire(const std::filesystem::path& folder) {
        mutex.lock();
        if (depth++ > 0) {
            return;
        }
        // A folder that cannot be opened makes the write itself fail; a filesystem without
        // advisory locks leaves only the process's own lock, as before.
        fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        while (fd >= 0 && ::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    void Release() {
        if (--depth == 0 && fd >= 0) {
            ::close(fd); // ends the flock
            fd = -1;
        }
        mutex.unlock();
    }
};

std::recursive_mutex& FileLock(const std::filesystem::path& file) {
    return LockOf<std::recursive_mutex>(file);
}

FileWriteGuard::FileWriteGuard(const std::filesystem::path& file)
    : FileWriteGuard(file, ResolveLinks(file).parent_path()) {}

FileWriteGuard::FileWriteGuard(const std::filesystem::path& file,
                               const std::filesystem::path& folder)
    : fileLock_(FileLock(file)), folder_(LockOf<FolderLock>(folder)) {
    folder_.Acquire(folder);
}

FileWriteGuard::~FileWriteGuard() {
    folder_.Release();
}
