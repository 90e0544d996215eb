// The kept answers, the services' freshness and their requests to wait, around one download.
#include "net/PoliteDownload.h"

#include "net/AnswerFreshness.h"
#include "net/Download.h"
#include "net/FetchStatus.h"
#include "net/RequestCheck.h"
#include "net/ServiceWait.h"
#include "net/UserProxyDownload.h"

#include <ctime>

namespace {

// The statuses with which a service says it is too busy or over its limit.
bool AsksToWait(long httpCode) {
    return httpCode == 429 || httpCode == 503;
}

} // namespace

PoliteAnswer DownloadPolitely(std::string_view url, FetchReason reason, bool keepPartial) {
    const UserProxy proxy = ReadUserProxy();
    PoliteAnswer result;
    // Checked as written: the town id is checked where the URL asks for it.
    result.status = CheckDownloadRequest(proxy.use, proxy.address, url);
    if (result.status != StatusUnset) {
        return result;
    }
    // Read once: the address carries the town id, which the main thread may change meanwhile.
    const std::string target = RequestedUrl(url);
    const std::string host = GetUrlPart(target, UrlHost);
    const int64_t now = std::time(nullptr);
    std::optional<StoredAnswer> kept = LoadStoredAnswer(target);

    if (reason == FetchReason::Routine) {
        if (kept && IsFresh(*kept, now)) {
            result.status = StatusOk;
            result.answer = std::move(*kept);
            result.fromStore = true;
            return result;
        }
        if (const int64_t until = WaitUntil(host, now)) {
            result.status = StatusBadRequest;
            result.waitUntil = until;
            return result;
        }
    }

    HttpRequest request{proxy.use, proxy.address, target, keepPartial, {}, {}};
    if (kept) {
        request.etag = kept->etag;
        request.lastModified = kept->lastModified;
    }
    HttpAnswer answer = DownloadHttp(request);
    const int64_t received = std::time(nullptr);
    result.status = answer.status;
    result.httpCode = answer.httpCode;
    if (AsksToWait(answer.httpCode) && answer.headers.retryAfter) {
        AskedToWait(host, received, *answer.headers.retryAfter);
        result.waitUntil = WaitUntil(host, received);
    }
    if (answer.status != StatusOk) {
        return result;
    }
    if (answer.notModified && kept) {
        result.answer = std::move(*kept);
        // A 304 may bring new validators; the ones not repeated stay.
        if (!answer.headers.etag.empty()) {
            result.answer.etag = answer.headers.etag;
        }
        if (!answer.headers.lastModified.empty()) {
            result.answer.lastModified = answer.headers.lastModified;
        }
    } else {
        result.answer.url = target;
        result.answer.body = std::move(answer.text);
        result.answer.etag = answer.headers.etag;
        result.answer.lastModified = answer.headers.lastModified;
        result.answer.deprecated = answer.httpCode == 203;
    }
    result.answer.receivedAt = received;
    result.answer.freshUntil = FreshUntil(answer.headers, received);
    result.worthKeeping = !answer.headers.noStore;
    return result;
}

std::error_code KeepAnswer(const PoliteAnswer& answer) {
    if (!answer.worthKeeping || answer.status != StatusOk) {
        return {};
    }
    return StoreAnswer(answer.answer);
}
