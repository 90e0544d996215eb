// Reading forecast periods: time texts, the record and array shapes in XML and JSON, the
// shown rows in the user's unit, and hostile answers kept within the caps.
#include "ForecastClocks.h"
#include "NamedCase.h"
#include "ProfileFixture.h"
#include "ProfileMapReader.h"

#include "extract/ForecastReader.h"
#include "extract/ShownForecast.h"
#include "storage/Global.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using support::PrintTo;

struct TimeCase {
    const char* name;
    const char* text;
    bool zonelessIsUtc;
    // Expected seconds as a UTC text read back, or nullptr when the text is refused.
    const char* seconds;
    bool utc;
    bool wholeDay;
};

class PeriodTimes : public testing::TestWithParam<TimeCase> {};

TEST_P(PeriodTimes, ReadAsWritten) {
    const TimeCase& c = GetParam();
    const auto time = ParsePeriodTime(c.text, c.zonelessIsUtc);
    if (!c.seconds) {
        EXPECT_FALSE(time) << time->seconds;
        return;
    }
    ASSERT_TRUE(time);
    EXPECT_EQ(time->seconds, UtcSeconds(c.seconds));
    EXPECT_EQ(time->utc, c.utc);
    EXPECT_EQ(time->wholeDay, c.wholeDay);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PeriodTimes,
    testing::Values(
        TimeCase{"UtcWithZ", "2026-12-15T06:00:00Z", false, "2026-12-15T06:00:00Z", true, false},
        TimeCase{"OffsetMovesToUtc", "2026-12-15T06:30:00+01:00", false, "2026-12-15T05:30:00Z",
                 true, false},
        TimeCase{"ShortNegativeOffset", "2026-12-15T06:00-0330", false, "2026-12-15T09:30:00Z",
                 true, false},
        TimeCase{"FractionAndBlank", "2026-12-15 06:00:00.250 +01", false, "2026-12-15T05:00:00Z",
                 true, false},
        TimeCase{"ZonelessIsLocal", "2026-12-15T06:00:00", false, "2026-12-15T06:00:00Z", false,
                 false},
        TimeCase{"ZonelessAsUtc", "2026-12-15T06:00:00", true, "2026-12-15T06:00:00Z", true, false},
        TimeCase{"DatePartsWithoutZeros", "2026-3-5T9", false, "2026-03-05T09:00:00Z", false,
                 false},
        TimeCase{"DateOnlyIsTheWholeDay", "2026-12-15", true, "2026-12-15T00:00:00Z", false, true},
        TimeCase{"NoSuchDay", "2026-02-29T00:00Z", false, nullptr, false, false},
        TimeCase{"MonthThirteen", "2026-13-01", false, nullptr, false, false},
        TimeCase{"HourOutOfRange", "2026-12-15T25:00Z", false, nullptr, false, false},
        TimeCase{"TwentyFourIsTheDaysEnd", "2026-12-15T24:00:00Z", false, "2026-12-16T00:00:00Z",
                 true, false},
        TimeCase{"NoTimeAfterTwentyFour", "2026-12-15T24:30Z", false, nullptr, false, false},
        TimeCase{"NoSecondAfterTwentyFour", "2026-12-15T24:00:00.5Z", false, nullptr, false, false},
        TimeCase{"LeapSecondStaysInItsDay", "2026-12-31T23:59:60Z", false, "2026-12-31T23:59:59Z",
                 true, false},
        TimeCase{"TrailingText", "2026-12-15T06:00Zulu", false, nullptr, false, false},
        TimeCase{"YearTooEarly", "1066-10-14", false, nullptr, false, false},
        TimeCase{"UnixSeconds", "1765778400", false, nullptr, false, false},
        TimeCase{"Empty", "", false, nullptr, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// One period as "start temperature/high/low code", "-" for what is missing.
std::string PeriodText(const ForecastPeriod& period) {
    const auto number = [](const std::optional<double>& value) {
        return value ? std::to_string(static_cast<int>(*value * 10)) : std::string("-");
    };
    return std::to_string(period.start.seconds) + (period.end ? "+end" : "") + " " +
           number(period.temperature) + "/" + number(period.high) + "/" + number(period.low) + " " +
           period.code;
}

std::vector<std::string> PeriodTexts(std::string_view answer, const ForecastLayout& layout) {
    std::vector<std::string> texts;
    for (const ForecastPeriod& period : ReadForecastPeriods(answer, layout)) {
        texts.push_back(PeriodText(period));
    }
    return texts;
}

const std::string kDay = std::to_string(UtcSeconds("2026-12-15T00:00:00Z"));
const std::string kSix = std::to_string(UtcSeconds("2026-12-15T06:00:00Z"));

TEST(ForecastShapes, XmlRecordsWithAttributesAndChildren) {
    const ForecastLayout layout{.list = "time",
                                .time = "@from",
                                .end = "@to",
                                .temperature = "temperature@value",
                                .high = "maxTemperature@value",
                                .low = "minTemperature@value",
                                .code = "symbol@number"};
    const std::string answer = R"(<?xml version="1.0"?>
<weatherdata><product>
  <time from="2026-12-15T06:00:00Z" to="2026-12-15T06:00:00Z">
    <location><temperature value="-3.4"/></location></time>
  <time from="2026-12-15T06:00:00Z" to="2026-12-15T12:00:00Z">
    <location><minTemperature value="-5"/><maxTemperature value="-1,5"/>
      <symbol number="44"/></location></time>
  <time from="not a time"><location><temperature value="9"/></location></time>
  <time from="2026-12-15T06:00:00Z"><location><temperature value="hot"/><temp value="1e999"/>
    <symbol code="x"/></location></time>
</product></weatherdata>)";
    EXPECT_EQ(PeriodTexts(answer, layout),
              (std::vector<std::string>{kSix + "+end -34/-/- ", kSix + "+end -/-15/-50 44",
                                        kSix + " -/-/- "}));
    EXPECT_TRUE(PeriodTexts("<weatherdata><time from=", layout).empty());
}

TEST(ForecastShapes, XmlDatePartsTemplateAndElementText) {
    const ForecastLayout layout{.list = "FORECAST",
                                .time = "{@year}-{@month}-{@day}T{@hour}",
                                .temperature = "t",
                                .code = "PHENOMENA@cloudiness"};
    const std::string answer = R"(<R><FORECAST day="15" month="12" year="2026" hour="6">
      <t> 2.5 </t><PHENOMENA cloudiness="3"/></FORECAST>
      <FORECAST day="15" month="12" hour="7"><t>1</t></FORECAST></R>)";
    EXPECT_EQ(PeriodTexts(answer, layout), (std::vector<std::string>{kSix + " 25/-/- 3"}));
}

TEST(ForecastShapes, JsonRecordsAndParallelArrays) {
    const ForecastLayout records{.json = true,
                                 .list = "list",
                                 .time = "dt_txt",
                                 .temperature = "main.temp",
                                 .code = "weather.0.id",
                                 .zonelessIsUtc = true};
    const std::string recordAnswer = R"({"cnt": 2, "list": [
      {"dt_txt": "2026-12-15 06:00:00", "main": {"temp": -3.5}, "weather": [{"id": 600}]},
      {"dt_txt": "2026-12-15 09:00:00", "main": {"temp": null}, "weather": []}]})";
    EXPECT_EQ(
        PeriodTexts(recordAnswer, records),
        (std::vector<std::string>{kSix + " -35/-/- 600",
                                  std::to_string(UtcSeconds("2026-12-15T09:00:00Z")) + " -/-/- "}));

    const ForecastLayout arrays{.json = true,
                                .arrays = true,
                                .list = "daily",
                                .time = "time",
                                .high = "temperature_2m_max",
                                .low = "temperature_2m_min",
                                .code = "weather_code"};
    const std::string arrayAnswer = R"({"current": {"time": "x"}, "daily": {
      "time": ["2026-12-15", "2026-12-16"], "temperature_2m_max": [1.5, 2],
      "temperature_2m_min": [-4], "weather_code": [71, 3]}})";
    EXPECT_EQ(PeriodTexts(arrayAnswer, arrays),
              (std::vector<std::string>{kDay + " -/15/-40 71",
                                        std::to_string(UtcSeconds("2026-12-16T00:00:00Z")) +
                                            " -/20/- 3"}));
    EXPECT_TRUE(PeriodTexts(R"({"daily": {"time": ["2026-12-15"])", arrays).empty());
}

