// Fuzzes GetUrlPart and the download's URL and proxy checks: no crash, the scheme comes from
// the URL's start only, and a URL that passes the checks splits into a sound request.
#include "net/Download.h"
#include "net/FetchStatus.h"
#include "net/RequestCheck.h"
#include "storage/Global.h"

#include "FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const bool useProxy = input.ConsumeBool();
    const std::string proxy = input.ConsumeRandomLengthString(24);
    SetTownNum(input.ConsumeRandomLengthString(12));
    const std::string url = input.ConsumeRemainingBytesAsString();

    const std::string scheme = GetUrlPart(url, UrlScheme);
    const std::string host = GetUrlPart(url, UrlHost);
    const std::string path = GetUrlPart(url, UrlPathAndQuery);
    const bool secure = StartsWithIgnoringCase(url, "https://");
    const bool plain = StartsWithIgnoringCase(url, "http://");
    Check(scheme == (secure ? "https://" : plain ? "http://" : ""), "scheme from the start only");
    Check(url.find(host) != std::string::npos, "host is a piece of the URL");
    Check(host.find('/') == std::string::npos, "host holds no slash");

    const int32_t status = CheckDownloadRequest(useProxy, proxy, url);
    Check(status == StatusUnset || status == StatusBadTownId ||
              (status >= StatusBadServerName && status <= StatusUnsupportedScheme),
          "a check's status");
    if (status == StatusUnset) {
        Check(!scheme.empty() && host.size() >= 5 && path.size() >= 5, "checked parts");
        Check(path.front() == '/', "path starts with a slash");
        Check(url.substr(scheme.size(), host.size()) == host, "host right behind the scheme");
    }
    return 0;
}
