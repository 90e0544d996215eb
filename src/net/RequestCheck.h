// The checks of a download's URL and proxy, made before any network work.
#pragma once

#include <cstdint>
#include <string_view>

// StatusUnset when the download may go ahead, otherwise the status of the last failing check
// in the order: host, path with query, proxy name, proxy port, scheme.
int32_t CheckDownloadRequest(bool useProxy, std::string_view proxy, std::string_view url);
