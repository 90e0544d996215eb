// The process-wide text tables: built-in texts and their replacement from Local.ini.
#include "storage/TextTables.h"

#include "storage/FileAccess.h"
#include "storage/Global.h"
#include "storage/Product.h"
#include "storage/TextLines.h"
#include "storage/Utf8Text.h"

#include <utility>

std::string AppName = kProductName;
std::string AppVersion = "beta";
std::array<std::string, 15> ErrorMessages = {
    "",
    "NO CONNECTION",
    "BAD REQUEST",
    "BAD XML",
    "EMPTY XML",
    "NO SEARCH QUERY",
    "BAD SERVER NAME",
    "BAD QUERY",
    "BAD PROXY NAME",
    "BAD PROXY PORT",
    "SUPPORTED ONLY HTTP AND HTTPS",
    "BAD TOWN NUMBER. SELECT CORRECT ONE IN SETTINGS MENU",
    "Connecting...",
    "No data",
    "BAD TOWN ID",
};
std::array<std::string, 2> TempMeasures = {"\u00B0C", "\u00B0F"};
std::array<std::string, 4> PressureMeasures = {"Torr (mmHg)", "Psi", "in Hg", "hPa"};
std::array<std::string, 4> WindSpeedMeasures = {"m/s", "km/h", "mph", "kn"};
std::string NotFoundText = "not found";
std::string NotNumberText = "not a number";
std::string ChooseTownText = "Choose your town to see its weather";
std::string DeprecatedAnswerText = "Deprecated by the service: the profile needs updating";
std::array<std::string, 2> PrecipitationMeasures = {"mm", "in"};
std::string CompassPointsText = "N,NE,E,SE,S,SW,W,NW";
std::string NextHoursText = "Next 24 hours: %1 to %2";
std::string FeelsLikeText = "Feels like %1";
std::string GustsText = "gusts %1";
StatusLineTexts StatusLine = {
    .happened =
        {
            "",
            "No connection.",
            "The service refused the request.",
            "The service sent something that is not weather data.",
            "The service sent an empty answer.",
            "The profile has no query address.",
            "The query address names no valid server.",
            "The query is not valid or the answer was too large.",
            "The proxy address is not valid.",
            "The proxy port is missing.",
            "The query address must start with http:// or https://.",
            "No town is chosen.",
            "Updating\u2026",
            "The service sent no data.",
            "The town's id cannot be put into the query.",
        },
    .httpError = "The service answered with an error (HTTP %1).",
    .retryAt = "Retrying at %1.",
    .waitUntil = "The service asked to wait until %1.",
    .checkProfile = "Check the profile.",
    .checkProxy = "Check the proxy settings.",
    .chooseTown = "Choose a town in the settings.",
};
std::array<std::string, 11> ProxyProblemTexts = {
    "",
    "Enter the proxy's host name or address.",
    "Enter the host alone, without \"http://\".",
    "Enter the port in its own field.",
    "Not an IPv4 address: four numbers from 0 to 255 with dots between.",
    "Put an IPv6 address in brackets: [::1].",
    "Not an IPv6 address.",
    "Not a host name: letters, digits, hyphens and dots only.",
    "Enter the proxy's port.",
    "The port must be a number from 1 to 65535.",
    "Too short: address and port need 10 characters together.",
};
const std::array<const char*, 11> ProxyProblemKeys = {
    "",        "NoHost",      "Scheme", "PortInHost",     "BadIpv4",  "Ipv6WithoutBrackets",
    "BadIpv6", "BadHostName", "NoPort", "PortOutOfRange", "TooShort",
};

namespace {

constexpr std::size_t kLocalTextLimit = 15;
// The sentences of the "Texts" and "StatusLine" sections.
constexpr std::size_t kSentenceLimit = 120;

// The executable's own path; the link itself when the file has gone (replaced by an update),
// since the link still reads the running file.
std::filesystem::path RunningExecutable() {
    const auto path = ExecutablePath();
    std::error_code error;
    return path && std::filesystem::exists(*path, error) ? *path : kSelfExecutableLink;
}

} // namespace

