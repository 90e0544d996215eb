// How long a service's answer may be used without asking the service again.
#pragma once

#include "net/ResponseHeaders.h"
#include "storage/AnswerStore.h"

#include <cstdint>

// Whatever a server says, an answer is used without asking for at most 6 hours.
inline constexpr int64_t kLongestFreshness = 6 * 3600;

// Until when an answer received at `receivedAt` (this machine's clock) may be used without
// asking: its Cache-Control max-age, else its Expires measured against its own Date (a server
// clock that is off does not matter), less the Age it brought, at most kLongestFreshness; 0
// when it must be asked for each time (no-cache, no lifetime, or one already over).
int64_t FreshUntil(const ResponseHeaders& headers, int64_t receivedAt);

// Whether the kept answer may be used at `now` without asking: its time has not run out, and
// the clock has not gone back to before it was received (the clock cannot be trusted then).
bool IsFresh(const StoredAnswer& answer, int64_t now);
