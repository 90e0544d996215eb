// The loopback server's record of the requests it has had (its /requests route).
#pragma once

#include "net/Download.h"

#include <string>

// Every request so far, each as its request line, its conditional headers and an empty line.
inline std::string RequestLog(const std::string& baseUrl) {
    return DownloadUrl(false, "", baseUrl + "/requests", false).text;
}

inline int RequestCount(const std::string& baseUrl) {
    const std::string log = RequestLog(baseUrl);
    int count = 0;
    for (auto at = log.find("GET "); at != std::string::npos; at = log.find("GET ", at + 1)) {
        ++count;
    }
    return count;
}
