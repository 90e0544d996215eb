// POSIX file access for the storage layer.
#include "storage/FileAccess.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now and reports the failure (a late write error can surface here).
    std::error_code close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? std::error_code() : LastError();
    }

private:
    int fd_;
};

std::error_code WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return LastError();
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// Opens a new, unique temporary file in the folder of `file`.
int OpenTemporaryBeside(const std::filesystem::path& file, std::filesystem::path& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = file;
        temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

std::error_code WriteTemporary(int fd, const std::filesystem::path& file, std::string_view text) {
    struct stat existing {};
    if (::stat(file.c_str(), &existing) == 0 && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        return LastError();
    }
    if (auto error = WriteAll(fd, text)) {
        return error;
    }
    return ::fsync(fd) == 0 ? std::error_code() : LastError();
}

} // namespace

std::error_code ReadFileText(const std::filesystem::path& file, std::string& text) {
    text.clear();
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        return LastError();
    }
    char block[65536];
    for (;;) {
        ssize_t got = ::read(fd.get(), block, sizeof block);
        if (got == 0) {
            return {};
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return LastError();
        }
        text.append(block, static_cast<std::size_t>(got));
    }
}

std::error_code ReplaceFileText(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::path temporary;
    FileDescriptor fd(OpenTemporaryBeside(file, temporary));
    if (fd.get() < 0) {
        return LastError();
    }
    std::error_code error = WriteTemporary(fd.get(), file, text);
    if (auto closeError = fd.close(); !error) {
        error = closeError;
    }
    if (!error && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = LastError();
    }
    if (error) {
        ::unlink(temporary.c_str());
    }
    return error;
}

std::error_code CreateFileIfMissing(const std::filesystem::path& file) {
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        return errno == EEXIST ? std::error_code() : LastError();
    }
    return fd.close();
}

std::optional<std::filesystem::path> ExecutablePath() {
    std::error_code error;
    auto path = std::filesystem::read_symlink(kSelfExecutableLink, error);
    if (error) {
        return std::nullopt;
    }
    return path;
}
