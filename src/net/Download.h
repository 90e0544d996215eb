// URL parts and the blocking HTTP(S) download of the weather document and the towns list.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/FetchStatus.h"
#include "net/PartialDownload.h"

// Where a profile URL takes the town id (any letter case).
inline constexpr std::string_view kTownPlaceholder = "@townnum@";

// Part selectors of GetUrlPart.
enum : unsigned { UrlScheme = 1, UrlHost = 2, UrlPathAndQuery = 3 };

// 1: "http://" or "https://" when the URL starts with it (any letter case), else empty; 2: the host
// as written (port included); 3: the path with query, every "@townnum@" (any letter case) replaced
// by TownNum. Any other selector gives empty text.
std::string GetUrlPart(std::string_view url, unsigned part);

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

// DownloadUrl's result with the HTTP status of the final answer: 0 when none arrived (no
// connection, a refused request) or the transfer broke before its status line.
struct DownloadReply {
    DownloadResult result;
    long httpStatus = 0;
};

// Validates URL and proxy, then fetches the URL with one GET. With keepPartial the received
// text is followed in PartialDownloadFrom() while the transfer runs; that download is the towns
// list and gets kTownsListLimits, any other kWeatherAnswerLimits. An https download never
// follows a redirect to http. Blocks the calling thread.
DownloadResult DownloadUrl(bool useProxy, std::string_view proxy, std::string_view url,
                           bool keepPartial);
// DownloadUrl that also tells the answer's HTTP status.
DownloadReply DownloadUrlReply(bool useProxy, std::string_view proxy, std::string_view url,
                               bool keepPartial);

// Exit: every running download ends within about a second and any later one before it starts,
// each with status 1 and no text, so nothing half-received is taken for an answer. Safe to call
// from any thread; there is no way back.
void AbandonDownloads();
bool DownloadsAbandoned();
