// Whole-file reads and atomic whole-file replacement, and the running executable's path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// What tells one version of a file from another without reading it: identity, size and the
// modification and change times in nanoseconds.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifyTime = 0;
    int64_t changeTime = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at the path (links followed); std::nullopt when it cannot be had.
std::optional<FileStamp> StampOfFile(const std::filesystem::path& file);

// The failure of a read of something that is neither a regular file nor a folder (a FIFO, a
// device, a socket): "Not a regular file".
std::error_code NotRegularFileError();

// Reads the whole file into `text`, and its stamp as opened into `stamp` when given. Returns
// the failure, if any: std::errc::no_such_file_or_directory when the file does not exist,
// std::errc::is_a_directory for a folder, NotRegularFileError() for anything else but a
// regular file (links followed), which is never read, and std::errc::file_too_large for a file of
// more than `limit` bytes.
std::error_code ReadFileText(const std::filesystem::path& file, std::string& text,
                             std::size_t limit, FileStamp* stamp = nullptr);

// The file a path stands for: symbolic links followed to their final target, which need not
// exist yet. A write replaces the target and keeps the link.
std::filesystem::path ResolveLinks(const std::filesystem::path& file);

// Replaces the file's contents: writes a temporary file beside it, flushes it to disk and
// renames it over the file, so that a failure at any step leaves the previous file whole.
// A new file gets the usual permissions (0666 less the umask), a replaced one keeps its own;
// a private file is readable and writable by its owner alone (0600), new or replaced, from
// the start. A symbolic link is written through to its target. Temporary files of this file
// left by processes that no longer run (killed while writing) are removed first.
enum class FileMode { Usual, Private };
std::error_code ReplaceFileText(const std::filesystem::path& file, std::string_view text,
                                FileMode mode = FileMode::Usual);

// Creates an empty file when none exists at the path.
std::error_code CreateFileIfMissing(const std::filesystem::path& file);

// The link that names the running executable.
inline constexpr char kSelfExecutableLink[] = "/proc/self/exe";
// The running executable's path as the link resolves it; none when it cannot be read.
std::optional<std::filesystem::path> ExecutablePath();
