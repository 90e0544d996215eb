// Precipitation of forecast periods: which periods count where services overlap them, the
// day totals and highest probabilities, and the next 24 hours' chart and summary.
#include "ForecastClocks.h"
#include "NamedCase.h"
#include "ProfileFixture.h"
#include "ProfileMapReader.h"

#include "extract/ForecastDays.h"
#include "extract/NextHours.h"
#include "extract/ShownForecast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using support::PrintTo;

// One period as a test writes it; an empty end means an instant, a bare date a whole day.
struct Period {
    std::string start;
    std::string end;
    std::optional<double> amount;
    std::optional<double> probability = std::nullopt;
};

std::vector<ForecastPeriod> Periods(const std::vector<Period>& written) {
    std::vector<ForecastPeriod> periods;
    for (const Period& p : written) {
        ForecastPeriod period{.start = ParsePeriodTime(p.start, false).value()};
        if (!p.end.empty()) {
            period.end = ParsePeriodTime(p.end, false).value();
        }
        period.precipitation = p.amount;
        period.probability = p.probability;
        periods.push_back(period);
    }
    return periods;
}

struct AmountCase {
    const char* name;
    ForecastClock clock;
    std::vector<Period> periods;
    // "2026-12-15 3.1 70": date, total and highest probability ("-" when missing)
    std::vector<std::string> days;
};

std::string Number(const std::optional<double>& value) {
    if (!value) {
        return "-";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(*value * 100) / 100);
    return text;
}

class DayAmounts : public testing::TestWithParam<AmountCase> {};

TEST_P(DayAmounts, CountEachHourOnce) {
    const AmountCase& c = GetParam();
    std::vector<std::string> days;
    for (const ForecastDay& day : GroupForecastDays(Periods(c.periods), c.clock, 7)) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02u-%02u", day.date.year, day.date.month,
                      day.date.day);
        days.push_back(std::string(date) + " " + Number(day.precipitation) + " " +
                       Number(day.probability));
    }
    EXPECT_EQ(days, c.days);
}

const auto kUtc = FixedOffsetClock("2026-12-15T00:30:00Z", 0);

std::string UtcText(int64_t seconds) {
    const CivilDate date = CivilFromDays(seconds / 86400);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:00:00Z", date.year, date.month, date.day,
                  static_cast<int>(seconds % 86400 / 3600));
    return text;
}

// `count` one-hour periods of `amount` each from the UTC time `first`.
std::vector<Period> Hourly(const char* first, int count, double amount) {
    std::vector<Period> periods;
    for (int64_t h = UtcSeconds(first); h < UtcSeconds(first) + count * 3600; h += 3600) {
        periods.push_back({UtcText(h), UtcText(h + 3600), amount});
    }
    return periods;
}