// Answers built to hurt: endless periods stop at the cap, nesting far beyond any stack and
// numbers beyond any temperature give nothing harmful.
TEST(ForecastShapes, HostileAnswersStayWithinTheCaps) {
    const ForecastLayout xml{.list = "p", .time = "@t", .temperature = "@v"};
    std::string many = "<r>";
    for (int i = 0; i < 100'000; ++i) {
        many += R"(<p t="2026-12-15T06:00Z" v="1"/>)";
    }
    many += "</r>";
    EXPECT_EQ(ReadForecastPeriods(many, xml).size(), kMaxForecastPeriods);

    const std::string deepXml = std::string(200'000, '<').insert(0, "<p t=\"2026-12-15\">");
    EXPECT_TRUE(ReadForecastPeriods(deepXml, xml).empty());
    std::string nested = R"(<p t="2026-12-15">)";
    for (int i = 0; i < 100'000; ++i) {
        nested += "<a>";
    }
    nested += "<v>";
    const ForecastLayout deepValue{.list = "p", .time = "@t", .temperature = "v"};
    EXPECT_TRUE(ReadForecastPeriods(nested, deepValue).empty());

    const ForecastLayout json{.json = true, .list = "", .time = "t", .temperature = "v"};
    EXPECT_TRUE(
        ReadForecastPeriods(std::string(100'000, '[') + std::string(100'000, ']'), json).empty());
    const auto huge = ReadForecastPeriods(
        R"([{"t": "2026-12-15", "v": 1e308}, {"t": "2026-12-15", "v": 123456789012345678901234},
            {"t": "2026-12-15", "v": -1000.5}, {"t": "99999-12-15", "v": 1}])",
        json);
    ASSERT_EQ(huge.size(), 3u);
    for (const ForecastPeriod& period : huge) {
        EXPECT_FALSE(period.temperature);
    }
}

