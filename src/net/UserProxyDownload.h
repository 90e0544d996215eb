// A download through the proxy the user chose in the main settings file.
#pragma once

#include "net/Download.h"

#include <string>
#include <string_view>

// The "Proxy" settings "Use", "Addr" and "Port". Throws std::invalid_argument when "Use" is
// not a boolean.
struct UserProxy {
    bool use = false;
    std::string address; // "Addr:Port", "0:0" when nothing is stored
};
UserProxy ReadUserProxy();

// DownloadUrl of `url` (the town id put in) through the user's proxy; with keepPartial what
// has arrived is followed in PartialDownloadFrom() while it runs (the towns list). Throws
// std::invalid_argument when "Use" is not a boolean. Blocks the calling thread.
DownloadResult DownloadWithUserProxy(std::string_view url, bool keepPartial = false);
