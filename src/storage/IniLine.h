// What one line of an INI file is: a section header, a key line or neither.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Editors may start a UTF-8 file with a byte order mark; it is not part of the first line's
// name or key.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view TrimBlanks(std::string_view text);
// The section name of a header line "[name]", or std::nullopt for any other line.
std::optional<std::string_view> IniSectionName(std::string_view line);
// The key of a key line (the trimmed text before its first "="), or std::nullopt.
std::optional<std::string_view> IniKeyName(std::string_view line);
// The value of a key line as a read returns it: the text after the first "=" without
// surrounding blanks, one pair of enclosing quotes removed, cut to kIniValueLimit characters.
std::string IniLineValue(std::string_view line);
