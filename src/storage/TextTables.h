// Process-wide text tables: display name, version text, status messages, unit names.
// Filled with built-in texts at start, replaced once from Local.ini by LoadLocalTexts.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

extern std::string AppName;
extern std::string AppVersion;
extern std::array<std::string, 15> ErrorMessages; // [1..14]; [0] unused
extern std::array<std::string, 2> TempMeasures;
extern std::array<std::string, 4> PressureMeasures;
extern std::array<std::string, 4> WindSpeedMeasures;
extern std::array<std::string, 2> PrecipitationMeasures; // millimetres, inches
// The profile editor's Try: the mark beside a tag whose value is not in the answer, and beside
// one whose value is there but is not a number.
extern std::string NotFoundText;
extern std::string NotNumberText;
// The status panel's line with the last good reading after a failed fetch: "%1" stands for
// the temperature, "%2" for the time it was shown.
extern std::string LastReadingText;
// The status line when a service asked the applet to wait: "%1" stands for the time until which.
extern std::string ServiceWaitText;
// The warning shown with the values of an answer that its service marks as deprecated.
extern std::string DeprecatedAnswerText;
// The eight compass points from north clockwise, separated by commas.
extern std::string CompassPointsText;
// The summary of the next 24 hours: "%1" the lowest temperature, "%2" the highest.
extern std::string NextHoursText;
// The info window's lines under the temperature and the wind: "%1" the value.
extern std::string FeelsLikeText;
extern std::string GustsText;

// A text stored in Local.ini: nothing when it has fewer than 2 characters (a missing key reads
// "0"), else the stored value without leading and trailing blanks and control characters, cut
// to `limit` characters.
std::optional<std::string> StoredLocalText(std::string_view section, std::string_view key,
                                           std::size_t limit);
// The texts of the "Texts" section, each with its key.
struct LocalSentence {
    std::string* text;
    std::string_view key;
};
std::span<const LocalSentence> LocalSentences();

void ReadLocalText(std::string& entry, std::string_view section, std::string_view key);
void LoadLocalTexts();
std::array<uint16_t, 4> GetFileVersionParts(const std::filesystem::path& path);
