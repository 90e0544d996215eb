// Character counts and cuts of UTF-8 texts that never split a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Longest process-wide short text (profile and town names, saved tray text, cut values).
inline constexpr std::size_t kShortTextLimit = 255;

// Number of characters (lead bytes) in a UTF-8 text.
std::size_t CountChars(std::string_view text);
// The text cut to at most `limit` characters.
std::string CutText(std::string_view text, std::size_t limit);
