// Texts of the storage errors.
#include "storage/StorageErrors.h"

IniWriteError::IniWriteError(const std::filesystem::path& file)
    : std::runtime_error("Unable to write to " + file.string()) {}

FileOpenError::FileOpenError(const std::filesystem::path& file, std::error_code reason)
    : std::runtime_error("Cannot open file \"" + file.string() + "\". " + reason.message()) {}

FileCreateError::FileCreateError(const std::filesystem::path& file, std::error_code reason)
    : std::runtime_error("Cannot create file \"" + file.string() + "\". " + reason.message()) {}

VersionInfoError::VersionInfoError(const std::filesystem::path& file)
    : std::runtime_error("Can't get file version information for " + file.string()) {}
