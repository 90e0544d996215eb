// The largest file of each kind that is read whole: a larger one is refused, never read in part.
#pragma once

#include <cstddef>

inline constexpr std::size_t kMegabyte = std::size_t(1) << 20;
// Breezel.ini: the selected profile, proxy and units.
inline constexpr std::size_t kSettingsFileLimit = 1 * kMegabyte;
// Local.ini: the translated texts and captions.
inline constexpr std::size_t kTextsFileLimit = 4 * kMegabyte;
// A weather profile with its towns block (200,000 towns of long names stay well below).
inline constexpr std::size_t kProfileFileLimit = 128 * kMegabyte;
// The executable, scanned for its version record (sanitizer builds are large).
inline constexpr std::size_t kExecutableFileLimit = 1024 * kMegabyte;
// A kept answer of a weather service: the largest answer a weather download takes, and room
// for the lines about it.
inline constexpr std::size_t kStoredAnswerBodyLimit = 8 * kMegabyte;
inline constexpr std::size_t kStoredAnswerFileLimit = kStoredAnswerBodyLimit + 64 * 1024;
