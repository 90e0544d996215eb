// Freshness of kept answers.
#include "net/AnswerFreshness.h"

#include <algorithm>

int64_t FreshUntil(const ResponseHeaders& headers, int64_t receivedAt) {
    if (headers.noCache) {
        return 0;
    }
    int64_t lifetime = 0;
    if (headers.maxAge) {
        lifetime = *headers.maxAge;
    } else if (headers.expires) {
        lifetime = *headers.expires - headers.date.value_or(receivedAt);
    }
    lifetime = std::min(lifetime - headers.age, kLongestFreshness);
    return lifetime > 0 ? receivedAt + lifetime : 0;
}

bool IsFresh(const StoredAnswer& answer, int64_t now) {
    // A freshness longer than the longest allowed comes from a file that was changed.
    return now >= answer.receivedAt && now < answer.freshUntil &&
           answer.freshUntil - answer.receivedAt <= kLongestFreshness;
}
