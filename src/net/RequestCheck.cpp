// URL and proxy checks of DownloadUrl.
#include "net/RequestCheck.h"

#include "net/Download.h"
#include "net/FetchStatus.h"
#include "storage/Global.h"
#include "storage/TextLines.h"

#include <algorithm>

namespace {

// A step of a path made only of two dots, written plainly or percent-encoded ("%2e").
bool IsParentStep(std::string_view step) {
    int dots = 0;
    while (!step.empty()) {
        if (step.front() == '.') {
            step.remove_prefix(1);
        } else if (step.size() >= 3 && AsciiLowerCase(step.substr(0, 3)) == "%2e") {
            step.remove_prefix(3);
        } else {
            return false;
        }
        ++dots;
    }
    return dots == 2;
}

} // namespace

bool IsSafeTownId(std::string_view id) {
    const bool refusedCharacter = std::any_of(id.begin(), id.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '#' || c == '?' || c == '@' || byte < 0x20 || byte == 0x7F;
    });
    if (refusedCharacter) {
        return false;
    }
    while (true) {
        const std::size_t slash = id.find_first_of("/\\");
        if (IsParentStep(id.substr(0, slash))) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        id.remove_prefix(slash + 1);
    }
}

int32_t CheckDownloadRequest(bool useProxy, std::string_view proxy, std::string_view url) {
    // Each later failing check overwrites the status of an earlier one.
    int32_t status = StatusUnset;
    if (GetUrlPart(url, UrlHost).size() < 5) {
        status = StatusBadServerName;
    }
    if (GetUrlPart(url, UrlPathAndQuery).size() < 5) {
        status = StatusBadQuery;
    }
    if (AsciiLowerCase(url).find(kTownPlaceholder) != std::string::npos &&
        !IsSafeTownId(TownNum())) {
        status = StatusBadTownId;
    }
    if (useProxy && proxy.size() < 10) {
        status = StatusBadProxyName;
    }
    const auto colon = proxy.find(':');
    const bool noPort = colon == std::string_view::npos ? proxy.empty() : colon + 1 == proxy.size();
    if (useProxy && noPort) {
        status = StatusBadProxyPort;
    }
    if (GetUrlPart(url, UrlScheme).empty()) {
        status = StatusUnsupportedScheme;
    }
    return status;
}
