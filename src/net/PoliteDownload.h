// A download that is kind to the service: it answers from a kept answer while that is fresh,
// asks whether a kept answer is still current instead of fetching it again, keeps away from a
// service that asked to wait, and notes an answer that the service marks as deprecated.
#pragma once

#include "storage/AnswerStore.h"

#include <cstdint>
#include <string_view>
#include <system_error>

enum class FetchReason {
    // Start-up, a listed time, a retry, a wake-up: a fresh kept answer is used without asking,
    // and a service that asked to wait is not asked.
    Routine,
    // The user asked (the Update command, a change of town or profile): the service is always
    // asked, with the kept answer's validators.
    Asked,
};

struct PoliteAnswer {
    int32_t status = -1; // a FetchStatus
    // With status 0 the answer to use: its body, the time the service last sent or confirmed
    // it (receivedAt) and whether the service marks it as deprecated.
    StoredAnswer answer;
    bool fromStore = false;    // a fresh kept answer: no request was made
    long httpCode = 0;         // the service's HTTP status; 0 when no answer came
    bool worthKeeping = false; // new or confirmed by the service, and allowed to be kept
    int64_t waitUntil = 0; // > 0: the service asked to wait until then (seconds since the epoch)
};

// Fetches the URL (the town id put in) through the user's proxy. Throws std::invalid_argument
// when the proxy's "Use" setting is not a boolean. Blocks the calling thread.
PoliteAnswer DownloadPolitely(std::string_view url, FetchReason reason, bool keepPartial = false);

// Keeps the answer for the next request and the next start, when it is worth keeping (the
// caller first checks that it is what it asked for). Returns the store's failure, if any.
std::error_code KeepAnswer(const PoliteAnswer& answer);