template <class... Parts> std::vector<Period> Joined(Parts... parts) {
    std::vector<Period> all;
    (all.insert(all.end(), parts.begin(), parts.end()), ...);
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DayAmounts,
    testing::Values(
        AmountCase{"OneHourPeriodsWinOverTheSixAndTwelveHoursOverThem",
                   kUtc,
                   Joined(Hourly("2026-12-15T06:00:00Z", 6, 0.5),
                          std::vector<Period>{{"2026-12-15T06:00:00Z", "2026-12-15T12:00:00Z", 4},
                                              {"2026-12-15T12:00:00Z", "2026-12-15T18:00:00Z", 2},
                                              {"2026-12-15T06:00:00Z", "2026-12-15T18:00:00Z", 9}}),
                   {"2026-12-15 5 -"}},
        AmountCase{"SlidingSixHourPeriodsCountOnlyWhereNoShorterOneLies",
                   kUtc,
                   Joined(Hourly("2026-12-15T00:00:00Z", 3, 1),
                          std::vector<Period>{{"2026-12-15T01:00:00Z", "2026-12-15T07:00:00Z", 6},
                                              {"2026-12-15T03:00:00Z", "2026-12-15T09:00:00Z", 2},
                                              {"2026-12-15T09:00:00Z", "2026-12-15T15:00:00Z", 3}}),
                   {"2026-12-15 8 -"}},
        AmountCase{"AGapCountsNothing",
                   kUtc,
                   {{"2026-12-15T06:00:00Z", "2026-12-15T07:00:00Z", 1},
                    {"2026-12-15T12:00:00Z", "2026-12-15T13:00:00Z", 2}},
                   {"2026-12-15 3 -"}},
        AmountCase{"APeriodAcrossMidnightIsSharedByItsHours",
                   kUtc,
                   {{"2026-12-15T22:00:00Z", "2026-12-16T04:00:00Z", 6}},
                   {"2026-12-15 2 -", "2026-12-16 4 -"}},
        AmountCase{"LocalMidnightDecidesTheDay",
                   FixedOffsetClock("2026-12-15T00:30:00Z", 3600),
                   {{"2026-12-15T22:00:00Z", "2026-12-15T23:00:00Z", 1},
                    {"2026-12-15T23:00:00Z", "2026-12-16T00:00:00Z", 2}},
                   {"2026-12-15 1 -", "2026-12-16 2 -"}},
        AmountCase{"TheShortDayOfTheDstChangeHasItsTwentyThreeHours",
                   CentralEuropeClock("2026-03-28T12:00:00Z"),
                   Joined(std::vector<Period>{{"2026-03-28T22:00:00Z", "2026-03-28T23:00:00Z", 5}},
                          // Local midnight is 23:00 UTC, the next one 22:00 UTC.
                          Hourly("2026-03-28T23:00:00Z", 23, 1)),
                   {"2026-03-28 5 -", "2026-03-29 23 -"}},
        AmountCase{"AmountsAtInstantsAreThoseSinceThePreviousOneAndBeatTheWholeDay",
                   kUtc,
                   {{"2026-12-15T01:00", "", 1},
                    {"2026-12-15T02:00", "", 2},
                    {"2026-12-15T03:00", "", 3},
                    {"2026-12-15", "", 10},
                    {"2026-12-16", "", 4}},
                   {"2026-12-15 6 -", "2026-12-16 4 -"}},
        AmountCase{"TheHighestProbabilityOfTheDay",
                   kUtc,
                   {{"2026-12-15T06:00:00Z", "", std::nullopt, 30},
                    {"2026-12-15T12:00:00Z", "", std::nullopt, 70},
                    {"2026-12-15T18:00:00Z", "", std::nullopt, 50},
                    {"2026-12-16T06:00:00Z", "", std::nullopt, 140}},
                   {"2026-12-15 - 70", "2026-12-16 - 100"}},
        AmountCase{"NegativeAmountsAreMissing",
                   kUtc,
                   {{"2026-12-15T06:00:00Z", "2026-12-15T07:00:00Z", -1, 10}},
                   {"2026-12-15 - 10"}}));

// Hourly temperatures from `first` hours after 2026-12-15T00:00Z, `count` of them, with the
// given amounts over the hour before each.
std::string HourlyAnswer(int first, int count, int step = 1) {
    std::string times;
    std::string temperatures;
    std::string amounts;
    for (int i = 0; i < count; ++i) {
        const int h = first + i * step;
        char time[32];
        std::snprintf(time, sizeof time, "\"2026-12-%02dT%02d:00\"", 15 + h / 24, h % 24);
        times += (i ? "," : "") + std::string(time);
        temperatures += (i ? "," : "") + std::to_string(h % 11 - 3);
        amounts += (i ? "," : "") + std::string(i % 4 == 0 ? "0.7" : "0");
    }
    return R"({"hourly": {"time": [)" + times + "], \"t\": [" + temperatures + "], \"p\": [" +
           amounts + "]}}";
}

class NextHoursTest : public ProfileFixture {
protected:
    ProfileMap profile_ = {
        {{"XML", "FORMAT"}, "JSON"},          {{"FORECAST", "SHAPE"}, "arrays"},
        {{"FORECAST", "LIST_TAG"}, "hourly"}, {{"FORECAST", "TIME_TAG"}, "time"},
        {{"FORECAST", "TEMP_TAG"}, "t"},      {{"FORECAST", "PRECIP_TAG"}, "p"},
        {{"FORECAST", "TIME_ZONE"}, "UTC"},
    };
    ForecastClock clock_ = FixedOffsetClock("2026-12-15T05:40:00Z", 0);
};

