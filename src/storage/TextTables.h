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
#include <utility>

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
// The notification of a start without a town.
extern std::string ChooseTownText;
// The warning shown with the values of an answer that its service marks as deprecated.
extern std::string DeprecatedAnswerText;
// The eight compass points from north clockwise, separated by commas.
extern std::string CompassPointsText;
// The summary of the next 24 hours: "%1" the lowest temperature, "%2" the highest.
extern std::string NextHoursText;
// The info window's lines under the temperature and the wind: "%1" the value.
extern std::string FeelsLikeText;
extern std::string GustsText;
// The info window's status line: what happened, in a sentence per fetch status, and what to
// do about it.
struct StatusLineTexts {
    std::array<std::string, 15> happened; // [1..14]; [0] unused
    std::string httpError;                // status 2 with the answer's HTTP status as "%1"
    std::string retryAt;                  // "%1": the time of the next try
    std::string waitUntil; // "%1": the time until which the service asked to be left alone
    std::string checkProfile;
    std::string checkProxy;
    std::string chooseTown;
};
extern StatusLineTexts StatusLine;
// The settings dialog's line beside the proxy fields: what keeps them from working, indexed
// by ProxyProblem ([0] unused), keyed in Local.ini by ProxyProblemKeys.
extern std::array<std::string, 11> ProxyProblemTexts;
extern const std::array<const char*, 11> ProxyProblemKeys;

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
// A text with its first `mark` ("%1") replaced by `value`; a translation may leave it out.
std::string ReplaceMark(std::string text, std::string_view mark, std::string_view value);
// The keys of StatusLine's texts other than the per-status sentences ("Status1".."Status13").
std::array<std::pair<std::string*, const char*>, 6> StatusLineAdviceKeys();
std::array<uint16_t, 4> GetFileVersionParts(const std::filesystem::path& path);
