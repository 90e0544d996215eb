// Where the applet keeps its files: beside the executable when it runs from a portable folder,
// otherwise in the user's configuration folder, filled from the installed read-only data.
#pragma once

#include <filesystem>

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// The read-only data installed with an executable in <prefix>/bin: <prefix>/share/breezel.
std::filesystem::path InstalledDataFolder(const std::filesystem::path& executableFolder);

// Whether the effective user may create files in the folder. The mode bits decide as they do
// for an ordinary user (root counts as the owner, the group or the others like anyone else, so
// a folder without write bits is read-only for root too); the kernel has the last word
// (read-only mounts).
bool FolderWritable(const std::filesystem::path& folder);

// $XDG_CONFIG_HOME when it is an absolute path, otherwise ~/.config.
std::filesystem::path UserConfigHome();

// $XDG_CACHE_HOME when it is an absolute path, otherwise ~/.cache.
std::filesystem::path UserCacheHome();

// Where kept answers of the services go: <cacheHome>/Breezel when the applet's folder is the
// user's configuration folder (<configHome>/Breezel), otherwise a "cache" folder inside the
// applet's folder, beside Breezel.ini (portable: nothing of it is left outside its folder).
std::filesystem::path ChooseCacheFolder(const std::filesystem::path& appFolder,
                                        const std::filesystem::path& configHome,
                                        const std::filesystem::path& cacheHome);

// The executable's folder when it is writable and no installed program's folder (portable);
// otherwise <configHome>/Breezel.
std::filesystem::path ChooseAppFolder(const std::filesystem::path& executableFolder,
                                      const std::filesystem::path& configHome);

// Creates the folder and copies into it every file of `data` (a missing folder holds none) that
// it lacks; a file that is there, changed or not, is never replaced. Throws FileCreateError or
// FileOpenError naming the file that could not be made or read.
void SeedAppFolder(const std::filesystem::path& folder, const std::filesystem::path& data);

// Start-up: when the applet's folder is not the executable's own, creates it and seeds it from
// the installed data.
void PrepareAppFolder();
