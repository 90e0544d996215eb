// INI access to files: read the whole file, apply the INI text rules, replace the file.
#include "storage/IniFile.h"

#include "storage/FileAccess.h"
#include "storage/FileLocks.h"
#include "storage/IniText.h"
#include "storage/StorageErrors.h"

#include <mutex>

std::optional<std::string> IniRead(const std::filesystem::path& file, std::string_view section,
                                   std::string_view key) {
    std::string text;
    {
        std::lock_guard lock(FileLock(file));
        if (ReadFileText(file, text)) {
            return std::nullopt;
        }
    }
    return IniReadText(text, section, key);
}

std::string IniWrite(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, std::string_view value) {
    std::lock_guard lock(FileLock(file));
    std::string text;
    if (auto error = ReadFileText(file, text);
        error && error != std::errc::no_such_file_or_directory) {
        throw IniWriteError(file);
    }
    text = IniWriteText(text, section, key, value);
    if (ReplaceFileText(file, text)) {
        throw IniWriteError(file);
    }
    return text;
}
