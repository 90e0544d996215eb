// Grouping forecast periods into the user's local days: midnight in UTC and local time,
// other offsets, the DST change, noon's condition, missing values and the day count.
#include "ForecastClocks.h"
#include "NamedCase.h"

#include "extract/ForecastDays.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using support::PrintTo;

// One period as a test writes it; an empty end means an instant.
struct Period {
    const char* start;
    const char* end;
    std::optional<double> temperature;
    const char* code;
    std::optional<double> high = std::nullopt;
    std::optional<double> low = std::nullopt;
};

struct GroupingCase {
    const char* name;
    ForecastClock clock;
    std::vector<Period> periods;
    std::size_t count;
    // "2026-03-28 5/-1 A": date, high/low ("-" when missing), code
    std::vector<std::string> days;
};

std::string Number(const std::optional<double>& value) {
    if (!value) {
        return "-";
    }
    std::string text = std::to_string(*value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

std::string DayText(const ForecastDay& day) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", day.date.year, day.date.month, day.date.day);
    return std::string(date) + " " + Number(day.high) + "/" + Number(day.low) + " " + day.code;
}

class ForecastGrouping : public testing::TestWithParam<GroupingCase> {};

TEST_P(ForecastGrouping, GivesTheLocalDays) {
    const GroupingCase& c = GetParam();
    std::vector<ForecastPeriod> periods;
    for (const Period& p : c.periods) {
        ForecastPeriod period{.start = ParsePeriodTime(p.start, false).value()};
        if (*p.end) {
            period.end = ParsePeriodTime(p.end, false).value();
        }
        period.temperature = p.temperature;
        period.high = p.high;
        period.low = p.low;
        period.code = p.code;
        periods.push_back(period);
    }
    std::vector<std::string> days;
    for (const ForecastDay& day : GroupForecastDays(periods, c.clock, c.count)) {
        days.push_back(DayText(day));
    }
    EXPECT_EQ(days, c.days);
}

const auto kBerlin = CentralEuropeClock("2026-03-28T08:00:00Z");

INSTANTIATE_TEST_SUITE_P(
    Cases, ForecastGrouping,
    testing::Values(
        GroupingCase{"MidnightInUtcIsNotLocalMidnight",
                     kBerlin,
                     {{"2026-03-28T22:30:00Z", "", 4, "A"}, {"2026-03-28T23:30:00Z", "", 2, "B"}},
                     3,
                     {"2026-03-28 4/4 A", "2026-03-29 2/2 B"}},
        GroupingCase{"WestOfUtcTheLateUtcHoursStayOnTheDay",
                     FixedOffsetClock("2026-03-28T12:00:00Z", -5 * 3600),
                     {{"2026-03-28T22:30:00Z", "", 4, "A"}, {"2026-03-29T04:30:00Z", "", 2, "B"}},
                     3,
                     {"2026-03-28 4/2 A"}},
        GroupingCase{
            "AnotherOffsetIsConvertedToTheUsers",
            kBerlin,
            {{"2026-03-29T01:00:00+05:00", "", 7, "A"}, {"2026-03-29T06:00:00-03:00", "", 9, "B"}},
            3,
            {"2026-03-28 7/7 A", "2026-03-29 9/9 B"}},
        GroupingCase{"OnTheDstDayNoonIsTenUtc",
                     kBerlin,
                     {{"2026-03-29T09:00:00Z", "", 1, "NINE"},
                      {"2026-03-29T10:00:00Z", "", 3, "TEN"},
                      {"2026-03-29T11:00:00Z", "", 5, "ELEVEN"}},
                     3,
                     {"2026-03-29 5/1 TEN"}},
        GroupingCase{"LocalTimesWithoutOffsetStayAsWritten",
                     kBerlin,
                     {{"2026-03-29T00:00", "", -2, "A"}, {"2026-03-29T23:00", "", -6, "B"}},
                     3,
                     {"2026-03-29 -2/-6 B"}},
        GroupingCase{"OnlyNightPeriodsTakeTheNearestToNoon",
                     kBerlin,
                     {{"2026-03-30T00:00", "2026-03-30T06:00", 1, "EARLY"},
                      {"2026-03-30T18:00", "2026-03-31T00:00", 2, "LATE"}},
                     3,
                     {"2026-03-30 2/1 LATE"}},
        GroupingCase{"ThePeriodHoldingNoonWinsOverNearerEdges",
                     kBerlin,
                     {{"2026-03-30T06:00", "2026-03-30T12:00", {}, "MORNING"},
                      {"2026-03-30T12:00", "2026-03-30T18:00", {}, "AFTERNOON"},
                      {"2026-03-30T11:00", "2026-03-30T13:00", {}, "SHORT"},
                      {"2026-03-30T12:00", "", 4, ""}},
                     3,
                     {"2026-03-30 4/4 SHORT"}},
        GroupingCase{"TheDaysOwnCodeWins",
                     kBerlin,
                     {{"2026-03-30T12:00", "", 4, "NOON"}, {"2026-03-30", "", {}, "DAY"}},
                     3,
                     {"2026-03-30 4/4 DAY"}},
        GroupingCase{"OwnHighsAndLowsJoinTheTemperatures",
                     kBerlin,
                     {{"2026-03-30T06:00", "2026-03-30T12:00", {}, "", 8, -3},
                      {"2026-03-30T13:00", "", 10, ""},
                      {"2026-03-30T18:00", "2026-03-31T00:00", {}, "", 7, std::nullopt}},
                     3,
                     {"2026-03-30 10/-3 "}},
        GroupingCase{"MissingTemperaturesOrCodesLeaveThemOut",
                     kBerlin,
                     {{"2026-03-30T12:00", "", {}, "A"},
                      {"2026-03-31T12:00", "", 3, ""},
                      {"2026-04-01T12:00", "", {}, ""}},
                     3,
                     {"2026-03-30 -/- A", "2026-03-31 3/3 "}},
        GroupingCase{"AHighAloneLeavesTheLowMissing",
                     kBerlin,
                     {{"2026-03-28", "", {}, "", 20, std::nullopt},
                      {"2026-03-29", "", {}, "", std::nullopt, -5}},
                     3,
                     {"2026-03-28 20/- ", "2026-03-29 -/-5 "}},
        GroupingCase{"PastDaysGoTodayStaysWhileItHasPeriods",
                     kBerlin,
                     {{"2026-03-27T12:00", "", 1, "A"},
                      {"2026-03-28T00:00", "", 2, "B"},
                      {"2026-03-29T12:00", "", 3, "C"}},
                     3,
                     {"2026-03-28 2/2 B", "2026-03-29 3/3 C"}},
        GroupingCase{"TheAskedDaysFromTodayInDateOrder",
                     kBerlin,
                     {{"2026-03-30T12:00", "", 5, "E"},
                      {"2026-03-28T12:00", "", 2, "B"},
                      {"2026-03-29T12:00", "", 3, "C"},
                      {"2026-03-31T12:00", "", 4, "D"}},
                     2,
                     {"2026-03-28 2/2 B", "2026-03-29 3/3 C"}},
        // Weekdays alone would read alike: a week or two ahead, or at the calendar's end.
        GroupingCase{"FarOffDaysAreLeftOut",
                     kBerlin,
                     {{"2026-03-28T12:00", "", 1, "A"},
                      {"2026-04-04T12:00", "", 2, "B"},
                      {"2026-04-11T12:00", "", 3, "C"},
                      {"9999-12-31", "", 4, "D"}},
                     7,
                     {"2026-03-28 1/1 A"}},
        GroupingCase{"AGapLeavesItsDayOut",
                     kBerlin,
                     {{"2026-03-28T12:00", "", 1, "A"},
                      {"2026-03-30T12:00", "", 3, "C"},
                      {"2026-03-31T12:00", "", 4, "D"},
                      {"2026-04-01T12:00", "", 5, "E"}},
                     3,
                     {"2026-03-28 1/1 A", "2026-03-30 3/3 C", "2026-03-31 4/4 D"}},
        GroupingCase{"NeverAWeekAhead",
                     kBerlin,
                     {{"2026-03-28T12:00", "", 1, "A"},
                      {"2026-03-30T12:00", "", 3, "C"},
                      {"2026-04-03T12:00", "", 6, "F"},
                      {"2026-04-04T12:00", "", 7, "G"}},
                     7,
                     {"2026-03-28 1/1 A", "2026-03-30 3/3 C", "2026-04-03 6/6 F"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
