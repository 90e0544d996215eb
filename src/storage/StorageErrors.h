// Errors raised by the storage layer; what() is the exact text shown to the user.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

// An INI write that could not be done: "Unable to write to <path>".
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const std::filesystem::path& file);
};

// A file that could not be read as text: "Cannot open file "<path>". <reason>".
class FileOpenError : public std::runtime_error {
public:
    FileOpenError(const std::filesystem::path& file, std::error_code reason);
};

// A file that could not be rewritten: "Cannot create file "<path>". <reason>".
class FileCreateError : public std::runtime_error {
public:
    FileCreateError(const std::filesystem::path& file, std::error_code reason);
};

// A file without a version record: "Can't get file version information for <path>".
class VersionInfoError : public std::runtime_error {
public:
    explicit VersionInfoError(const std::filesystem::path& file);
};
