// Services that asked the applet to wait (429 or 503 with Retry-After): no routine request
// goes to such a host before the time it named, for as long as the applet runs.
#pragma once

#include <cstdint>
#include <string_view>

// However long a service asks for, the applet waits at most an hour.
inline constexpr int64_t kLongestServiceWait = 3600;

// The host (as written in the URL, port included) asked at `now` for `seconds` of quiet.
void AskedToWait(std::string_view host, int64_t now, int64_t seconds);

// Until when the host asked to be left alone; 0 when it did not, or when that time has passed.
// A time more than kLongestServiceWait ahead (the clock went back) no longer counts.
int64_t WaitUntil(std::string_view host, int64_t now);
