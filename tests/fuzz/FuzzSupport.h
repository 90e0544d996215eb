// Shared pieces of the storage fuzz targets: a scratch app folder and the check that a
// rewrite kept every other line.
#pragma once

#include "storage/Global.h"
#include "storage/TextLines.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A scratch app folder for the whole run, in memory when /dev/shm exists (writes are fsynced).
inline const std::filesystem::path& ScratchAppFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "breezel-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::filesystem::create_directory(std::filesystem::path(pattern) / "profiles");
        SetAppFolder(pattern);
        std::atexit([] { std::filesystem::remove_all(ScratchAppFolder()); });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

// `after` is `before` with at most one line replaced and at most `maxAdded` lines added, all
// in one place; every other line is the same and in the same order.
inline bool KeepsOtherLines(const std::vector<std::string>& before,
                            const std::vector<std::string>& after, std::size_t maxAdded) {
    if (after.size() < before.size() || after.size() > before.size() + maxAdded) {
        return false;
    }
    std::size_t prefix = 0;
    while (prefix < before.size() && before[prefix] == after[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    return before.size() - prefix - suffix <= 1;
}
