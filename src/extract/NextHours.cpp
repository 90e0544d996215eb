// Temperatures and amounts of the next 24 hours, and their one-line summary.
#include "extract/NextHours.h"

#include "extract/ConvertsUnit.h"
#include "extract/NumberText.h"
#include "extract/Precipitation.h"
#include "storage/TextTables.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds the chart of the next 24 hours and its one-line summary from forecast periods.
// ReadNextHours fixes the window at the current local hour, then gathers, sorts and checks the
// temperatures, and returns nothing before any amount is read if they leave too wide a gap.
// Amounts come from CountedAmounts, are cut to the window by AmountBetween and then converted by
// ShownAmount. The text functions expect values already in the shown unit, so they need the same
// inchesShown as ReadNextHours.
constexpr int64_t kHour = 3600;
constexpr double kMillimetresPerInch = 25.4;

// Division truncates toward zero, so a negative value with a remainder needs one more step: with
// step 3600, 7300 gives 7200 and -1 gives -3600.
int64_t FloorTo(int64_t value, int64_t step) {
    return value / step * step - (value % step < 0 ? step : 0);
}

} // namespace

std::optional<NextHours> ReadNextHours(std::span<const ForecastPeriod> periods,
                                       const ForecastLayout& layout, const ForecastClock& clock,
                                       int userUnit, bool inchesShown) {
    NextHours hours;
    const int64_t nowLocal = clock.nowUtc + clock.utcOffsetAt(clock.nowUtc);
    // Floored in local time because offsets need not be whole hours: at 10:10 UTC and +5:30 the
    // local hour starts at 09:30 UTC.
    hours.startUtc = UtcOfLocal(FloorTo(nowLocal, kHour), clock);
    const int64_t endUtc = hours.startUtc + kNextHoursSpan;
    for (const ForecastPeriod& period : periods) {
        if (!period.temperature || period.start.wholeDay) {
            continue;
        }
        const int64_t start = UtcMoment(period.start, clock);
        const int64_t end = period.end ? UtcMoment(*period.end, clock) : start;
        // A period without an end has length zero and passes; a start exactly at endUtc is kept as
        // the right edge.
        if (end - start > kNextHoursStep || start < hours.startUtc || start > endUtc) {
            continue;
        }
        const double degrees =
            ConvertUnit("TEMPERATURE", layout.sourceUnit, userUnit, *period.temperature)
                .value_or(*period.temperature);
        hours.temperatures.push_back({start, degrees});
    }
    auto& points = hours.temperatures;
    // Sorting brings equal times together for std::unique, and its stability makes the first
    // listed one survive.
    std::stable_sort(
        points.begin(), points.end(),
        [](const NextHours::Point& a, const NextHours::Point& b) { return a.utc < b.utc; });
    points.erase(std::unique(points.begin(), points.end(),
                             [](const NextHours::Point& a, const NextHours::Point& b) {
                                 return a.utc == b.utc;
                             }),
                 points.end());
    // The empty test must come first, since front() and back() need an element.
    if (hours.temperatures.empty() ||
        hours.temperatures.front().utc - hours.startUtc > kNextHoursStep ||
        endUtc - hours.temperatures.back().utc > kNextHoursStep) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < hours.temperatures.size(); ++i) {
        if (hours.temperatures[i].utc - hours.temperatures[i - 1].utc > kNextHoursStep) {
            return std::nullopt;
        }
    }
    const auto [low, high] = std::minmax_element(
        points.begin(), points.end(), [](const NextHours::Point& a, const NextHours::Point& b) {
            return a.temperature < b.temperature;
        });
    hours.low = static_cast<int>(std::lround(low->temperature));
    hours.high = static_cast<int>(std::lround(high->temperature));

    hours.hasPrecipitation = !layout.precipitation.empty();
    const std::vector<AmountSpan> amounts = CountedAmounts(periods, clock);
    // Amounts longer than three hours get no bar but still count in the total below.
    for (const AmountSpan& span : amounts) {
        if (span.endUtc - span.startUtc > kNextHoursStep) {
            continue;
        }
        const int64_t start = std::max(span.startUtc, hours.startUtc);
        const int64_t end = std::min(span.endUtc, endUtc);
        // A non-empty cut guarantees that AmountBetween returns a value to dereference. 3 mm over
        // 13:00-16:00 in a window from 14:00 becomes a 2 mm bar.
        if (start < end) {
            hours.bars.push_back({start, end,
                                  ShownAmount(*AmountBetween(std::span(&span, 1), start, end),
                                              layout.precipitationUnit, inchesShown)});
        }
    }
    if (const auto total = AmountBetween(amounts, hours.startUtc, endUtc)) {
        hours.total = ShownAmount(*total, layout.precipitationUnit, inchesShown);
    }
    return hours;
}

double ShownAmount(double amount, PrecipitationUnit source, bool inchesShown) {
    if (inchesShown == (source == PrecipitationUnit::Inches)) {
        return amount;
    }
    return inchesShown ? amount / kMillimetresPerInch : amount * kMillimetresPerInch;
}

std::string PrecipitationText(double amount, bool inchesShown) {
    return NumberText(RoundToDecimals(amount, inchesShown ? 2 : 1)) + " " +
           PrecipitationMeasures[inchesShown ? 1 : 0];
}

// Widened before negation, because the lowest int has no positive counterpart.
std::string DegreesText(int degrees) {
    // A typographic minus, as the tray picture draws it.
    return (degrees < 0 ? "\u2212" + std::to_string(-static_cast<int64_t>(degrees))
                        : std::to_string(degrees)) +
           "\u00B0";
}

std::string NextHoursSummary(const NextHours& hours, bool inchesShown) {
    std::string text = ReplaceMark(ReplaceMark(NextHoursText, "%1", DegreesText(hours.low)), "%2",
                                   DegreesText(hours.high));
    // A total of zero is still written; the text is left out when no amount fell in the window.
    if (hours.total) {
        text += ", " + PrecipitationText(*hours.total, inchesShown);
    }
    return text;
}
