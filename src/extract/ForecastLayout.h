// Where a weather profile's [FORECAST] section says the forecast periods stand in an answer.
#pragma once

#include "storage/ProfileFile.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr int kDefaultForecastDays = 3;
inline constexpr int kMaxForecastDays = 7;

// Units of precipitation amounts, as PRECIP_MEASURE names them.
enum class PrecipitationUnit { Millimetres, Inches };

struct ForecastLayout {
    std::string query{}; // own query URL with @townnum@; empty: the weather answer holds them
    bool json{false};
    bool arrays{false}; // parallel arrays instead of a list of records
    // The repeated element, the array of records or the arrays' holder; several lists (hourly
    // and daily ones) are separated by commas and read one after the other.
    std::string list{};
    std::string time{}; // field references (see ReadForecastPeriods)
    std::string end{};
    std::string temperature{};
    std::string high{};
    std::string low{};
    std::string code{};
    std::string precipitation{}; // the period's amount
    std::string probability{};   // its probability of precipitation, in %
    PrecipitationUnit precipitationUnit{PrecipitationUnit::Millimetres};
    bool zonelessIsUtc{false}; // times without an offset are UTC, not local
    int sourceUnit{0};         // index into TempMeasures
    int days{kDefaultForecastDays};
};

// The profile's [FORECAST] keys; FORMAT defaults to [XML] FORMAT and MEASURE to
// [TEMPERATURE] MEASURE, DAYS to 3 (cut to 1..7); PRECIP_MEASURE is "mm" (or 0, the default)
// or "inches" ("in", 1).
ForecastLayout ReadForecastLayout(const ProfileValueReader& profile = ReadProfileValue);

// Whether the profile describes a forecast at all (its section names the periods' time).
inline bool HasForecast(const ForecastLayout& layout) {
    return !layout.time.empty();
}

// The names of the layout's lists, in the order they are read; one empty name for none.
std::vector<std::string_view> ForecastListNames(const ForecastLayout& layout);
