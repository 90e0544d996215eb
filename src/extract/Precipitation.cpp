// Choosing the precipitation periods that count and adding up their amounts.
#include "extract/Precipitation.h"

#include <algorithm>
#include <map>

namespace {

// Chooses amount spans that do not overlap and shares their amounts out by time. CollectSpans
// turns periods into UTC spans of positive length, and CountedAmounts takes them greedily from
// shortest to longest. AmountBetween then assumes an even rate within a span and divides by its
// length, so it relies on that length not being zero.
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;

// The spans of periods with an end or a whole day, and the instants, in time order.
void CollectSpans(std::span<const ForecastPeriod> periods, const ForecastClock& clock,
                  std::vector<AmountSpan>& spans,
                  std::vector<std::pair<int64_t, double>>& instants) {
    for (const ForecastPeriod& period : periods) {
        if (!period.precipitation || *period.precipitation < 0) {
            continue;
        }
        const int64_t start = UtcMoment(period.start, clock);
        int64_t end = start;
        if (period.start.wholeDay) {
            // The day is added in local time, so a day on which the UTC offset changes can last 23
            // or 25 hours.
            end = UtcOfLocal(period.start.seconds + kDay, clock);
        } else if (period.end) {
            end = UtcMoment(*period.end, clock);
        }
        if (end > start) {
            spans.push_back({start, end, *period.precipitation});
        } else {
            instants.emplace_back(start, *period.precipitation);
        }
    }
    // Each instant's span starts at its predecessor, so order matters here.
    std::ranges::sort(instants);
    for (std::size_t i = 0; i < instants.size(); ++i) {
        const auto [time, amount] = instants[i];
        int64_t since = time - kHour;
        if (i > 0) {
            since = instants[i - 1].first;
        } else if (instants.size() > 1) {
            // With instants at 12:00 and 15:00, the first covers 09:00-12:00.
            since = time - (instants[1].first - time);
        }
        // An instant repeating the previous time would have zero length and gives no span.
        if (since < time) {
            spans.push_back({since, time, amount});
        }
    }
}

} // namespace

std::vector<AmountSpan> CountedAmounts(std::span<const ForecastPeriod> periods,
                                       const ForecastClock& clock) {
    std::vector<AmountSpan> candidates;
    std::vector<std::pair<int64_t, double>> instants;
    CollectSpans(periods, clock, candidates, instants);
    std::ranges::stable_sort(candidates, [](const AmountSpan& a, const AmountSpan& b) {
        const int64_t lengthA = a.endUtc - a.startUtc;
        const int64_t lengthB = b.endUtc - b.startUtc;
        return lengthA != lengthB ? lengthA < lengthB : a.startUtc < b.startUtc;
    });
    // The taken spans by start; they never overlap one another.
    std::map<int64_t, AmountSpan> taken;
    for (const AmountSpan& span : candidates) {
        // Taken spans are disjoint, so checking the nearest one on each side is enough. With 12-13
        // taken, a candidate 12-18 is dropped. Spans that merely touch do not overlap, hence the
        // strict comparisons.
        const auto after = taken.lower_bound(span.startUtc);
        if (after != taken.end() && after->second.startUtc < span.endUtc) {
            continue;
        }
        if (after != taken.begin() && std::prev(after)->second.endUtc > span.startUtc) {
            continue;
        }
        taken.emplace(span.startUtc, span);
    }
    std::vector<AmountSpan> counted;
    counted.reserve(taken.size());
    for (const auto& [start, span] : taken) {
        counted.push_back(span);
    }
    return counted;
}

std::optional<double> AmountBetween(std::span<const AmountSpan> spans, int64_t fromUtc,
                                    int64_t toUtc) {
    std::optional<double> total;
    for (const AmountSpan& span : spans) {
        const int64_t overlap = std::min(span.endUtc, toUtc) - std::max(span.startUtc, fromUtc);
        if (overlap > 0) {
            // 6 mm over 12:00-18:00 asked for 16:00-20:00 gives 6 * 2 / 6 = 2 mm. The total stays
            // empty until a span overlaps, which tells missing data from a zero amount.
            total = total.value_or(0) + span.amount * static_cast<double>(overlap) /
                                            static_cast<double>(span.endUtc - span.startUtc);
        }
    }
    return total;
}
