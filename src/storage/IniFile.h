// One INI value read or written in a file, under the file's lock.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The value, or std::nullopt when the key, its section or the file is missing. A file that
// exists but cannot be read reads as missing too, as the platform's INI reader does.
std::optional<std::string> IniRead(const std::filesystem::path& file, std::string_view section,
                                   std::string_view key);

// Writes the value and replaces the file atomically; creates the file when it does not exist.
// Returns the text now in the file. Throws IniWriteError when the file cannot be read or
// replaced; the file then stays as it was.
std::string IniWrite(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, std::string_view value);
