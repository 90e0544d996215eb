// One process-wide lock per file path: every INI call and every whole-file rewrite holds it.
#pragma once

#include <filesystem>
#include <mutex>

// The lock of a file. Recursive, so that an operation holding it across several steps
// (read, INI write, rewrite) can use the INI helpers that take it themselves.
std::recursive_mutex& FileLock(const std::filesystem::path& file);
