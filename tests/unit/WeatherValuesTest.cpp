// Weather values: number reading, where the profile says a value stands, averaging of two
// attributes, the cloudiness list.
#include "extract/WeatherValues.h"

#include "ProfileFixture.h"
#include "WeatherProfileValues.h"

#include "storage/Global.h"
#include "storage/ProfileFile.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

struct NormalizeCase {
    std::string_view text;
    char separator;
    ParsedNumber expected;
};

TEST(NormalizeNumberTest, ReadsBothDecimalMarksUnderAnyRegionalSeparator) {
    const NormalizeCase cases[] = {
        {"21", '.', 21},
        {" 21", '.', 21},
        {"-2", '.', -2},
        {"$1F", '.', 31},
        {"21 ", '.', 0},
        {" 21 ", '.', 0},
        {"\n21\n", '.', 0},
        {"", '.', 0},
        {"n/a", '.', 0},
        {"overcast", ',', 0},
        {"1e5", '.', 0},
        {"99999999999", '.', 0},
        {" 21.5 ", '.', 21.5},
        {"7,5", '.', 7.5},
        {"7.5", '.', 7.5},
        {"7,5", ',', 7.5},
        {"7.5", ',', 7.5},
        {"1,013", '.', 1.013},
        {"1.5e3", ',', 1500.0},
        // Not a number, but it holds a decimal mark: the default as a floating-point value.
        {"1.2.3", '.', 0.0},
        {"7,5 m/s", ',', 0.0},
    };
    for (const auto& c : cases) {
        SetRegionalSettings({.decimalSeparator = c.separator});
        EXPECT_EQ(NormalizeNumber(c.text, 0), c.expected)
            << '"' << c.text << "\" with separator " << c.separator;
    }
    SetRegionalSettings({});
}

TEST(NormalizeNumberTest, DefaultKeepsItsForm) {
    EXPECT_EQ(NormalizeNumber("x", 5), ParsedNumber(5));
    EXPECT_EQ(NormalizeNumber("x.y", 5), ParsedNumber(5.0));
}

TEST(SplitPairTest, SplitsAtTheFirstSemicolon) {
    struct Case {
        std::string_view entry;
        std::string_view part1;
        std::string_view part2;
    };
    const Case cases[] = {
        {"3;Cloudy", "3", "Cloudy"}, {"3", "", "3"}, {";x", "", "x"},
        {"a;b;c", "a", "b;c"},       {"", "", ""},   {"3;", "3", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitPair(c.entry, 1), c.part1) << c.entry;
        EXPECT_EQ(SplitPair(c.entry, 2), c.part2) << c.entry;
        EXPECT_EQ(SplitPair(c.entry, 0), "") << c.entry;
        EXPECT_EQ(SplitPair(c.entry, 3), "") << c.entry;
    }
}

class WeatherValuesTest : public ProfileFixture {};

TEST_F(WeatherValuesTest, ElementText) {
    DescribeQuantity("TEMPERATURE", "t");
    DescribeQuantity("HUMIDITY", "t");
    EXPECT_EQ(ExtractWeatherValue("TEMPERATURE", "<t>21</t>", false), "21 \u00B0C");
    EXPECT_EQ(ExtractWeatherValue("TEMPERATURE", "<t>21</t>", true), "21");
    EXPECT_EQ(ExtractWeatherValue("HUMIDITY", "<t>21</t>", false), "21");
}

TEST_F(WeatherValuesTest, OneAttributeOrTheRoundedMeanOfTwo) {
    struct Case {
        std::string_view attribute1;
        std::string_view attribute2;
        std::string_view document;
        std::string_view expected;
    };
    const Case cases[] = {
        {"a", "", R"(<v a="3" b="4"/>)", "3"},
        {"", "b", R"(<v a="3" b="4"/>)", "4"},
        {"a", "b", R"(<v a="3" b="4"/>)", "3.5"},
        {"a", "b", R"(<v a="-2" b="1"/>)", "-0.5"},
        {"a", "b", R"(<v a="0.125" b="0"/>)", "0.06"},
        {"a", "b", R"(<v a="0.25" b="0"/>)", "0.12"},
        {"a", "b", R"(<v a="0.75" b="0"/>)", "0.38"},
        {"a", "b", R"(<v a="2147483647" b="2147483647"/>)", "2147483647"},
        {"a", "b", R"(<v a="n/a" b="5"/>)", "2.5"},
        {"a", "b", R"(<v a="5"/>)", "2.5"},
    };
    for (const auto& c : cases) {
        DescribeQuantity("HUMIDITY", "v", c.attribute1, c.attribute2);
        EXPECT_EQ(ExtractWeatherValue("HUMIDITY", c.document, true), c.expected) << c.document;
    }
}

TEST_F(WeatherValuesTest, MissingValueIsZeroAndStillConverted) {
    DescribeQuantity("TEMPERATURE", "temp");
    WriteSetting("MEASURE", "TEMPERATURE", "1", SettingsFile);
    EXPECT_EQ(ExtractWeatherValue("TEMPERATURE", "<wind>3</wind>", false), "32 \u00B0F");
    EXPECT_EQ(ExtractWeatherValue("TEMPERATURE", "", true), "32");
}

TEST_F(WeatherValuesTest, RawValueIsCutTo255Characters) {
    DescribeQuantity("HUMIDITY", "v");
    const std::string blanks(254, ' ');
    EXPECT_EQ(ExtractWeatherValue("HUMIDITY", "<v>" + blanks + "7</v>", true), "7");
    EXPECT_EQ(ExtractWeatherValue("HUMIDITY", "<v>" + blanks + " 7</v>", true), "0");
}

