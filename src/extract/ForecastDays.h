// Forecast periods grouped into the days of the user's calendar.
#pragma once

#include "extract/ForecastReader.h"
#include "extract/ForecastTime.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct ForecastDay {
    CivilDate date;
    std::optional<double> high; // greatest temperature of the day's periods, in their unit
    std::optional<double> low;  // least
    std::string code;           // of the period at or nearest to 12:00; empty when none has one
    std::optional<double> precipitation; // the day's counted amounts; nothing when none is given
    std::optional<double> probability;   // the highest probability of the day's periods
};

// The days from today up to `count` days ahead, and less than a week ahead (by the local date
// of each period's start), that have a temperature, a code, an amount or a probability, in date
// order, at most `count` of them: a day without data is left out, never filled by one whose weekday
// reads alike. The high is the greatest of the day's temperatures and highs, the low the least of
// its temperatures and lows, so a day given only highs has no low. Amounts are those CountedAmounts
// takes, a period across midnight shared by its time in each day. A whole-day period's code wins
// over the others' of its day; among periods equally near to noon the shorter one.
std::vector<ForecastDay> GroupForecastDays(std::span<const ForecastPeriod> periods,
                                           const ForecastClock& clock, std::size_t count);

// Whether the period ended before today began on the user's local clock.
bool EndedBeforeToday(const ForecastPeriod& period, const ForecastClock& clock);
