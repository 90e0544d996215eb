// Fixed clocks for forecast tests: a time zone with a DST change like Central Europe's in
// 2026 (UTC+1, UTC+2 from 2026-03-29 01:00 UTC), and fixed offsets.
#pragma once

#include "extract/ForecastTime.h"

#include <string_view>

// Seconds since 1970 of a UTC time text such as "2026-03-28T08:00:00Z".
inline int64_t UtcSeconds(std::string_view text) {
    return ParsePeriodTime(text, true).value().seconds;
}

inline ForecastClock CentralEuropeClock(std::string_view now) {
    const int64_t change = UtcSeconds("2026-03-29T01:00:00Z");
    return {UtcSeconds(now), [change](int64_t utc) -> int64_t {
                return utc < change ? 3600 : 7200;
            }};
}

inline ForecastClock FixedOffsetClock(std::string_view now, int64_t offset) {
    return {UtcSeconds(now), [offset](int64_t) {
                return offset;
            }};
}
