// Precipitation amounts of forecast periods, each hour counted once.
#pragma once

#include "extract/ForecastReader.h"
#include "extract/ForecastTime.h"

#include <cstdint>
#include <span>
#include <vector>

// An amount over [startUtc, endUtc), in the profile's unit.
struct AmountSpan {
    int64_t startUtc;
    int64_t endUtc;
    double amount;
};

// The periods' amounts that count, sorted by start. Services give overlapping periods (one-,
// six- and twelve-hour amounts over the same hours): the shortest ones are taken first, and a
// longer period only where it overlaps none taken, so no hour's precipitation counts twice.
// A whole-day period spans its local day; an amount given at an instant is the one since the
// list's previous instant (the first one's as long as the step to the next, a lone one an
// hour's). Negative amounts are read as missing.
std::vector<AmountSpan> CountedAmounts(std::span<const ForecastPeriod> periods,
                                       const ForecastClock& clock);

// The amount falling in [fromUtc, toUtc): spans inside whole, those cut by an edge by their
// share of time; nothing when no span overlaps it.
std::optional<double> AmountBetween(std::span<const AmountSpan> spans, int64_t fromUtc,
                                    int64_t toUtc);
