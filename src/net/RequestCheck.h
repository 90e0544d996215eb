// The checks of a download's URL and proxy, made before any network work.
#pragma once

#include <cstdint>
#include <string_view>

// Whether a town id may go into a URL: one holding "#", "?", a path step ".." (its dots also
// percent-encoded) or a control character could cut the query short, add to it or leave the
// profile's path, and is refused. So is one holding "@", which no town entry's id holds: it is
// what a name with an "@" of its own once left in a stored town id ("lat=0&lon=0@lat=52.5...").
bool IsSafeTownId(std::string_view id);

// StatusUnset when the download may go ahead, otherwise the status of the last failing check
// in the order: host, path with query, town id (when the URL takes one), proxy name, proxy
// port, scheme.
int32_t CheckDownloadRequest(bool useProxy, std::string_view proxy, std::string_view url);
