// DownloadUrl: validation of URL and proxy, then one GET through a libcurl easy handle.
#include "net/Download.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <mutex>
#include <new>

#include "net/AgentName.h"
#include "net/DownloadTestSeams.h"
#include "net/FetchStatus.h"
#include "net/RequestCheck.h"

namespace {

constexpr long kMaxRedirects = 10;
// Headers an answer may bring that are kept for reading; a flood beyond is not looked at.
constexpr std::size_t kHeaderBytesKept = 64 * 1024;

std::atomic<bool> g_abandoned{false};
std::mutex g_seamLock;
DownloadTimeouts g_timeouts;
std::filesystem::path g_caFile;

struct HandleSettings {
    DownloadTimeouts timeouts;
    std::string caFile;
};

HandleSettings CurrentSettings() {
    std::lock_guard lock(g_seamLock);
    return {g_timeouts, g_caFile.string()};
}

// libcurl's global state is set up once, before the first handle, from whichever thread
// downloads first.
bool CurlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

struct Receiver {
    std::string text;
    bool keepPartial = false;
    std::size_t maxBytes = 0;
    bool outOfMemory = false;
    bool overCap = false;
    CURL* handle = nullptr;
    std::chrono::milliseconds stallLimit{};
    curl_off_t bytesSeen = 0;
    std::chrono::steady_clock::time_point lastProgress = std::chrono::steady_clock::now();
    std::vector<std::string> headerLines; // of the latest answer (a redirect starts anew)
    std::size_t headerBytes = 0;
    long httpCode = 0; // of the final answer
};

// One allocation for the whole body instead of a doubling series of fresh ones: on large
// documents the page faults of the growing copies cost more than the transfer itself. A body
// announced larger than the cap is refused before any of it is kept.
bool ReserveForAnnouncedLength(Receiver& receiver) {
    curl_off_t length = -1;
    curl_easy_getinfo(receiver.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length <= 0) {
        return true;
    }
    if (static_cast<std::size_t>(length) > receiver.maxBytes) {
        return false;
    }
    receiver.text.reserve(static_cast<std::size_t>(length));
    if (receiver.keepPartial) {
        ReservePartialDownload(static_cast<std::size_t>(length));
    }
    return true;
}

size_t ReceiveBlock(char* data, size_t size, size_t count, void* context) {
    auto& receiver = *static_cast<Receiver*>(context);
    const std::string_view block(data, size * count);
    try {
        if (receiver.text.empty() && !ReserveForAnnouncedLength(receiver)) {
            receiver.overCap = true;
            return 0;
        }
        if (block.size() > receiver.maxBytes - receiver.text.size()) {
            receiver.overCap = true;
            return 0; // ends the transfer with CURLE_WRITE_ERROR
        }
        receiver.text.append(block);
        if (receiver.keepPartial) {
            AppendPartialDownload(block);
        }
    } catch (const std::bad_alloc&) {
        receiver.outOfMemory = true;
        return 0; // ends the transfer with CURLE_WRITE_ERROR
    }
    return block.size();
}

size_t ReceiveHeaderLine(char* data, size_t size, size_t count, void* context) {
    auto& receiver = *static_cast<Receiver*>(context);
    const std::string_view line(data, size * count);
    try {
        if (line.starts_with("HTTP/")) {
            receiver.headerLines.clear();
            receiver.headerBytes = 0;
        } else if (receiver.headerBytes + line.size() <= kHeaderBytesKept) {
            receiver.headerLines.emplace_back(line);
            receiver.headerBytes += line.size();
        }
    } catch (const std::bad_alloc&) {
        receiver.outOfMemory = true;
        return 0;
    }
    return line.size();
}

// Ends a transfer that received no body byte for the stall limit, or that Exit abandoned. The
// stall clock starts once the connection stands (the connect time-out covers the time before),
// so waiting for the answer counts as a stall. libcurl calls this at least once a second, also
// while it connects or waits.
int WatchTransfer(void* context, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
    if (g_abandoned) {
        return 1;
    }
    auto& receiver = *static_cast<Receiver*>(context);
    const auto now = std::chrono::steady_clock::now();
    curl_off_t connected = 0; // time until the request could be sent; 0 while connecting
    curl_easy_getinfo(receiver.handle, CURLINFO_PRETRANSFER_TIME_T, &connected);
    if (connected == 0 || received != receiver.bytesSeen) {
        receiver.bytesSeen = received;
        receiver.lastProgress = now;
    }
    return now - receiver.lastProgress > receiver.stallLimit ? 1 : 0;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

int32_t StatusOfTransfer(CURLcode result, const Receiver& receiver, bool validated) {
    if (receiver.outOfMemory || receiver.overCap) {
        return StatusBadQuery;
    }
    switch (result) {
    case CURLE_OK:
        break;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_TOO_MANY_REDIRECTS:
        return StatusBadRequest;
    case CURLE_FAILED_INIT:
        return StatusNoClient;
    default: // no connection, name not resolved, TLS or proxy failure, broken or stalled transfer
        return StatusNoConnection;
    }
    const long httpStatus = receiver.httpCode;
    if (validated && httpStatus == 304) {
        return StatusOk;
    }
    if (httpStatus < 200 || httpStatus > 299) {
        return StatusBadRequest;
    }
    return receiver.text.empty() ? StatusEmptyDocument : StatusOk;
}

// The request's own headers: validators when there are any, else a plea for a fresh copy
// from caches on the way.
std::unique_ptr<curl_slist, CurlDeleter> RequestHeaders(const HttpRequest& request) {
    std::vector<std::string> lines;
    if (!request.etag.empty()) {
        lines.push_back("If-None-Match: " + std::string(request.etag));
    }
    if (!request.lastModified.empty()) {
        lines.push_back("If-Modified-Since: " + std::string(request.lastModified));
    }
    if (lines.empty()) {
        lines = {"Cache-Control: no-cache", "Pragma: no-cache"};
    }
    std::unique_ptr<curl_slist, CurlDeleter> headers;
    for (const std::string& line : lines) {
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (grown == nullptr) {
            return nullptr;
        }
        headers.release();
        headers.reset(grown);
    }
    return headers;
}

// One GET of the URL built from its parts; the port in the host, if any, is the port used.
int32_t Fetch(const HttpRequest& request, const std::string& url, bool secure,
              std::chrono::milliseconds deadline, Receiver& receiver) {
    if (g_abandoned) {
        return StatusNoConnection;
    }
    if (!CurlReady()) {
        return StatusNoClient;
    }
    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle) {
        return StatusNoClient;
    }
    const std::unique_ptr<curl_slist, CurlDeleter> headers = RequestHeaders(request);
    if (!headers) {
        return StatusNoClient;
    }
    const HandleSettings settings = CurrentSettings();
    const std::string proxyText(request.proxy);
    if (settings.timeouts.deadline.count() > 0) {
        deadline = settings.timeouts.deadline;
    }

    CURL* h = handle.get();
    receiver.handle = h;
    receiver.stallLimit = settings.timeouts.stall;
    bool set =
        curl_easy_setopt(h, CURLOPT_URL, url.c_str()) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https") ==
            CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_USERAGENT, AgentName().c_str()) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK &&
        // Every encoding libcurl decodes itself (gzip, deflate, br, zstd); the body callback
        // and so every cap see the decoded bytes.
        curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        // Blocks as large as the curl tool's: fewer calls and locks per document, and the
        // towns progress (read once a second) still lags by at most one block.
        curl_easy_setopt(h, CURLOPT_BUFFERSIZE, 102400L) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(settings.timeouts.connect.count())) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(deadline.count())) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, WatchTransfer) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &receiver) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, ReceiveBlock) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &receiver) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, ReceiveHeaderLine) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_HEADERDATA, &receiver) == CURLE_OK;
    if (set && !settings.caFile.empty()) {
        set = curl_easy_setopt(h, CURLOPT_CAINFO, settings.caFile.c_str()) == CURLE_OK &&
              curl_easy_setopt(h, CURLOPT_CAPATH, nullptr) == CURLE_OK;
    }
    if (set && request.useProxy) {
        // The user's proxy serves every host: the environment's no_proxy list does not apply.
        set = curl_easy_setopt(h, CURLOPT_PROXY, proxyText.c_str()) == CURLE_OK &&
              curl_easy_setopt(h, CURLOPT_NOPROXY, "") == CURLE_OK;
    }
    if (!set) {
        return StatusNoClient;
    }
    const CURLcode result = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &receiver.httpCode);
    receiver.handle = nullptr;
    return StatusOfTransfer(result, receiver,
                            !request.etag.empty() || !request.lastModified.empty());
}

} // namespace

