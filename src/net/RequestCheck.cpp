// URL and proxy checks of DownloadUrl.
#include "net/RequestCheck.h"

#include "net/Download.h"
#include "net/FetchStatus.h"

int32_t CheckDownloadRequest(bool useProxy, std::string_view proxy, std::string_view url) {
    // Each later failing check overwrites the status of an earlier one.
    int32_t status = StatusUnset;
    if (GetUrlPart(url, UrlHost).size() < 5) {
        status = StatusBadServerName;
    }
    if (GetUrlPart(url, UrlPathAndQuery).size() < 5) {
        status = StatusBadQuery;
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