class ShownForecastTest : public ProfileFixture {};

// The rows in the user's unit with the cloudiness list's words; the profile's own unit, or
// the forecast's where it has one; a profile without a forecast shows none.
TEST_F(ShownForecastTest, DaysInTheUsersUnitWithTheirWords) {
    const ProfileMap profile = {
        {{"XML", "FORMAT"}, "JSON"},        {{"TEMPERATURE", "MEASURE"}, "0"},
        {{"CLOUDNESS", "COUNT"}, "1"},      {{"CLOUDNESS", "1"}, "71;Light snow"},
        {{"FORECAST", "SHAPE"}, "arrays"},  {{"FORECAST", "LIST_TAG"}, "daily"},
        {{"FORECAST", "TIME_TAG"}, "time"}, {{"FORECAST", "HIGH_TAG"}, "max"},
        {{"FORECAST", "LOW_TAG"}, "min"},   {{"FORECAST", "CODE_TAG"}, "code"},
        {{"FORECAST", "DAYS"}, "2"},
    };
    const std::string answer = R"({"daily": {"time": ["2026-12-15", "2026-12-16", "2026-12-17"],
        "max": [-1.6, 0.4, 5], "min": [-6.5, null, 1], "code": [71, 99, 71]}})";
    const ForecastClock clock = FixedOffsetClock("2026-12-15T10:00:00Z", 3600);

    const std::vector<ShownForecastDay> celsius =
        ShownForecastDays(answer, clock, ReaderOf(profile));
    ASSERT_EQ(celsius.size(), 2u);
    EXPECT_EQ(celsius[0].date, (CivilDate{2026, 12, 15}));
    EXPECT_EQ(ForecastTemperatures(celsius[0]), "\u22122\u00B0 / \u22127\u00B0");
    EXPECT_EQ(celsius[0].condition, "Light snow");
    EXPECT_EQ(ForecastTemperatures(celsius[1]), "0\u00B0 / \u2014") << "no low is made up";
    EXPECT_EQ(celsius[1].condition, "");

    WriteSetting("MEASURE", "TEMPERATURE", "1", SettingsFile);
    EXPECT_EQ(ForecastTemperatures(ShownForecastDays(answer, clock, ReaderOf(profile))[0]),
              "29\u00B0 / 20\u00B0");
    ProfileMap fahrenheitSource = profile;
    fahrenheitSource[{"FORECAST", "MEASURE"}] = "1";
    EXPECT_EQ(ForecastTemperatures(ShownForecastDays(answer, clock, ReaderOf(fahrenheitSource))[0]),
              "\u22122\u00B0 / \u22127\u00B0");

    ProfileMap noForecast = profile;
    noForecast.erase({"FORECAST", "TIME_TAG"});
    EXPECT_TRUE(ShownForecastDays(answer, clock, ReaderOf(noForecast)).empty());
    EXPECT_EQ(ForecastTemperatures({}), "\u2014 / \u2014");
}

