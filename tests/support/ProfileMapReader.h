// Profile values held by a test instead of a profile file, as the profile editor's unsaved
// fields stand in for the file.
#pragma once

#include "storage/ProfileFile.h"

#include <map>
#include <string>
#include <utility>

using ProfileMap = std::map<std::pair<std::string, std::string>, std::string>;

// A reader of `values` (kept by reference: they must outlive it).
inline ProfileValueReader ReaderOf(const ProfileMap& values) {
    return [&values](std::string_view section, std::string_view key, std::string_view def) {
        const auto found = values.find({std::string(section), std::string(key)});
        return found == values.end() ? std::string(def) : found->second;
    };
}
