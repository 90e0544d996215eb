// URL parts and the blocking HTTP(S) download of the weather document and the towns list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "net/FetchStatus.h"
#include "net/PartialDownload.h"

// Part selectors of GetUrlPart.
enum : unsigned { UrlScheme = 1, UrlHost = 2, UrlPathAndQuery = 3 };

// 1: "http://", "https://" or empty; 2: the host as written (port included);
// 3: the path with query, every "@townnum@" (any letter case) replaced by TownNum.
// Any other selector gives empty text.
std::string GetUrlPart(std::string_view url, unsigned part);

struct DownloadResult {
    std::string text; // the body as received, byte for byte
    int32_t status;   // a FetchStatus
};

// Validates URL and proxy, then fetches the URL with one GET. With keepPartial the received
// text is followed in PartialDownload() while the transfer runs. Blocks the calling thread.
DownloadResult DownloadUrl(bool useProxy, std::string_view proxy, std::string_view url,
                           bool keepPartial);
