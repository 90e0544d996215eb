// Grouping forecast periods into local calendar days.
#include "extract/ForecastDays.h"

#include "extract/Precipitation.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kNoon = 12 * 3600;
constexpr int64_t kWeekDays = 7;

// Rounds down where plain division rounds toward zero, so moments before 1970 still fall on the
// right day: -1 second over 86400 gives day -1, not day 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// A period on the local wall clock: [start, end], end == start for an instant.
struct LocalSpan {
    int64_t start;
    int64_t end;
};

LocalSpan LocalSpanOf(const ForecastPeriod& period, const ForecastClock& clock) {
    const int64_t start = LocalSeconds(period.start, clock);
    if (period.start.wholeDay) {
        return {start, start + kSecondsPerDay};
    }
    const int64_t end = period.end ? LocalSeconds(*period.end, clock) : start;
    // A missing end, or one earlier than the start, gives an instant, so a span's length is never
    // negative.
    return {start, std::max(start, end)};
}

// How far noon lies from the span: 0 inside [start, end), else the distance to its nearer
// edge (an end is exclusive, so a span ending at noon counts one second further).
int64_t NoonDistance(const LocalSpan& span, int64_t noon) {
    if (span.start == span.end) {
        return span.start > noon ? span.start - noon : noon - span.start;
    }
    if (noon < span.start) {
        return span.start - noon;
    }
    // A span 06:00 to 12:00 gives 1 and one from 12:00 to 18:00 gives 0, so of two that meet at
    // noon the later is nearer.
    return noon < span.end ? 0 : noon - span.end + 1;
}

// The offset is added before dividing: 23:30 UTC at an offset of +1 hour already counts as the
// next day.
int64_t LocalToday(const ForecastClock& clock) {
    return FloorDiv(clock.nowUtc + clock.utcOffsetAt(clock.nowUtc), kSecondsPerDay);
}

// What one local day has gathered so far. While `any` is false the day has no content and gets no
// row.
struct DayBuilder {
    ForecastDay day;
    // The chosen code's period: whole day first, then nearer to noon, then shorter.
    std::tuple<bool, int64_t, int64_t> codeRank{true, std::numeric_limits<int64_t>::max(), 0};
    bool any{false};

    // The first value is taken as it is, not compared with zero, so a day wholly below freezing
    // keeps its negative high.
    void AddHigh(const std::optional<double>& value) {
        if (value) {
            day.high = day.high ? std::max(*day.high, *value) : *value;
            any = true;
        }
    }
    void AddLow(const std::optional<double>& value) {
        if (value) {
            day.low = day.low ? std::min(*day.low, *value) : *value;
            any = true;
        }
    }
};

} // namespace

// The comparison is strict: a span that ends exactly at today's midnight has not ended before
// today.
bool EndedBeforeToday(const ForecastPeriod& period, const ForecastClock& clock) {
    return LocalSpanOf(period, clock).end < LocalToday(clock) * kSecondsPerDay;
}

// Works in two passes over one map keyed by local day number, which also puts the rows in date
// order whatever the order of the periods. Temperatures, probability and code go wholly to the day
// a period starts on; precipitation is worked out separately for the stretch between two local
// midnights.
std::vector<ForecastDay> GroupForecastDays(std::span<const ForecastPeriod> periods,
                                           const ForecastClock& clock, std::size_t count) {
    const int64_t today = LocalToday(clock);
    // Up to `count` days ahead, but short of a week: a row's weekday must name one day only.
    const int64_t lastDay = today + std::min<int64_t>(static_cast<int64_t>(count), kWeekDays - 1);
    std::map<int64_t, DayBuilder> days;
    for (const ForecastPeriod& period : periods) {
        const LocalSpan span = LocalSpanOf(period, clock);
        const int64_t date = FloorDiv(span.start, kSecondsPerDay);
        if (date < today || date > lastDay) {
            continue;
        }
        DayBuilder& builder = days[date];
        // A plain temperature feeds both extremes: readings of 3, 8 and 5 give high 8 and low 3,
        // which a stated high or low can only widen.
        builder.AddHigh(period.temperature);
        builder.AddLow(period.temperature);
        builder.AddHigh(period.high);
        builder.AddLow(period.low);
        if (period.probability) {
            builder.day.probability = std::max(builder.day.probability.value_or(0),
                                               std::clamp(*period.probability, 0.0, 100.0));
            builder.any = true;
        }
        if (!period.code.empty()) {
            // Tuples compare from the left and false sorts before true, hence the negated
            // wholeDay. On equal ranks the earlier period in the input keeps its code.
            const std::tuple rank{!period.start.wholeDay,
                                  NoonDistance(span, date * kSecondsPerDay + kNoon),
                                  span.end - span.start};
            if (builder.day.code.empty() || rank < builder.codeRank) {
                builder.codeRank = rank;
                builder.day.code = period.code;
            }
            builder.any = true;
        }
    }
    const std::vector<AmountSpan> amounts = CountedAmounts(periods, clock);
    if (!amounts.empty()) {
        const auto localDate = [&](int64_t utc) {
            return FloorDiv(utc + clock.utcOffsetAt(utc), kSecondsPerDay);
        };
        // The end is exclusive; without the -1, an amount ending at midnight would reach into the
        // next day.
        const int64_t last = std::min(localDate(amounts.back().endUtc - 1), lastDay);
        for (int64_t date = std::max(localDate(amounts.front().startUtc), today); date <= last;
             ++date) {
            // Each midnight is converted on its own, so a day on which the offset changes gets its
            // real length.
            const auto amount = AmountBetween(amounts, UtcOfLocal(date * kSecondsPerDay, clock),
                                              UtcOfLocal((date + 1) * kSecondsPerDay, clock));
            if (amount) {
                DayBuilder& builder = days[date];
                builder.day.precipitation = amount;
                builder.any = true;
            }
        }
    }
    std::vector<ForecastDay> result;
    for (auto& [date, builder] : days) {
        // For counts up to six the window holds one day more than `count`: with 3, an empty today
        // still leaves three later days to fill the rows.
        if (result.size() == count) {
            break;
        }
        if (builder.any) {
            builder.day.date = CivilFromDays(date);
            result.push_back(std::move(builder.day));
        }
    }
    return result;
}
