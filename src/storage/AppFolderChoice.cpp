// The applet's folder: portable beside the executable, or per user under the XDG config folder.
#include "storage/AppFolderChoice.h"

#include "storage/FileAccess.h"
#include "storage/FileLimits.h"
#include "storage/Global.h"
#include "storage/StorageErrors.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool InOwnGroups(gid_t group) {
    if (group == ::getegid()) {
        return true;
    }
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
    groups.resize(static_cast<std::size_t>(std::max(count, 0)));
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    const passwd* user = ::getpwuid(::geteuid());
    return user && user->pw_dir ? fs::path(user->pw_dir) : fs::current_path();
}

void CopyIfMissing(const fs::path& source, const fs::path& target) {
    std::error_code error;
    if (fs::symlink_status(target, error).type() != fs::file_type::not_found) {
        return;
    }
    std::string bytes;
    // The shipped files: profiles (the largest kind), skins, translations and settings.
    if (auto failure = ReadFileText(source, bytes, kProfileFileLimit)) {
        throw FileOpenError(source, failure);
    }
    if (auto failure = ReplaceFileText(target, bytes)) {
        throw FileCreateError(target, failure);
    }
}

void CreateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        throw FileCreateError(folder, error);
    }
}

} // namespace

fs::path ExecutableFolder() {
    const auto exe = ExecutablePath();
    return exe ? exe->parent_path() : fs::current_path();
}

fs::path InstalledDataFolder(const fs::path& executableFolder) {
    return executableFolder.parent_path() / "share" / "breezel";
}

bool FolderWritable(const fs::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return false;
    }
    mode_t bit = info.st_uid == ::geteuid() ? S_IWUSR
                 : InOwnGroups(info.st_gid) ? S_IWGRP
                                            : S_IWOTH;
    return (info.st_mode & bit) != 0 &&
           ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}

fs::path UserConfigHome() {
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    if (configured && fs::path(configured).is_absolute()) {
        return configured;
    }
    return HomeFolder() / ".config";
}

fs::path UserCacheHome() {
    const char* configured = std::getenv("XDG_CACHE_HOME");
    if (configured && fs::path(configured).is_absolute()) {
        return configured;
    }
    return HomeFolder() / ".cache";
}

fs::path ChooseCacheFolder(const fs::path& appFolder, const fs::path& configHome,
                           const fs::path& cacheHome) {
    // Compared as folders: a trailing separator or a "." step makes no difference.
    const auto folder = [](const fs::path& path) {
        return (path / "").lexically_normal();
    };
    if (folder(appFolder) == folder(configHome / "Breezel")) {
        return cacheHome / "Breezel";
    }
    return appFolder / "cache";
}

fs::path ChooseAppFolder(const fs::path& executableFolder, const fs::path& configHome) {
    std::error_code error;
    bool installed = fs::is_directory(InstalledDataFolder(executableFolder), error);
    if (!installed && FolderWritable(executableFolder)) {
        return executableFolder;
    }
    return configHome / "Breezel";
}

void SeedAppFolder(const fs::path& folder, const fs::path& data) {
    CreateFolder(folder);
    std::error_code error;
    if (!fs::is_directory(data, error)) {
        return;
    }
    fs::recursive_directory_iterator entry(data, error), end;
    for (; !error && entry != end; entry.increment(error)) {
        const fs::path target = folder / entry->path().lexically_relative(data);
        if (entry->is_directory(error)) {
            CreateFolder(target);
        } else if (entry->is_regular_file(error)) {
            CopyIfMissing(entry->path(), target);
        }
    }
    if (error) {
        throw FileOpenError(data, error);
    }
}

void PrepareAppFolder() {
    const fs::path executableFolder = ExecutableFolder();
    const fs::path folder = AppFolder();
    if (folder != executableFolder) {
        SeedAppFolder(folder, InstalledDataFolder(executableFolder));
    }
}
