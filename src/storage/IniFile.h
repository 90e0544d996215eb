// One INI value read or written in a file, under the file's lock; a write also holds the
// folder's lock across processes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The value, or std::nullopt when the key, its section or the file is missing. A file that
// exists but cannot be read reads as missing too, as the platform's INI reader does; so does
// one that is no regular file or holds more than `limit` bytes.
std::optional<std::string> IniRead(const std::filesystem::path& file, std::size_t limit,
                                   std::string_view section, std::string_view key);

// Whether reads can take values from the file: it can be read as IniRead reads it (a regular
// file, links followed, of at most `limit` bytes) and holds text, that is no zero byte.
bool IniFileReadable(const std::filesystem::path& file, std::size_t limit);

// Every key line of the sections of that name, in file order: key and value as a read gives
// them. Empty when the file is missing.
std::vector<std::pair<std::string, std::string>>
IniReadSection(const std::filesystem::path& file, std::size_t limit, std::string_view section);

// The file's text with the value written, for a caller that writes more before it replaces
// the file (holding a FileWriteGuard throughout). Throws IniWriteError when the file exists
// but cannot be read (as well when it is no regular file or holds more than `limit` bytes).
std::string IniTextWithValue(const std::filesystem::path& file, std::size_t limit,
                             std::string_view section, std::string_view key,
                             std::string_view value);

// Writes the value and replaces the file atomically; creates the file when it does not exist.
// Returns the text now in the file. Throws IniWriteError when the file cannot be read or
// replaced; the file then stays as it was.
std::string IniWrite(const std::filesystem::path& file, std::size_t limit, std::string_view section,
                     std::string_view key, std::string_view value);
// IniWrite of several values of one section, all in one atomic replace.
void IniWriteValues(const std::filesystem::path& file, std::size_t limit, std::string_view section,
                    const std::vector<std::pair<std::string, std::string>>& values);
