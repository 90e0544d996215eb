// INI files as they are on disk now, parsed once per version of their contents: a look-up in
// an unchanged file costs one stat, however large the file.
#pragma once

#include "storage/IniIndex.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One version of a file's text with its index, and the answers already given from it (a
// section can hold a towns block of many thousand lines). Fixed in memory: the index points
// into the text.
class ParsedIni {
public:
    explicit ParsedIni(std::string fileText) : text(std::move(fileText)), index_(text) {}
    ParsedIni(const ParsedIni&) = delete;
    ParsedIni& operator=(const ParsedIni&) = delete;

    // As IniIndex gives them.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;

    const std::string text;

private:
    const IniIndex index_;
    mutable std::mutex answersLock_;
    mutable std::map<std::string, std::optional<std::string>> values_;
    mutable std::map<std::string, std::vector<std::pair<std::string, std::string>>> entries_;
};

// The file's contents now, parsed; nullptr when it is missing or cannot be read (also when it
// is no regular file or holds more than `limit` bytes). The parse of
// the last read is reused while the file's identity, size and times are those seen then and
// those times lie before that read began (a change in the same clock tick would not show in
// them); otherwise the file is read again and parsed again only when its bytes differ.
std::shared_ptr<const ParsedIni> ParsedIniFile(const std::filesystem::path& file,
                                               std::size_t limit);
