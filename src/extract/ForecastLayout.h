// Where a weather profile's [FORECAST] section says the forecast periods stand in an answer.
#pragma once

#include "storage/ProfileFile.h"

#include <string>

inline constexpr int kDefaultForecastDays = 3;
inline constexpr int kMaxForecastDays = 7;

struct ForecastLayout {
    std::string query{}; // own query URL with @townnum@; empty: the weather answer holds them
    bool json{false};
    bool arrays{false}; // parallel arrays instead of a list of records
    std::string list{}; // the repeated element, the array of records or the arrays' holder
    std::string time{}; // field references (see ReadForecastPeriods)
    std::string end{};
    std::string temperature{};
    std::string high{};
    std::string low{};
    std::string code{};
    bool zonelessIsUtc{false}; // times without an offset are UTC, not local
    int sourceUnit{0};         // index into TempMeasures
    int days{kDefaultForecastDays};
};

// The profile's [FORECAST] keys; FORMAT defaults to [XML] FORMAT and MEASURE to
// [TEMPERATURE] MEASURE, DAYS to 3 (cut to 1..7).
ForecastLayout ReadForecastLayout(const ProfileValueReader& profile = ReadProfileValue);

// Whether the profile describes a forecast at all (its section names the periods' time).
inline bool HasForecast(const ForecastLayout& layout) {
    return !layout.time.empty();
}