// The sample answer holds a forecast before the current values; the global parent "fact"
// picks the current ones.
TEST_F(WeatherValuesTest, SampleAnswerInsideGlobalParent) {
    const std::string answer = SampleDocument("weather-answer.xml");
    DescribeSampleAnswer();
    WriteProfileValue("PRESSURE", "MEASURE", "0");
    WriteCloudinessList({"3;Cloudy", "4;Overcast"});

    EXPECT_EQ(ExtractWeatherValue("TEMPERATURE", answer, false), "-2.25 \u00B0C");
    EXPECT_EQ(CloudnessText(ExtractWeatherValue("CLOUDNESS", answer, false)), "Cloudy");
    EXPECT_EQ(ExtractWeatherValue("HUMIDITY", answer, true), "87");
    EXPECT_EQ(ExtractWeatherValue("PRESSURE", answer, false), "746.5 Torr (mmHg)");
    EXPECT_EQ(ExtractWeatherValue("WINDSPEED", answer, false), "4.5 m/s");

    WriteSetting("MEASURE", "TEMPERATURE", "1", SettingsFile);
    WriteSetting("MEASURE", "PRESSURE", "2", SettingsFile);
    WriteSetting("MEASURE", "WINDSPEED", "2", SettingsFile);
    SetRegionalSettings({.decimalSeparator = ','});
    EXPECT_EQ(ExtractWeatherValue("TEMPERATURE", answer, false), "28 \u00B0F");
    EXPECT_EQ(ExtractWeatherValue("TEMPERATURE", answer, true), "28");
    EXPECT_EQ(ExtractWeatherValue("PRESSURE", answer, false), "30 in Hg");
    EXPECT_EQ(ExtractWeatherValue("WINDSPEED", answer, false), "10,08 mph");

    WriteProfileValue("XML", "PARENT_TAG", "");
    EXPECT_EQ(CloudnessText(ExtractWeatherValue("CLOUDNESS", answer, false)), "Overcast");
    EXPECT_EQ(ExtractWeatherValue("HUMIDITY", answer, true), "60");
}

TEST_F(WeatherValuesTest, CloudinessListLookUp) {
    WriteCloudinessList({"3;Cloudy", "0;Clear", "3;Second three", "2,5;Some clouds"});
    EXPECT_EQ(CloudnessText("3"), "Cloudy");
    EXPECT_EQ(CloudnessText("0"), "Clear");
    EXPECT_EQ(CloudnessText("2,5"), "Some clouds");
    EXPECT_EQ(CloudnessText("3.0"), "");
    EXPECT_EQ(CloudnessText("7"), "");

    // A non-numeric code reads as 0; a fractional one is looked up in regional form.
    DescribeQuantity("CLOUDNESS", "c");
    EXPECT_EQ(CloudnessText(ExtractWeatherValue("CLOUDNESS", "<c>overcast</c>", false)), "Clear");
    SetRegionalSettings({.decimalSeparator = ','});
    EXPECT_EQ(CloudnessText(ExtractWeatherValue("CLOUDNESS", "<c>2.5</c>", false)), "Some clouds");
}

TEST_F(WeatherValuesTest, CloudinessListCountLimitsTheEntries) {
    WriteCloudinessList({"1;One", "2;Two"});
    WriteProfileValue("CLOUDNESS", "COUNT", "1");
    EXPECT_EQ(CloudnessText("2"), "");
    for (std::string_view count : {"0", "-1", "many"}) {
        WriteProfileValue("CLOUDNESS", "COUNT", count);
        EXPECT_EQ(CloudnessText("1"), "") << count;
    }
}

// Only the entries that exist are looked at, so the largest COUNT costs nothing; the words
// are those a look-up of every number from 1 to COUNT would find, where a missing entry
// reads as empty text.
TEST_F(WeatherValuesTest, HugeCountLooksOnlyAtExistingEntries) {
    WriteProfileValue("CLOUDNESS", "COUNT", "2147483647");
    WriteProfileValue("CLOUDNESS", "3", "7;Far");
    WriteProfileValue("CLOUDNESS", "03", "8;Leading zero is another key");
    WriteProfileValue("CLOUDNESS", "2", ";Empty code");
    WriteProfileValue("CLOUDNESS", "1000000", "9;Late");
    EXPECT_EQ(CloudnessText("7"), "Far");
    EXPECT_EQ(CloudnessText("9"), "Late");
    EXPECT_EQ(CloudnessText("8"), "");
    EXPECT_EQ(CloudnessText(""), ""); // entry 1 is missing and matches first
    WriteProfileValue("CLOUDNESS", "1", "0;Clear");
    EXPECT_EQ(CloudnessText(""), "Empty code");
}

TEST_F(WeatherValuesTest, NoCloudinessList) {
    EXPECT_EQ(CloudnessText("0"), "");
}

} // namespace

// A third field names an icon; entries without one, or whose last field is not a name, keep
// their words whole.
TEST(CloudinessEntries, WordsAndIconName) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"3;Cloudy;weather-overcast", "Cloudy", "weather-overcast"},
        {"3;Cloudy", "Cloudy", ""},
        {"3;Rain; later snow", "Rain; later snow", ""},
        {"3;Rain;", "Rain;", ""},
        {"3;;weather-fog", "", "weather-fog"},
        {"Cloudy", "Cloudy", ""},
    };
    for (const auto& [entry, words, icon] : cases) {
        const Cloudiness cloudiness = SplitCloudiness(entry);
        EXPECT_EQ(cloudiness.words, words) << entry;
        EXPECT_EQ(cloudiness.icon, icon) << entry;
    }
}