// The cap on periods counts from today: a history longer than the cap before the coming days
// does not push them out.
TEST_F(ShownForecastTest, PastPeriodsDoNotCountTowardsTheCap) {
    const ProfileMap profile = {
        {{"XML", "FORMAT"}, "JSON"},     {{"FORECAST", "LIST_TAG"}, "p"},
        {{"FORECAST", "TIME_TAG"}, "t"}, {{"FORECAST", "TEMP_TAG"}, "v"},
        {{"FORECAST", "DAYS"}, "2"},
    };
    const int64_t today = DaysFromCivil(2026, 12, 15);
    std::string answer = R"({"p": [)";
    for (int64_t day = today - static_cast<int64_t>(kMaxForecastPeriods) - 500; day <= today + 1;
         ++day) {
        const CivilDate date = CivilFromDays(day);
        answer += R"({"t": ")" + std::to_string(date.year) + "-" + std::to_string(date.month) +
                  "-" + std::to_string(date.day) + R"(", "v": 1},)";
    }
    answer.back() = ']';
    answer += "}";
    const auto days =
        ShownForecastDays(answer, FixedOffsetClock("2026-12-15T10:00:00Z", 0), ReaderOf(profile));
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].date, (CivilDate{2026, 12, 15}));
    EXPECT_EQ(days[1].date, (CivilDate{2026, 12, 16}));
}

TEST_F(ShownForecastTest, LayoutDefaultsFromTheProfile) {
    const ProfileMap profile = {{{"XML", "FORMAT"}, "json"},
                                {{"TEMPERATURE", "MEASURE"}, "1"},
                                {{"FORECAST", "DAYS"}, "30"},
                                {{"FORECAST", "TIME_ZONE"}, "utc"}};
    const ForecastLayout layout = ReadForecastLayout(ReaderOf(profile));
    EXPECT_TRUE(layout.json);
    EXPECT_FALSE(layout.arrays);
    EXPECT_EQ(layout.sourceUnit, 1);
    EXPECT_EQ(layout.days, kMaxForecastDays);
    EXPECT_TRUE(layout.zonelessIsUtc);
    EXPECT_FALSE(HasForecast(layout));
    EXPECT_EQ(ReadForecastLayout(ReaderOf({})).days, kDefaultForecastDays);
}

} // namespace
