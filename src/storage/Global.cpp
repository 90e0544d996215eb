// Process-wide state (the applet's folder, regional settings, selected profile and town) and
// the INI helpers of the main settings file and the texts file.
#include "storage/Global.h"

#include "storage/AppFolderChoice.h"
#include "storage/FileLimits.h"
#include "storage/IniFile.h"
#include "storage/TextsFileChoice.h"
#include "storage/Utf8Text.h"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace {

std::mutex g_stateLock;
std::filesystem::path g_appFolder;
RegionalSettings g_regional;
std::vector<std::string> g_userLanguages;
std::string g_currentProfile;
std::string g_townName;

std::mutex g_townNumLock;
std::string g_townNum;

// Each file in the applet's folder, where writes go, and its size limit.
struct SettingsFileKind {
    std::filesystem::path path;
    std::size_t limit;
};

SettingsFileKind SettingsFileOf(uint8_t selector) {
    switch (selector) {
    case SettingsFile:
        return {AppFolder() / "Breezel.ini", kSettingsFileLimit};
    case LocalTextsFile:
        return {AppFolder() / "Local.ini", kTextsFileLimit};
    default:
        throw std::invalid_argument("Unknown settings file selector " + std::to_string(selector));
    }
}

std::optional<std::string> StoredSetting(std::string_view section, std::string_view key,
                                         uint8_t selector) {
    const SettingsFileKind file = SettingsFileOf(selector);
    // Texts are read from the chosen file: the folder's own Local.ini or a translation.
    const auto path = selector == LocalTextsFile ? TextsFilePath() : file.path;
    return IniRead(path, file.limit, section, key);
}

// A texts file too large, binary, no regular file or missing is passed over, so that the
// next language's translation is read instead of none.
bool UsableTextsFile(const std::filesystem::path& path) {
    return IniFileReadable(path, kTextsFileLimit);
}

} // namespace

std::string ReadSetting(std::string_view section, std::string_view key, uint8_t selector) {
    return StoredSetting(section, key, selector).value_or("0");
}

bool SettingStored(std::string_view section, std::string_view key, uint8_t selector) {
    return StoredSetting(section, key, selector).has_value();
}

void WriteSetting(std::string_view section, std::string_view key, std::string_view value,
                  uint8_t selector) {
    const SettingsFileKind file = SettingsFileOf(selector);
    IniWrite(file.path, file.limit, section, key, value);
}

void WriteSettings(std::string_view section,
                   const std::vector<std::pair<std::string, std::string>>& values,
                   uint8_t selector) {
    const SettingsFileKind file = SettingsFileOf(selector);
    IniWriteValues(file.path, file.limit, section, values);
}

std::vector<std::pair<std::string, std::string>> ReadSettingsSection(std::string_view section,
                                                                     uint8_t selector) {
    const SettingsFileKind file = SettingsFileOf(selector);
    const auto path = selector == LocalTextsFile ? TextsFilePath() : file.path;
    return IniReadSection(path, file.limit, section);
}

void WriteSettingBool(std::string_view section, std::string_view key, bool flag, uint8_t selector) {
    WriteSetting(section, key, flag ? "1" : "0", selector);
}

void SetAppFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(g_stateLock);
    g_appFolder = folder;
}

std::filesystem::path AppFolder() {
    std::lock_guard lock(g_stateLock);
    if (g_appFolder.empty()) {
        g_appFolder = ChooseAppFolder(ExecutableFolder(), UserConfigHome());
    }
    return g_appFolder;
}

void SetUserLanguages(std::vector<std::string> languages) {
    std::lock_guard lock(g_stateLock);
    g_userLanguages = std::move(languages);
}

std::vector<std::string> UserLanguages() {
    std::lock_guard lock(g_stateLock);
    return g_userLanguages;
}

std::filesystem::path TextsFilePath() {
    return ChooseTextsFile(AppFolder(), InstalledDataFolder(ExecutableFolder()), UserLanguages(),
                           UsableTextsFile);
}

void SetRegionalSettings(RegionalSettings settings) {
    std::lock_guard lock(g_stateLock);
    g_regional = settings;
}

RegionalSettings GetRegionalSettings() {
    std::lock_guard lock(g_stateLock);
    return g_regional;
}

std::string CurrentProfile() {
    std::lock_guard lock(g_stateLock);
    return g_currentProfile;
}

void SetCurrentProfile(std::string_view name) {
    std::lock_guard lock(g_stateLock);
    g_currentProfile = CutText(name, kShortTextLimit);
}

std::string TownNum() {
    std::lock_guard lock(g_townNumLock);
    return g_townNum;
}

void SetTownNum(std::string_view id) {
    std::lock_guard lock(g_townNumLock);
    g_townNum = CutText(id, kShortTextLimit);
}

std::string TownName() {
    std::lock_guard lock(g_stateLock);
    return g_townName;
}

void SetTownName(std::string_view name) {
    std::lock_guard lock(g_stateLock);
    g_townName = CutText(name, kShortTextLimit);
}
