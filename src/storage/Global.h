// Process-wide state and the INI helpers for the main settings file and the texts file.
#pragma once

#include "storage/StorageErrors.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Selectors of the INI helpers.
enum : uint8_t { SettingsFile = 1, LocalTextsFile = 2 };

// Reads a value; "0" when the key, its section or the file is missing. Texts are read from
// TextsFilePath(); they are written to Local.ini in the applet's folder.
std::string ReadSetting(std::string_view section, std::string_view key, uint8_t selector);
// Whether the key stands in the file (where ReadSetting cannot tell a stored "0" from none).
bool SettingStored(std::string_view section, std::string_view key, uint8_t selector);
// Writes a value; throws IniWriteError ("Unable to write to <path>") when it cannot, and the
// file then stays as it was.
void WriteSetting(std::string_view section, std::string_view key, std::string_view value,
                  uint8_t selector);
// Several values of one section written in one atomic replace (the same errors).
void WriteSettings(std::string_view section,
                   const std::vector<std::pair<std::string, std::string>>& values,
                   uint8_t selector);
// Every key line of the section: key and value, in file order (nothing when it is missing).
std::vector<std::pair<std::string, std::string>> ReadSettingsSection(std::string_view section,
                                                                     uint8_t selector);
void WriteSettingBool(std::string_view section, std::string_view key, bool flag, uint8_t selector);

// The folder that holds the applet's files (default: ChooseAppFolder for the running executable).
void SetAppFolder(const std::filesystem::path& folder);
std::filesystem::path AppFolder();

// The user's languages, most wanted first (the app sets them from the system locale), and the
// texts file they choose (see ChooseTextsFile).
void SetUserLanguages(std::vector<std::string> languages);
std::vector<std::string> UserLanguages();
std::filesystem::path TextsFilePath();

struct RegionalSettings {
    char decimalSeparator = '.';
    char timeSeparator = ':';
};
void SetRegionalSettings(RegionalSettings settings);
RegionalSettings GetRegionalSettings();

// Selected profile and town; texts are cut to 255 characters.
std::string CurrentProfile();
void SetCurrentProfile(std::string_view name);
std::string TownNum();
void SetTownNum(std::string_view id);
std::string TownName();
void SetTownName(std::string_view name);
