// The forecast periods of an answer, read as a profile's [FORECAST] section describes them.
#pragma once

#include "extract/ForecastLayout.h"
#include "extract/ForecastTime.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Answers with more periods are read up to this many (not counting the ones skipped); the rest
// is ignored.
inline constexpr std::size_t kMaxForecastPeriods = 2000;
// Temperatures beyond this magnitude, in any unit, are read as missing.
inline constexpr double kMaxForecastTemperature = 1000;

struct ForecastPeriod {
    PeriodTime start{};
    std::optional<PeriodTime> end{};
    std::optional<double> temperature{};
    std::optional<double> high{};
    std::optional<double> low{};
    std::string code{};                    // the service's condition code; empty when not given
    std::optional<double> precipitation{}; // the amount over the period, in the profile's unit
    std::optional<double> probability{};   // of precipitation, in %
};

// The periods in document order. A field reference names, in XML, an attribute of the record
// ("@from"), the text of the record's first descendant element of that name ("date") or an
// attribute of it ("temperature@value"); in JSON a dotted member path from the record, or in
// parallel arrays the array whose element belongs to the period. A reference holding "{...}"
// is a template: each braced reference is replaced by its text ("{@year}-{@month}-{@day}").
// Alternatives separated by "|" ("precipitation|precipitation_sum") give the first one found,
// so that one key serves lists that name a value differently.
// A record without a readable time is skipped, and so is a period for which `skip` (when
// given) holds; a missing or unreadable value is left out. An answer that is not well-formed
// XML or JSON gives no periods.
std::vector<ForecastPeriod>
ReadForecastPeriods(std::string_view answer, const ForecastLayout& layout,
                    const std::function<bool(const ForecastPeriod&)>& skip = {});

// A temperature text ("-3.4", "-3,4", " 12 "); nothing for another form or beyond the cap.
std::optional<double> ParseForecastNumber(std::string_view text);
