// URL parts and the blocking HTTP(S) download of the weather document and the towns list.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/FetchStatus.h"
#include "net/PartialDownload.h"
#include "net/ResponseHeaders.h"

// Where a profile URL takes the town id (any letter case).
inline constexpr std::string_view kTownPlaceholder = "@townnum@";

// Part selectors of GetUrlPart.
enum : unsigned { UrlScheme = 1, UrlHost = 2, UrlPathAndQuery = 3 };

// 1: "http://" or "https://" when the URL starts with it (any letter case), else empty; 2: the host
// as written (port included); 3: the path with query, every "@townnum@" (any letter case) replaced
// by TownNum. Any other selector gives empty text.
std::string GetUrlPart(std::string_view url, unsigned part);

// The address a download of the URL requests: scheme, host and path with the town id put in.
std::string RequestedUrl(std::string_view url);

// What one download may take. Past the deadline it ends with status 1 (however slowly the
// server keeps sending); past the cap it stops with status 7, so a hostile or broken server
// can neither hold the applet nor fill its memory.
struct DownloadLimits {
    std::chrono::seconds deadline;
    std::size_t maxBytes;
};
// A weather answer is a few kilobytes; a towns list of the whole world a few megabytes.
inline constexpr DownloadLimits kWeatherAnswerLimits{std::chrono::minutes(2), 8 * 1024 * 1024};
inline constexpr DownloadLimits kTownsListLimits{std::chrono::minutes(10), 64 * 1024 * 1024};

struct DownloadResult {
    std::string text; // the body as received, byte for byte
    int32_t status;   // a FetchStatus
};

// One GET that may ask whether a kept answer is still current.
struct HttpRequest {
    bool useProxy = false;
    std::string_view proxy;
    std::string_view url;
    bool keepPartial = false;
    // The validators of a kept answer, sent as If-None-Match and If-Modified-Since when not
    // empty. A request that carries one asks caches on the way for nothing else: the server's
    // answer to it is current either way.
    std::string_view etag;
    std::string_view lastModified;
};

struct HttpAnswer {
    std::string text; // the body, decoded (gzip, deflate, br) and byte for byte
    int32_t status = StatusUnset;
    long httpCode = 0; // the final answer's HTTP status; 0 when none arrived
    // Set when a request with validators got 304: status is then StatusOk and the text empty,
    // and the kept answer is the current one.
    bool notModified = false;
    ResponseHeaders headers; // the final answer's, read when it arrived
};

// DownloadUrl with validators and with what the answer's status line and headers say. Answers
// may come compressed; every cap counts the decoded bytes.
HttpAnswer DownloadHttp(const HttpRequest& request);

// Validates URL and proxy, then fetches the URL with one GET. With keepPartial the received
// text is followed in PartialDownloadFrom() while the transfer runs; that download is the towns
// list and gets kTownsListLimits, any other kWeatherAnswerLimits. An https download never
// follows a redirect to http. Blocks the calling thread.
DownloadResult DownloadUrl(bool useProxy, std::string_view proxy, std::string_view url,
                           bool keepPartial);

// Exit: every running download ends within about a second and any later one before it starts,
// each with status 1 and no text, so nothing half-received is taken for an answer. Safe to call
// from any thread; there is no way back.
void AbandonDownloads();
bool DownloadsAbandoned();