// From 05:00, 24 hourly temperatures of h % 11 - 3 give −3° (at 11:00) to 7° (at 10:00), and
// the 0.7 mm of every fourth hour, six of them, 4.2 mm.
TEST_F(NextHoursTest, SummaryGivesTheLowestHighestAndTotal) {
    const auto hours = ReadShownForecast(HourlyAnswer(0, 48), clock_, ReaderOf(profile_)).nextHours;
    ASSERT_TRUE(hours);
    EXPECT_EQ(hours->startUtc, UtcSeconds("2026-12-15T05:00:00Z"));
    EXPECT_EQ(hours->temperatures.size(), 25u);
    EXPECT_EQ(hours->bars.size(), 24u);
    EXPECT_EQ(NextHoursSummary(*hours, false), "Next 24 hours: \u22123\u00B0 to 7\u00B0, 4.2 mm");

    WriteSetting("MEASURE", "TEMPERATURE", "1", SettingsFile);
    const ShownForecast fahrenheit =
        ReadShownForecast(HourlyAnswer(0, 48), clock_, ReaderOf(profile_));
    ASSERT_TRUE(fahrenheit.nextHours);
    EXPECT_EQ(NextHoursSummary(*fahrenheit.nextHours, true),
              "Next 24 hours: 27\u00B0 to 45\u00B0, 0.17 in");
}

TEST_F(NextHoursTest, OnlyShortPeriodsCoveringTheHoursMakeAChart) {
    const ProfileValueReader reader = ReaderOf(profile_);
    EXPECT_TRUE(ReadShownForecast(HourlyAnswer(6, 8, 3), clock_, reader).nextHours)
        << "three-hourly temperatures from within three hours on";
    EXPECT_FALSE(ReadShownForecast(HourlyAnswer(0, 8, 6), clock_, reader).nextHours)
        << "six-hourly temperatures";
    EXPECT_FALSE(ReadShownForecast(HourlyAnswer(0, 20), clock_, reader).nextHours)
        << "the hours end too early";
    EXPECT_FALSE(ReadShownForecast(HourlyAnswer(9, 30), clock_, reader).nextHours)
        << "the hours start too late";

    ProfileMap noAmounts = profile_;
    noAmounts.erase({"FORECAST", "PRECIP_TAG"});
    const auto dry = ReadShownForecast(HourlyAnswer(0, 48), clock_, ReaderOf(noAmounts));
    ASSERT_TRUE(dry.nextHours);
    EXPECT_FALSE(dry.nextHours->hasPrecipitation);
    EXPECT_EQ(NextHoursSummary(*dry.nextHours, false), "Next 24 hours: \u22123\u00B0 to 7\u00B0");
    EXPECT_EQ(dry.days.front().precipitation, "") << "no amounts named: nothing in the rows";
}

// The rows end with the day's total, a dash for a day without amounts, and the probability.
TEST_F(NextHoursTest, DayRowsShowTotalsAndProbabilities) {
    ProfileMap profile = profile_;
    profile[{"FORECAST", "LIST_TAG"}] = "hourly, daily";
    profile[{"FORECAST", "HIGH_TAG"}] = "max";
    profile[{"FORECAST", "PROB_TAG"}] = "prob|prob_max";
    std::string answer = HourlyAnswer(0, 24);
    answer.insert(answer.size() - 1, R"(, "daily": {"time": ["2026-12-15", "2026-12-16"],
        "max": [9, 4], "prob_max": [20, 70]})");
    const auto days = ReadShownForecast(answer, clock_, ReaderOf(profile)).days;
    ASSERT_EQ(days.size(), 2u);
    // The amount given at 00:00 fell in the hour before: five of the six 0.7 mm count.
    EXPECT_EQ(days[0].precipitation, "3.5 mm");
    EXPECT_EQ(days[0].probability, "20 %");
    EXPECT_EQ(days[1].precipitation, "\u2014");
    EXPECT_EQ(days[1].probability, "70 %");
    EXPECT_EQ(ForecastTemperatures(days[1]), "4\u00B0 / \u2014");
}

} // namespace
