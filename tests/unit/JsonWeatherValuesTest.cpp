// Weather values from JSON answers: member names, dotted paths and array indexes, numbers
// written as strings, the mean of two members, and every kind of miss reading as 0.
#include "extract/WeatherValues.h"

#include "ProfileFixture.h"
#include "WeatherProfileValues.h"

#include "storage/Global.h"
#include "storage/ProfileFile.h"

#include <gtest/gtest.h>

namespace {

class JsonWeatherValuesTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        WriteProfileValue("XML", "FORMAT", "JSON");
    }
};

TEST_F(JsonWeatherValuesTest, MembersPathsAndIndexes) {
    struct Case {
        std::string_view document;
        std::string_view parent; // "XML"/"PARENT_TAG"
        std::string_view element;
        std::string_view member1;
        std::string_view member2;
        std::string_view expected;
    };
    // Open-Meteo names its units like its values, and the units come first.
    constexpr std::string_view kUnitsFirst =
        R"({"current_units":{"temperature_2m":"°C"},"current":{"temperature_2m":21.5}})";
    const Case cases[] = {
        {R"({"t":21})", "", "t", "", "", "21"},
        {R"({"current":{"temperature_2m":-3.25}})", "", "current.temperature_2m", "", "", "-3.25"},
        {kUnitsFirst, "current", "temperature_2m", "", "", "21.5"},
        {kUnitsFirst, "", "temperature_2m", "", "", "0"},
        {kUnitsFirst, "current", "", "temperature_2m", "", "21.5"},
        // Depth-first in document order: the nested "t" comes before the later outer one.
        {R"({"a":{"t":1},"t":2})", "", "t", "", "", "1"},
        // A path is taken where it resolves as a whole.
        {R"({"x":{"wind":5},"y":{"wind":{"speed":3}}})", "", "wind.speed", "", "", "3"},
        {R"({"data":[{"temp":4},{"temp":5}]})", "", "data.1.temp", "", "", "5"},
        {R"({"data":[{"temp":4},{"temp":5}]})", "data", "temp", "", "", "4"},
        {R"({"data":[{"temp":4}]})", "", "data.1.temp", "", "", "0"},
        {R"([[7,8],[9]])", "", "1.0", "", "", "9"},
        {R"({"t":"7,5"})", "", "t", "", "", "7.5"},
        {R"({"t":" 21"})", "", "t", "", "", "21"},
        {R"({"t":1.5e3})", "", "t", "", "", "1500"},
        {R"({"te\u006dp":3})", "", "temp", "", "", "3"},
        // Members of the element's value; both named: their mean, rounded to two decimals.
        {R"({"wind":{"min":3,"max":4}})", "", "wind", "min", "max", "3.5"},
        {R"({"wind":{"min":"0.125","max":0}})", "", "wind", "min", "max", "0.06"},
        {R"({"wind":{"min":5}})", "", "wind", "min", "max", "2.5"},
        {R"({"wind":{"max":5}})", "", "wind", "", "max", "5"},
        {R"({"wind":{"gust":{"max":9},"max":4}})", "", "wind", "max", "", "4"},
        {R"({"wind":{"now":{"max":9}}})", "", "wind", "now.max", "", "9"},
        // Misses, values that are no numbers, and documents that are not JSON.
        {R"({"t":21})", "", "x", "", "", "0"},
        {R"({"t":21})", "current", "t", "", "", "0"},
        {R"({"t":21})", "", "t", "x", "", "0"},
        {R"({"t":"n/a"})", "", "t", "", "", "0"},
        {R"({"t":null})", "", "t", "", "", "0"},
        {R"({"t":true})", "", "t", "", "", "0"},
        {R"({"t":{"v":1}})", "", "t", "", "", "0"},
        {R"({"t":21)", "", "t", "", "", "0"},
        {R"({"t":21} x)", "", "t", "", "", "0"},
        {"<t>21</t>", "", "t", "", "", "0"},
        {"", "", "t", "", "", "0"},
        // Beyond the 32-bit range, as in tag extraction; beyond a double: not JSON at all.
        {R"({"t":3000000000})", "", "t", "", "", "0"},
        {R"({"t":2147483647})", "", "t", "", "", "2147483647"},
        {R"({"u":1e400,"t":5})", "", "t", "", "", "0"},
    };
    for (const auto& c : cases) {
        WriteProfileValue("XML", "PARENT_TAG", c.parent);
        DescribeQuantity("HUMIDITY", c.element, c.member1, c.member2);
        EXPECT_EQ(ExtractWeatherValue("HUMIDITY", c.document, true), c.expected)
            << c.document << " parent " << c.parent << " element " << c.element;
    }
}

TEST_F(JsonWeatherValuesTest, DeepNestingReadsAsMissingWithoutExhaustingTheStack) {
    DescribeQuantity("HUMIDITY", "t");
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    EXPECT_EQ(ExtractWeatherValue("HUMIDITY", R"({"t":5,"x":)" + deep + "}", true), "0");
    EXPECT_EQ(ExtractWeatherValue("HUMIDITY", std::string(1'000'000, '{'), true), "0");

    // Nesting that real services could use still reads.
    const std::string nested = std::string(100, '[') + R"({"t":5})" + std::string(100, ']');
    EXPECT_EQ(ExtractWeatherValue("HUMIDITY", nested, true), "5");
}

TEST_F(JsonWeatherValuesTest, ConvertedLikeTagValues) {
    DescribeQuantity("TEMPERATURE", "temp");
    WriteSetting("MEASURE", "TEMPERATURE", "1", SettingsFile);
    EXPECT_EQ(ExtractWeatherValue("TEMPERATURE", R"({"temp":20})", false), "68 \u00B0F");
    EXPECT_EQ(ExtractWeatherValue("TEMPERATURE", R"({"wind":3})", true), "32");

    DescribeQuantity("CLOUDNESS", "code");
    WriteCloudinessList({"3;Overcast", "61;Light rain"});
    EXPECT_EQ(CloudnessText(ExtractWeatherValue("CLOUDNESS", R"({"code":61})", false)),
              "Light rain");
}

TEST_F(JsonWeatherValuesTest, FormatKeyChoosesTheReader) {
    DescribeQuantity("HUMIDITY", "t");
    const std::string_view json = R"({"t":21})";
    const std::string_view xml = "<t>64</t>";
    WriteProfileValue("XML", "FORMAT", "json");
    EXPECT_EQ(ExtractWeatherValue("HUMIDITY", json, true), "21");
    for (std::string_view tagFormat : {"", "XML", "JSONP"}) {
        WriteProfileValue("XML", "FORMAT", tagFormat);
        EXPECT_EQ(ExtractWeatherValue("HUMIDITY", xml, true), "64") << tagFormat;
        EXPECT_EQ(ExtractWeatherValue("HUMIDITY", json, true), "0") << tagFormat;
    }
}

} // namespace
