// GetUrlPart: scheme, host and path of a profile URL, with the town id put into the path.
#include "net/Download.h"

#include <algorithm>

#include "storage/Global.h"
#include "storage/TextLines.h"

namespace {

constexpr std::string_view kPlainScheme = "http://";
constexpr std::string_view kSecureScheme = "https://";

std::string PutTownIntoPath(std::string_view path) {
    return ReplacePlaceholder(path, kTownPlaceholder, TownNum());
}

// Zero-based offsets of the host and of the path: the host runs from behind the first "://"
// (from the third character when there is none) to the next "/". Without that "/" the host
// is empty and the path starts at the second "/" of "://".
struct UrlSplit {
    std::size_t hostStart = 0;
    std::size_t hostLength = 0;
    std::size_t pathStart = 0;
};

UrlSplit SplitUrl(std::string_view url) {
    const auto marker = url.find("://");
    const std::size_t p = marker == std::string_view::npos ? 0 : marker + 1;
    const std::size_t hostStart = std::min(p + 2, url.size());
    const auto slash = url.find('/', hostStart);
    if (slash == std::string_view::npos) {
        return {hostStart, 0, std::min(p + 1, url.size())};
    }
    return {hostStart, slash - hostStart, slash};
}

} // namespace

std::string GetUrlPart(std::string_view url, unsigned part) {
    switch (part) {
    case UrlScheme: {
        // Only the start of the URL names its scheme: an address inside the query must never
        // turn https, or any other scheme, into http.
        const std::string start = AsciiLowerCase(url.substr(0, kSecureScheme.size()));
        for (std::string_view scheme : {kPlainScheme, kSecureScheme}) {
            if (start.starts_with(scheme)) {
                return std::string(scheme);
            }
        }
        return "";
    }
    case UrlHost: {
        const UrlSplit split = SplitUrl(url);
        return std::string(url.substr(split.hostStart, split.hostLength));
    }
    case UrlPathAndQuery:
        return PutTownIntoPath(url.substr(SplitUrl(url).pathStart));
    default:
        return "";
    }
}
