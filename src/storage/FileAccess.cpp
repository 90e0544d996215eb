// POSIX file access for the storage layer.
#include "storage/FileAccess.h"

#include <atomic>
#include <cerrno>
#include <csignal>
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

class NotRegularFileCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "file kind"; }
    std::string message(int) const override { return "Not a regular file"; }
};

// Why a file of this kind is not read: a folder as the system says, anything else but a
// regular file as NotRegularFileError.
std::error_code RefusedKind(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    return S_ISREG(info.st_mode) ? std::error_code() : NotRegularFileError();
}

// Links are followed at most this often, as the system does, so a loop of links ends.
constexpr int kMaxLinks = 40;
constexpr std::string_view kTemporaryMark = ".tmp";

FileStamp StampOf(const struct stat& info) {
    auto nanoseconds = [](const timespec& time) {
        return int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    return {uint64_t(info.st_dev), uint64_t(info.st_ino), int64_t(info.st_size),
            nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
}

// The process id in a temporary file's name "<file>.tmp<pid>-<n>", or 0 when the name is
// not one of this file's temporaries.
pid_t TemporaryOwner(std::string_view name, std::string_view fileName) {
    if (!name.starts_with(fileName) || !name.substr(fileName.size()).starts_with(kTemporaryMark)) {
        return 0;
    }
    name.remove_prefix(fileName.size() + kTemporaryMark.size());
    const auto dash = name.find('-');
    const auto isNumber = [](std::string_view digits) {
        return !digits.empty() && digits.size() < 10 &&
               digits.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dash == std::string_view::npos || !isNumber(name.substr(0, dash)) ||
        !isNumber(name.substr(dash + 1))) {
        return 0;
    }
    return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

// A killed writer leaves its temporary file behind; the next write of the file removes those
// whose process has gone. Failures are ignored: the write itself does not depend on them.
void RemoveStaleTemporaries(const std::filesystem::path& file) {
    const std::string fileName = file.filename().string();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const pid_t owner = TemporaryOwner(entry.path().filename().string(), fileName);
        if (owner > 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

// Opens a new, unique temporary file in the folder of `file`.
int OpenTemporaryBeside(const std::filesystem::path& file, std::filesystem::path& temporary,
                        mode_t permissions) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = file;
        temporary += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
                     std::to_string(counter++);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

std::error_code WriteTemporary(int fd, const std::filesystem::path& file, std::string_view text,
                               FileMode mode) {
    struct stat existing {};
    if (mode == FileMode::Private) {
        if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
            return LastError();
        }
    } else if (::stat(file.c_str(), &existing) == 0 &&
               ::fchmod(fd, existing.st_mode & 07777) != 0) {
        return LastError();
    }
    if (auto error = WriteAll(fd, text)) {
        return error;
    }
    return ::fsync(fd) == 0 ? std::error_code() : LastError();
}

} // namespace

std::optional<FileStamp> StampOfFile(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return StampOf(info);
}

std::error_code NotRegularFileError() {
    static const NotRegularFileCategory category;
    return {1, category};
}

std::error_code ReadFileText(const std::filesystem::path& file, std::string& text,
                             std::size_t limit, FileStamp* stamp) {
    text.clear();
    // Checked before the open too: opening a device can do something of its own.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return LastError();
    }
    if (auto refused = RefusedKind(info)) {
        return refused;
    }
    // Without O_NONBLOCK a FIFO put in the file's place meanwhile would block the open.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        return LastError();
    }
    if (::fstat(fd.get(), &info) != 0) {
        return LastError();
    }
    if (auto refused = RefusedKind(info)) {
        return refused;
    }
    if (static_cast<uint64_t>(info.st_size) > limit) {
        return std::make_error_code(std::errc::file_too_large);
    }
    if (stamp) {
        *stamp = StampOf(info);
    }
    text.reserve(static_cast<std::size_t>(info.st_size));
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
        // A file that grows while it is read is cut off at the limit all the same.
        if (text.size() > limit) {
            text.clear();
            return std::make_error_code(std::errc::file_too_large);
        }
    }
}

std::filesystem::path ResolveLinks(const std::filesystem::path& file) {
    std::filesystem::path resolved = file;
    for (int link = 0; link < kMaxLinks; ++link) {
        std::error_code error;
        const auto target = std::filesystem::read_symlink(resolved, error);
        if (error) {
            break; // not a link, or nothing there yet
        }
        resolved = target.is_absolute() ? target : resolved.parent_path() / target;
    }
    return resolved;
}

std::error_code ReplaceFileText(const std::filesystem::path& link, std::string_view text,
                                FileMode mode) {
    const std::filesystem::path file = ResolveLinks(link);
    RemoveStaleTemporaries(file);
    std::filesystem::path temporary;
    FileDescriptor fd(
        OpenTemporaryBeside(file, temporary, mode == FileMode::Private ? S_IRUSR | S_IWUSR : 0666));
    if (fd.get() < 0) {
        return LastError();
    }
    std::error_code error = WriteTemporary(fd.get(), file, text, mode);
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
