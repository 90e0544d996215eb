// The current weather profile file: its INI values and the towns block, a run of raw lines
// "ST<n>=<town entry>" between a line "marker1" and a line "marker2".
#include "storage/ProfileFile.h"

#include "storage/FileAccess.h"
#include "storage/FileLimits.h"
#include "storage/FileLocks.h"
#include "storage/Global.h"
#include "storage/IniFile.h"
#include "storage/IniText.h"
#include "storage/ProfileName.h"
#include "storage/StorageErrors.h"
#include "storage/TextLines.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <optional>

// A name that is not a plain file name is refused like an empty one, so that no profile
// operation ever reaches a file outside the profiles folder.
std::filesystem::path ProfilePathOf(std::string name) {
    if (!IsPlainProfileName(name)) {
        name.clear();
    }
    return AppFolder() / "profiles" / (name + ".bzp");
}

namespace {

std::filesystem::path ProfilePath() {
    return ProfilePathOf(CurrentProfile());
}

// A signed 32-bit number in decimal, or std::nullopt when the whole text is not one.
std::optional<int32_t> ParseNumber(std::string_view text, int base = 10) {
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    int32_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

// "STATIONS"/"COUNT": decimal, or hexadecimal after "0x"; missing or not a number gives 0.
int32_t StationsCount(std::string_view text) {
    std::string count = IniReadText(text, "STATIONS", "COUNT").value_or("");
    std::optional<int32_t> number;
    if (count.starts_with("0x") || count.starts_with("0X")) {
        number = ParseNumber(std::string_view(count).substr(2), 16);
    } else {
        number = ParseNumber(count);
    }
    return number.value_or(0);
}

bool IsTownLine(std::string_view line) {
    return line.size() > 2 && line.starts_with("ST") && line[2] >= '0' && line[2] <= '9';
}

// The first line equal to `marker`, compared whole and without regard to case.
std::vector<std::string>::iterator FindMarker(std::vector<std::string>& lines,
                                              std::string_view marker) {
    return std::find_if(lines.begin(), lines.end(), [marker](const std::string& line) {
        return SameTextIgnoringCase(line, marker);
    });
}

// SaveTownsList into the given file.
void SaveTownsListAt(const std::filesystem::path& file, const std::vector<std::string>& list) {
    FileWriteGuard guard(file);
    // COUNT and the block reach the disk in one replace, so that they always agree.
    const std::string text =
        IniTextWithValue(file, kProfileFileLimit, "STATIONS", "COUNT", std::to_string(list.size()));
    auto lines = SplitLines(text);
    auto first = FindMarker(lines, "marker1");
    auto last = FindMarker(lines, "marker2");
    if (first == lines.end() || last == lines.end()) {
        // A profile that never had a towns block gets none: only COUNT changes.
        if (ReplaceFileText(file, text)) {
            throw IniWriteError(file);
        }
        return;
    }
    if (first <= last) {
        lines.erase(first, last + 1);
    }
    lines.emplace_back("marker1");
    for (std::size_t i = 0; i < list.size(); ++i) {
        lines.push_back("ST" + std::to_string(i) + "=" + OneLine(list[i]));
    }
    lines.emplace_back("marker2");
    if (auto error = ReplaceFileText(file, JoinLines(lines))) {
        throw FileCreateError(file, error);
    }
}

} // namespace

std::string ProfileFilePath() {
    auto file = ProfilePath();
    std::lock_guard lock(FileLock(file));
    // A file that cannot be created is no error here: reads then see a missing file.
    (void)CreateFileIfMissing(file);
    return file.string();
}

std::string ReadProfileValue(std::string_view section, std::string_view key, std::string_view def) {
    return IniRead(ProfileFilePath(), kProfileFileLimit, section, key).value_or(std::string(def));
}

std::vector<std::pair<std::string, std::string>> ReadProfileSection(std::string_view section) {
    return IniReadSection(ProfileFilePath(), kProfileFileLimit, section);
}

void WriteProfileValue(std::string_view section, std::string_view key, std::string_view value) {
    IniWrite(ProfilePath(), kProfileFileLimit, section, key, value);
}

void LoadTownsList(std::vector<std::string>& list) {
    std::filesystem::path file = ProfileFilePath();
    std::string text;
    {
        std::lock_guard lock(FileLock(file));
        if (auto error = ReadFileText(file, text, kProfileFileLimit)) {
            throw FileOpenError(file, error);
        }
    }
    const int32_t count = StationsCount(text);
    std::vector<std::string> towns;
    for (auto& line : SplitLines(text)) {
        if (!IsTownLine(line)) {
            continue;
        }
        // A line without "=" is numbered 0 and kept whole. Lines numbered above COUNT are left
        // over from a longer list and are dropped.
        const auto equals = line.find('=');
        const bool hasEquals = equals != std::string::npos;
        const int32_t number =
            hasEquals ? ParseNumber(std::string_view(line).substr(2, equals - 2)).value_or(0) : 0;
        if (number <= count) {
            towns.push_back(hasEquals ? line.substr(equals + 1) : std::move(line));
        }
    }
    list = std::move(towns);
}

void SaveTownsList(const std::vector<std::string>& list) {
    SaveTownsListAt(ProfileFilePath(), list);
}

bool SaveProfileTownsList(std::string_view profile, const std::vector<std::string>& list) {
    const std::filesystem::path file = ProfilePathOf(std::string(profile));
    std::error_code error;
    if (!IsPlainProfileName(profile) || !std::filesystem::is_regular_file(file, error)) {
        return false;
    }
    SaveTownsListAt(file, list);
    return true;
}

void ReadSelectedTown() {
    SetTownNum(ReadProfileValue("XML", "TownNum", ""));
    SetTownName(ReadProfileValue("XML", "TownName", ""));
}
