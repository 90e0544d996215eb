// The process-wide text tables: built-in texts and their replacement from Local.ini.
#include "storage/TextTables.h"

#include "storage/Global.h"
#include "storage/Product.h"
#include "storage/Utf8Text.h"

#include <utility>

std::string AppName = kProductName;
std::string AppVersion = "beta";
std::array<std::string, 14> ErrorMessages = {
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
};
std::array<std::string, 2> TempMeasures = {"\u00B0C", "\u00B0F"};
std::array<std::string, 4> PressureMeasures = {"Torr (mmHg)", "Psi", "in Hg", "hPa"};
std::array<std::string, 4> WindSpeedMeasures = {"m/s", "km/h", "mph", "kn"};

namespace {

constexpr std::size_t kLocalTextLimit = 15;

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
}

std::filesystem::path RunningExecutable() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error || !std::filesystem::exists(path, error) ? "/proc/self/exe" : path;
}

} // namespace

std::optional<std::string> StoredLocalText(std::string_view section, std::string_view key,
                                           std::size_t limit) {
    std::string value = ReadSetting(section, key, LocalTextsFile);
    if (CountChars(value) < 2) {
        return std::nullopt;
    }
    std::string_view text(value);
    while (!text.empty() && IsBlankOrControl(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlankOrControl(text.back())) {
        text.remove_suffix(1);
    }
    return CutText(text, limit);
}

void ReadLocalText(std::string& entry, std::string_view section, std::string_view key) {
    if (auto text = StoredLocalText(section, key, kLocalTextLimit)) {
        entry = std::move(*text);
    }
}

static_assert(PressureMeasures.size() == WindSpeedMeasures.size());

void LoadLocalTexts() {
    ReadLocalText(AppName, "APPLICATION", "NAME");

    auto version = GetFileVersionParts(RunningExecutable());
    AppVersion = "ver " + std::to_string(version[0]) + "." + std::to_string(version[1]) + "." +
                 std::to_string(version[2]) + "." + std::to_string(version[3]) + " " + AppVersion;

    for (std::size_t n = 1; n <= 13; ++n) {
        ReadLocalText(ErrorMessages[n], "ErrorMess", "Err" + std::to_string(n));
    }
    for (std::size_t n = 0; n < TempMeasures.size(); ++n) {
        ReadLocalText(TempMeasures[n], "TempMeasure", "Temp" + std::to_string(n));
    }
    for (std::size_t n = 0; n < PressureMeasures.size(); ++n) {
        ReadLocalText(PressureMeasures[n], "PressureMeasure", "Pressure" + std::to_string(n));
        ReadLocalText(WindSpeedMeasures[n], "WindSpeedMeasure", "WindSpeed" + std::to_string(n));
    }
}