std::string RequestedUrl(std::string_view url) {
    return GetUrlPart(url, UrlScheme) + GetUrlPart(url, UrlHost) + GetUrlPart(url, UrlPathAndQuery);
}

HttpAnswer DownloadHttp(const HttpRequest& asked) {
    // A validator that could break the request's header (a damaged kept answer) is not sent.
    HttpRequest request = asked;
    if (!UsableValidator(request.etag)) {
        request.etag = {};
    }
    if (!UsableValidator(request.lastModified)) {
        request.lastModified = {};
    }
    HttpAnswer answer;
    answer.status = CheckDownloadRequest(request.useProxy, request.proxy, request.url);
    if (answer.status != StatusUnset) {
        return answer;
    }
    // Read once: the path carries the town id, which the main thread may change meanwhile.
    const std::string target = RequestedUrl(request.url);

    const DownloadLimits limits = request.keepPartial ? kTownsListLimits : kWeatherAnswerLimits;
    Receiver receiver;
    receiver.keepPartial = request.keepPartial;
    receiver.maxBytes = limits.maxBytes;
    if (request.keepPartial) {
        ClearPartialDownload();
    }
    answer.status = Fetch(request, target, GetUrlPart(target, UrlScheme) == "https://",
                          limits.deadline, receiver);
    if (request.keepPartial) {
        ClearPartialDownload();
    }
    if (g_abandoned) {
        answer.status = StatusNoConnection;
        return answer;
    }
    answer.httpCode = receiver.httpCode;
    answer.notModified = answer.status == StatusOk && answer.httpCode == 304;
    answer.headers = ReadResponseHeaders(receiver.headerLines, std::time(nullptr));
    answer.text = std::move(receiver.text);
    return answer;
}

DownloadResult DownloadUrl(bool useProxy, std::string_view proxy, std::string_view url,
                           bool keepPartial) {
    HttpAnswer answer = DownloadHttp({useProxy, proxy, url, keepPartial, {}, {}});
    return {std::move(answer.text), answer.status};
}

void AbandonDownloads() {
    g_abandoned = true;
}

bool DownloadsAbandoned() {
    return g_abandoned;
}

void ResumeDownloadsForTests() {
    g_abandoned = false;
}

void SetDownloadTimeoutsForTests(DownloadTimeouts timeouts) {
    std::lock_guard lock(g_seamLock);
    g_timeouts = timeouts;
}

void SetDownloadCaFileForTests(const std::filesystem::path& caFile) {
    std::lock_guard lock(g_seamLock);
    g_caFile = caFile;
}
