// The INI conventions on a file's text: reading one value and writing one value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Longest value a read returns, in characters.
inline constexpr std::size_t kIniValueLimit = 2047;

// The value of `key` in `section` (names compared without regard to ASCII letter case):
// the text after the first "=" without surrounding blanks, one pair of enclosing double or
// single quotes removed, cut to kIniValueLimit characters. std::nullopt when missing.
std::optional<std::string> IniReadText(std::string_view text, std::string_view section,
                                       std::string_view key);

// The text with `value` written under `key` in `section`: an existing key's value is replaced
// on its line, a new key goes directly after the last non-blank line of its section, a new
// section goes at the end. Every other line is kept byte for byte; lines end with CR LF.
// Line breaks inside the names or the value become blanks, so a write stays one line.
std::string IniWriteText(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value);
