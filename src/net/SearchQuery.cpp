// Town search queries: percent-encoding and the "@query@" placeholder.
#include "net/SearchQuery.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kPlaceholder = "@query@";

bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

std::size_t FindPlaceholder(std::string_view query, std::size_t from) {
    const auto found = std::search(query.begin() + static_cast<std::ptrdiff_t>(from), query.end(),
                                   kPlaceholder.begin(), kPlaceholder.end(), [](char a, char b) {
                                       return std::tolower(static_cast<unsigned char>(a)) ==
                                              static_cast<unsigned char>(b);
                                   });
    return found == query.end() ? std::string_view::npos
                                : static_cast<std::size_t>(found - query.begin());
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
    return FindPlaceholder(query, 0) != std::string_view::npos;
}

std::string SearchQuery(std::string_view query, std::string_view text) {
    const std::string value = PercentEncode(text);
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = FindPlaceholder(query, 0); at != std::string_view::npos;
         at = FindPlaceholder(query, from)) {
        result += query.substr(from, at - from);
        result += value;
        from = at + kPlaceholder.size();
    }
    result += query.substr(from);
    return result;
}