std::optional<std::string> StoredLocalText(std::string_view section, std::string_view key,
                                           std::size_t limit) {
    std::string value = ReadSetting(section, key, LocalTextsFile);
    if (CountChars(value) < 2) {
        return std::nullopt;
    }
    return CutText(TrimBlanksAndControls(value, true), limit);
}

std::span<const LocalSentence> LocalSentences() {
    static const std::array<LocalSentence, 8> sentences = {{
        {&NotFoundText, "NotFound"},
        {&NotNumberText, "NotNumber"},
        {&ChooseTownText, "ChooseTown"},
        {&CompassPointsText, "CompassPoints"},
        {&NextHoursText, "NextHours"},
        {&FeelsLikeText, "FeelsLike"},
        {&GustsText, "Gusts"},
        {&DeprecatedAnswerText, "Deprecated"},
    }};
    return sentences;
}

std::string ReplaceMark(std::string text, std::string_view mark, std::string_view value) {
    if (const std::size_t at = text.find(mark); at != std::string::npos) {
        text.replace(at, mark.size(), value);
    }
    return text;
}

void ReadLocalText(std::string& entry, std::string_view section, std::string_view key) {
    if (auto text = StoredLocalText(section, key, kLocalTextLimit)) {
        entry = std::move(*text);
    }
}

namespace {

void ReadSentence(std::string& entry, std::string_view section, std::string_view key) {
    if (auto text = StoredLocalText(section, key, kSentenceLimit)) {
        entry = std::move(*text);
    }
}

} // namespace

static_assert(PressureMeasures.size() == WindSpeedMeasures.size());

void LoadLocalTexts() {
    ReadLocalText(AppName, "APPLICATION", "NAME");

    auto version = GetFileVersionParts(RunningExecutable());
    AppVersion = "ver " + std::to_string(version[0]) + "." + std::to_string(version[1]) + "." +
                 std::to_string(version[2]) + "." + std::to_string(version[3]) + " " + AppVersion;

    for (std::size_t n = 1; n < ErrorMessages.size(); ++n) {
        ReadLocalText(ErrorMessages[n], "ErrorMess", "Err" + std::to_string(n));
    }
    for (std::size_t n = 0; n < TempMeasures.size(); ++n) {
        ReadLocalText(TempMeasures[n], "TempMeasure", "Temp" + std::to_string(n));
    }
    for (std::size_t n = 0; n < PressureMeasures.size(); ++n) {
        ReadLocalText(PressureMeasures[n], "PressureMeasure", "Pressure" + std::to_string(n));
        ReadLocalText(WindSpeedMeasures[n], "WindSpeedMeasure", "WindSpeed" + std::to_string(n));
    }
    for (std::size_t n = 0; n < PrecipitationMeasures.size(); ++n) {
        ReadLocalText(PrecipitationMeasures[n], "PrecipMeasure", "Precip" + std::to_string(n));
    }
    for (const LocalSentence& sentence : LocalSentences()) {
        if (auto text = StoredLocalText("Texts", sentence.key, kSentenceLimit)) {
            *sentence.text = std::move(*text);
        }
    }
    for (std::size_t n = 1; n < StatusLine.happened.size(); ++n) {
        ReadSentence(StatusLine.happened[n], "StatusLine", "Status" + std::to_string(n));
    }
    for (auto [entry, key] : StatusLineAdviceKeys()) {
        ReadSentence(*entry, "StatusLine", key);
    }
    for (std::size_t n = 1; n < ProxyProblemTexts.size(); ++n) {
        ReadSentence(ProxyProblemTexts[n], "ProxyProblem", ProxyProblemKeys[n]);
    }
}

std::array<std::pair<std::string*, const char*>, 6> StatusLineAdviceKeys() {
    return {{{&StatusLine.httpError, "HttpError"},
             {&StatusLine.retryAt, "RetryAt"},
             {&StatusLine.waitUntil, "WaitUntil"},
             {&StatusLine.checkProfile, "CheckProfile"},
             {&StatusLine.checkProxy, "CheckProxy"},
             {&StatusLine.chooseTown, "ChooseTown"}}};
}
