// INI access to files: reads through the parsed-file cache, writes as one locked
// read-modify-write with an atomic replace.
#include "storage/IniFile.h"

#include "storage/FileAccess.h"
#include "storage/FileLocks.h"
#include "storage/IniText.h"
#include "storage/ParsedIniCache.h"
#include "storage/StorageErrors.h"

#include <mutex>

namespace {

std::shared_ptr<const ParsedIni> ParsedUnderLock(const std::filesystem::path& file,
                                                 std::size_t limit) {
    std::lock_guard lock(FileLock(file));
    return ParsedIniFile(file, limit);
}

} // namespace

std::optional<std::string> IniRead(const std::filesystem::path& file, std::size_t limit,
                                   std::string_view section, std::string_view key) {
    auto parsed = ParsedUnderLock(file, limit);
    return parsed ? parsed->Value(section, key) : std::nullopt;
}

bool IniFileReadable(const std::filesystem::path& file, std::size_t limit) {
    const auto parsed = ParsedUnderLock(file, limit);
    return parsed && parsed->text.find('\0') == std::string::npos;
}

std::vector<std::pair<std::string, std::string>>
IniReadSection(const std::filesystem::path& file, std::size_t limit, std::string_view section) {
    auto parsed = ParsedUnderLock(file, limit);
    return parsed ? parsed->Entries(section) : std::vector<std::pair<std::string, std::string>>{};
}

std::string IniTextWithValue(const std::filesystem::path& file, std::size_t limit,
                             std::string_view section, std::string_view key,
                             std::string_view value) {
    std::string text;
    if (auto error = ReadFileText(file, text, limit);
        error && error != std::errc::no_such_file_or_directory) {
        throw IniWriteError(file);
    }
    return IniWriteText(text, section, key, value);
}

std::string IniWrite(const std::filesystem::path& file, std::size_t limit, std::string_view section,
                     std::string_view key, std::string_view value) {
    FileWriteGuard guard(file);
    std::string text = IniTextWithValue(file, limit, section, key, value);
    if (ReplaceFileText(file, text)) {
        throw IniWriteError(file);
    }
    return text;
}

void IniWriteValues(const std::filesystem::path& file, std::size_t limit, std::string_view section,
                    const std::vector<std::pair<std::string, std::string>>& values) {
    if (values.empty()) {
        return;
    }
    FileWriteGuard guard(file);
    std::string text =
        IniTextWithValue(file, limit, section, values.front().first, values.front().second);
    for (auto value = values.begin() + 1; value != values.end(); ++value) {
        text = IniWriteText(text, section, value->first, value->second);
    }
    if (ReplaceFileText(file, text)) {
        throw IniWriteError(file);
    }
}
