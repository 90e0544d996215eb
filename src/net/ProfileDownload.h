// The download that both fetch threads make: a URL from the current profile, fetched through
// the proxy that the main settings file names.
#pragma once

#include "net/Download.h"

#include <string_view>

// Reads the URL from the profile key and the proxy settings ("Proxy": "USE", "ADDR", "PORT";
// a missing address or port contributes "0"), then calls DownloadUrl. A "USE" value that does
// not read as a boolean raises std::invalid_argument before anything is fetched.
DownloadResult DownloadProfileUrl(std::string_view section, std::string_view key, bool keepPartial);
