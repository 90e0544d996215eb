// The next 24 hours of a forecast as a chart shows them: temperatures and precipitation by
// the hour, in the user's units.
#pragma once

#include "extract/ForecastLayout.h"
#include "extract/ForecastReader.h"
#include "extract/ForecastTime.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr int64_t kNextHoursSpan = 24 * 3600;
// The longest period, and the longest gap between temperatures, the chart draws.
inline constexpr int64_t kNextHoursStep = 3 * 3600;

struct NextHours {
    int64_t startUtc{0}; // the start of the current local hour
    struct Point {
        int64_t utc;
        double temperature;
    };
    std::vector<Point> temperatures; // in time order, inside [startUtc, startUtc + 24 h]
    struct Bar {
        int64_t startUtc;
        int64_t endUtc;
        double amount;
    };
    std::vector<Bar> bars;        // counted amounts cut to the 24 hours
    bool hasPrecipitation{false}; // the profile names amounts
    int low{0};                   // whole degrees
    int high{0};
    std::optional<double> total{}; // nothing when no amount falls in the 24 hours
};

// The chart of the 24 hours from the current local hour, temperatures converted into
// `userUnit` (an index into TempMeasures) and amounts into millimetres or, when
// `inchesShown`, inches. Nothing unless periods of at most three hours give temperatures no
// further apart than three hours from the first hour to the last.
std::optional<NextHours> ReadNextHours(std::span<const ForecastPeriod> periods,
                                       const ForecastLayout& layout, const ForecastClock& clock,
                                       int userUnit, bool inchesShown);

// An amount in the shown unit: "4.2 mm", "0.17 in".
std::string PrecipitationText(double amount, bool inchesShown);
// A converted amount: from the profile's unit into the shown one.
double ShownAmount(double amount, PrecipitationUnit source, bool inchesShown);
// Whole degrees as the forecast shows them: "−3°", "7°".
std::string DegreesText(int degrees);
// "Next 24 hours: −3° to 7°, 4.2 mm" (NextHoursText, with the total when there is one).
std::string NextHoursSummary(const NextHours& hours, bool inchesShown);
