// Whole-file reads and atomic whole-file replacement, and the running executable's path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// Reads the whole file into `text`. Returns the failure, if any
// (std::errc::no_such_file_or_directory when the file does not exist).
std::error_code ReadFileText(const std::filesystem::path& file, std::string& text);

// Replaces the file's contents: writes a temporary file beside it, flushes it to disk and
// renames it over the file, so that a failure at any step leaves the previous file whole.
// A new file gets the usual permissions (0666 less the umask), a replaced one keeps its own.
std::error_code ReplaceFileText(const std::filesystem::path& file, std::string_view text);

// Creates an empty file when none exists at the path.
std::error_code CreateFileIfMissing(const std::filesystem::path& file);

// The link that names the running executable.
inline constexpr char kSelfExecutableLink[] = "/proc/self/exe";
// The running executable's path as the link resolves it; none when it cannot be read.
std::optional<std::filesystem::path> ExecutablePath();
