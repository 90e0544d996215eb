// Locks around file access. Within the process, one lock per file path: every INI call and
// every whole-file rewrite holds it. Across processes, every read-modify-write of a file
// holds an advisory lock on the file's folder as well, so that two applets on one folder
// never lose each other's writes.
#pragma once

#include <filesystem>
#include <mutex>

// The lock of a file. Recursive, so that an operation holding it across several steps
// (read, INI write, rewrite) can use the INI helpers that take it themselves.
std::recursive_mutex& FileLock(const std::filesystem::path& file);

// Held for one read-modify-write of a file: the file's lock and an exclusive flock on the
// folder of the file (of a link's target). Guards nest on one thread.
class FileWriteGuard {
public:
    explicit FileWriteGuard(const std::filesystem::path& file);
    ~FileWriteGuard();
    FileWriteGuard(const FileWriteGuard&) = delete;
    FileWriteGuard& operator=(const FileWriteGuard&) = delete;

private:
    struct FolderLock;
    FileWriteGuard(const std::filesystem::path& file, const std::filesystem::path& folder);
    std::lock_guard<std::recursive_mutex> fileLock_;
    FolderLock& folder_;
};
