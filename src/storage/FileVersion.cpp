// GetFileVersionParts: finds the version record that the build compiles into an executable.
// The record is 8 magic bytes, four little-endian 16-bit parts and the same parts inverted;
// the inverted copy tells the record from other bytes that happen to match the magic
// (this scanner's own copy of it, for one).
#include "storage/FileAccess.h"
#include "storage/FileLimits.h"
#include "storage/StorageErrors.h"
#include "storage/TextTables.h"

#include <optional>

namespace {

constexpr std::string_view kMagic{"BRZVER\x01\x00", 8};
constexpr std::size_t kPartsSize = 8;

uint16_t ReadUint16(std::string_view bytes, std::size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::optional<std::array<uint16_t, 4>> RecordAt(std::string_view bytes, std::size_t at) {
    std::size_t parts = at + kMagic.size();
    if (bytes.size() < parts + 2 * kPartsSize) {
        return std::nullopt;
    }
    std::array<uint16_t, 4> version{};
    for (std::size_t i = 0; i < version.size(); ++i) {
        version[i] = ReadUint16(bytes, parts + 2 * i);
        if (static_cast<uint16_t>(~version[i]) != ReadUint16(bytes, parts + kPartsSize + 2 * i)) {
            return std::nullopt;
        }
    }
    return version;
}

} // namespace

std::array<uint16_t, 4> GetFileVersionParts(const std::filesystem::path& path) {
    std::string bytes;
    if (!ReadFileText(path, bytes, kExecutableFileLimit)) {
        std::string_view view(bytes);
        for (auto at = view.find(kMagic); at != std::string_view::npos;
             at = view.find(kMagic, at + 1)) {
            if (auto version = RecordAt(view, at)) {
                return *version;
            }
        }
    }
    throw VersionInfoError(path);
}
