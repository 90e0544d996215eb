// Process-wide state: the applet's folder, regional settings, selected profile and town.
#include "storage/Global.h"

#include <mutex>

namespace {

constexpr std::size_t kShortTextLimit = 255;

std::mutex g_stateLock;
std::filesystem::path g_appFolder;
RegionalSettings g_regional;
std::string g_currentProfile;
std::string g_townName;

std::mutex g_townNumLock;
std::string g_townNum;

// Cuts a UTF-8 text to at most `limit` characters without splitting one.
std::string CutText(std::string_view text, std::size_t limit) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == limit) {
            return std::string(text.substr(0, i));
        }
    }
    return std::string(text);
}

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : exe.parent_path();
}

} // namespace

void SetAppFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(g_stateLock);
    g_appFolder = folder;
}

std::filesystem::path AppFolder() {
    std::lock_guard lock(g_stateLock);
    if (g_appFolder.empty()) {
        g_appFolder = ExecutableFolder();
    }
    return g_appFolder;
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
