// Town search queries: percent-encoding and the "@query@" placeholder.
#include "net/SearchQuery.h"

#include "storage/TextLines.h"

#include <cctype>

namespace {

constexpr std::string_view kPlaceholder = "@query@";

bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

} // namespace

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && IsUnreserved(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

bool HasSearchPlaceholder(std::string_view query) {
    return AsciiLowerCase(query).find(kPlaceholder) != std::string::npos;
}

std::string SearchQuery(std::string_view query, std::string_view text) {
    return ReplacePlaceholder(query, kPlaceholder, PercentEncode(text));
}
