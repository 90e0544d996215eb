// A download through the proxy the user chose in the main settings file.
#pragma once

#include "net/Download.h"

#include <string_view>

// DownloadUrl of `url` (the town id put in) with the "Proxy" settings "Use", "Addr" and
// "Port"; with keepPartial what has arrived is followed in PartialDownloadFrom() while it runs
// (the towns list). Throws std::invalid_argument when "Use" is not a boolean. Blocks the
// calling thread.
DownloadResult DownloadWithUserProxy(std::string_view url, bool keepPartial = false);
// The same, with the answer's HTTP status.
DownloadReply DownloadReplyWithUserProxy(std::string_view url, bool keepPartial = false);
