// The info window's texts, read through the current profile file or through values the
// caller holds (the profile editor's unsaved fields).
#include "extract/ShownWeather.h"
#include "extract/WeatherValues.h"

#include "ProfileFixture.h"
#include "ProfileMapReader.h"
#include "WeatherProfileValues.h"

#include "storage/Global.h"
#include "storage/ProfileFile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class ShownWeatherTest : public ProfileFixture {};

TEST_F(ShownWeatherTest, TextsOfTheCurrentProfile) {
    DescribeSampleAnswer();
    WriteCloudinessList({"3;Cloudy"});
    const std::string document = SampleDocument("weather-answer.xml");
    const ShownWeather shown = ShownWeatherTexts(WeatherAnswer(document));
    EXPECT_EQ(shown.temperature, "\u22122.25 \u00B0C");
    EXPECT_EQ(shown.cloudiness, "Cloudy");
    EXPECT_EQ(shown.humidity, "87 %");
    EXPECT_EQ(shown.pressure, "746.5 Torr (mmHg)");
    EXPECT_EQ(shown.windSpeed, "4.5 m/s");
}

// The texts file's weather words put a profile's words into the user's language, found without
// regard to letter case; words it does not list stay as the profile gives them.
TEST_F(ShownWeatherTest, CloudinessWordsInTheUsersLanguage) {
    DescribeSampleAnswer();
    WriteFile(Folder() / "Local.ini", "[WeatherWords]\r\ncloudy=Bew\u00F6lkt\r\n");
    const std::string document = SampleDocument("weather-answer.xml");
    for (const auto& [listed, shown] :
         {std::pair("3;Cloudy", "Bew\u00F6lkt"), std::pair("3;Rainy", "Rainy")}) {
        WriteCloudinessList({listed});
        EXPECT_EQ(ShownWeatherTexts(WeatherAnswer(document)).cloudiness, shown) << listed;
    }
}

// Every profile value, units and cloudiness list included, comes from the given reader; the
// file's own description of the answer is not read, and the file is left as it was.
TEST_F(ShownWeatherTest, GivenValuesStandInForTheProfileFile) {
    DescribeQuantity("TEMPERATURE", "wind", "speed");
    WriteCloudinessList({"3;From the file"});
    const std::string fileBefore = ReadFile(ProfileFilePath());
    WriteSetting("MEASURE", "TEMPERATURE", "0", SettingsFile);
    WriteSetting("MEASURE", "WINDSPEED", "1", SettingsFile);

    const ProfileMap typed = {
        {{"XML", "PARENT_TAG"}, "fact"},         {{"TEMPERATURE", "PARENT_TAG"}, "temperature"},
        {{"TEMPERATURE", "SUBTAG1"}, "max"},     {{"TEMPERATURE", "MEASURE"}, "1"},
        {{"CLOUDNESS", "PARENT_TAG"}, "clouds"}, {{"CLOUDNESS", "SUBTAG1"}, "code"},
        {{"CLOUDNESS", "COUNT"}, "2"},           {{"CLOUDNESS", "1"}, "4;Overcast"},
        {{"CLOUDNESS", "2"}, "3;Typed cloudy"},  {{"HUMIDITY", "PARENT_TAG"}, "humidity"},
        {{"WINDSPEED", "PARENT_TAG"}, "wind"},   {{"WINDSPEED", "SUBTAG2"}, "speed"},
    };
    const ProfileValueReader reader = ReaderOf(typed);
    const std::string document = SampleDocument("weather-answer.xml");
    const ShownWeather shown = ShownWeatherTexts(WeatherAnswer(document, reader), reader);
    EXPECT_EQ(shown.temperature, "\u221218 \u00B0C"); // -1 °F
    EXPECT_EQ(shown.cloudiness, "Typed cloudy");
    EXPECT_EQ(shown.humidity, "87 %");
    EXPECT_EQ(shown.pressure, "\u2014");
    EXPECT_EQ(shown.windSpeed, "16.2 km/h");
    EXPECT_EQ(ReadFile(ProfileFilePath()), fileBefore);

    const ProfileMap typedJson = {{{"XML", "FORMAT"}, "JSON"}, {{"HUMIDITY", "PARENT_TAG"}, "h"}};
    const ProfileValueReader jsonReader = ReaderOf(typedJson);
    EXPECT_EQ(ShownWeatherTexts(WeatherAnswer(R"({"h": 64})", jsonReader), jsonReader).humidity,
              "64 %");
}

} // namespace

// Each quantity left out of the answer in turn, in XML and in JSON: the dash stands in its
// place (the tray text too, for the temperature) and the others read as usual; a quantity
// whose value is 0 reads 0.
TEST_F(ShownWeatherTest, MissingQuantitiesShowADashAndZeroStaysZero) {
    const ProfileMap xml = {
        {{"TEMPERATURE", "PARENT_TAG"}, "t"}, {{"CLOUDNESS", "PARENT_TAG"}, "c"},
        {{"CLOUDNESS", "COUNT"}, "1"},        {{"CLOUDNESS", "1"}, "0;Clear"},
        {{"HUMIDITY", "PARENT_TAG"}, "h"},    {{"PRESSURE", "PARENT_TAG"}, "p"},
        {{"WINDSPEED", "PARENT_TAG"}, "w"},
    };
    ProfileMap json = xml;
    json[{"XML", "FORMAT"}] = "JSON";
    const std::string names[] = {"t", "c", "h", "p", "w"};
    const std::vector<std::string> zeros = {"0 \u00B0C",     "Clear", "0 %",
                                            "0 Torr (mmHg)", "0 m/s", "0"};
    const auto texts = [](const ShownWeather& s) {
        return std::vector<std::string>{s.temperature, s.cloudiness, s.humidity,
                                        s.pressure,    s.windSpeed,  s.trayText};
    };
    const auto found = [](const ShownWeather& s) {
        return std::vector<bool>{s.found.temperature, s.found.cloudiness, s.found.humidity,
                                 s.found.pressure, s.found.windSpeed};
    };
    for (const bool asJson : {false, true}) {
        const ProfileValueReader reader = ReaderOf(asJson ? json : xml);
        // -1: nothing left out.
        for (int left = -1; left < 5; ++left) {
            std::string document;
            for (int n = 0; n < 5; ++n) {
                if (n != left) {
                    document += asJson ? (document.empty() ? "\"" : ",\"") + names[n] + "\":0"
                                       : "<" + names[n] + ">0</" + names[n] + ">";
                }
            }
            document = asJson ? "{" + document + "}" : "<r>" + document + "</r>";
            std::vector<std::string> expectedTexts = zeros;
            std::vector<bool> expectedFound(5, true);
            if (left >= 0) {
                expectedTexts[left] = "\u2014";
                expectedTexts.back() = left == 0 ? "\u2014" : "0";
                expectedFound[left] = false;
            }
            const ShownWeather shown = ShownWeatherTexts(WeatherAnswer(document, reader), reader);
            EXPECT_EQ(texts(shown), expectedTexts) << document;
            EXPECT_EQ(found(shown), expectedFound) << document;
        }
    }
}

// A JSON null is no value; a named attribute missing from its element is none either; a
// cloudiness code the list does not know still shows no words, not the dash.
TEST_F(ShownWeatherTest, NullsMissingAttributesAndUnknownCodes) {
    const ProfileMap json = {{{"XML", "FORMAT"}, "JSON"}, {{"HUMIDITY", "PARENT_TAG"}, "h"}};
    const ProfileValueReader jsonReader = ReaderOf(json);
    EXPECT_EQ(ShownWeatherTexts(WeatherAnswer(R"({"h": null})", jsonReader), jsonReader).humidity,
              "\u2014");

    const ProfileMap xml = {{{"PRESSURE", "PARENT_TAG"}, "p"},
                            {{"PRESSURE", "SUBTAG1"}, "max"},
                            {{"PRESSURE", "SUBTAG2"}, "min"},
                            {{"CLOUDNESS", "PARENT_TAG"}, "c"}};
    const ProfileValueReader xmlReader = ReaderOf(xml);
    const std::string document = R"(<p max="750"/><c>7</c>)";
    const ShownWeather shown = ShownWeatherTexts(WeatherAnswer(document, xmlReader), xmlReader);
    EXPECT_EQ(shown.pressure, "\u2014");
    EXPECT_EQ(shown.cloudiness, "");
    EXPECT_TRUE(shown.found.cloudiness);
}

// Feels-like, wind direction and gusts show only when the profile names them; they convert
// like the temperature and the wind speed, from their own units.
TEST_F(ShownWeatherTest, AddedQuantitiesWhenTheProfileNamesThem) {
    WriteSetting("MEASURE", "TEMPERATURE", "0", SettingsFile);
    WriteSetting("MEASURE", "WINDSPEED", "1", SettingsFile);
    const ProfileMap profile = {
        {{"XML", "FORMAT"}, "JSON"},
        {{"FEELS_LIKE", "PARENT_TAG"}, "apparent"},
        {{"FEELS_LIKE", "MEASURE"}, "1"},
        {{"WIND_DIRECTION", "PARENT_TAG"}, "direction"},
        {{"GUSTS", "PARENT_TAG"}, "gusts"},
        {{"GUSTS", "MEASURE"}, "0"},
        {{"CLOUDNESS", "PARENT_TAG"}, "code"},
        {{"CLOUDNESS", "COUNT"}, "1"},
        {{"CLOUDNESS", "1"}, "61;Light rain;weather-showers"},
        {{"IS_DAY", "PARENT_TAG"}, "is_day"},
    };
    const ProfileValueReader reader = ReaderOf(profile);
    const std::string document =
        R"({"apparent": 14, "direction": 226.5, "gusts": 2.5, "code": 61, "is_day": 0})";
    const ShownWeather shown = ShownWeatherTexts(WeatherAnswer(document, reader), reader);
    EXPECT_EQ(shown.feelsLike, "\u221210 \u00B0C");
    EXPECT_EQ(shown.windDirection, "\u2199 SW");
    EXPECT_EQ(shown.gusts, "9 km/h");
    EXPECT_EQ(shown.cloudiness, "Light rain");
    EXPECT_EQ(shown.icon, "weather-showers");
    EXPECT_EQ(shown.daylight, false);

    const ShownWeather missing = ShownWeatherTexts(WeatherAnswer("{}", reader), reader);
    EXPECT_EQ(missing.feelsLike, "\u2014");
    EXPECT_EQ(missing.gusts, "\u2014");
    EXPECT_FALSE(missing.daylight) << "no flag in the answer: the profile's own picture";

    const ProfileMap plain = {{{"XML", "FORMAT"}, "JSON"}};
    const ShownWeather none =
        ShownWeatherTexts(WeatherAnswer(document, ReaderOf(plain)), ReaderOf(plain));
    EXPECT_FALSE(none.feelsLike);
    EXPECT_FALSE(none.windDirection);
    EXPECT_FALSE(none.gusts);
    EXPECT_FALSE(none.daylight);
}

TEST(WindDirection, ArrowAndCompassPoint) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "\u2191 N"},    {22.4, "\u2191 N"}, {22.6, "\u2197 NE"}, {90, "\u2192 E"},
        {180, "\u2193 S"},  {225, "\u2199 SW"}, {315, "\u2196 NW"},  {359, "\u2191 N"},
        {-45, "\u2196 NW"}, {720, "\u2191 N"}};
    for (const auto& [degrees, text] : cases) {
        EXPECT_EQ(WindDirectionText(degrees), text) << degrees;
    }
}

// A value that is there but is not a number, or that is no finite number in the user's unit,
// shows the dash like a missing one (the tray text too), and is marked as not a number; for a
// pair of attributes one such text is enough. The extraction's own text stays 0 for it.
TEST_F(ShownWeatherTest, ValuesThatAreNoNumbersShowADash) {
    const ProfileMap jsonProfile = {{{"XML", "FORMAT"}, "JSON"},
                                    {{"TEMPERATURE", "PARENT_TAG"}, "t"}};
    const ProfileMap xmlProfile = {{{"TEMPERATURE", "PARENT_TAG"}, "t"},
                                   {{"TEMPERATURE", "SUBTAG1"}, "max"},
                                   {{"TEMPERATURE", "SUBTAG2"}, "min"}};
    struct Case {
        std::string document;
        const char* fahrenheit; // user unit: "1" for degrees Fahrenheit
        std::string shown;      // "" for the dash
    };
    const Case cases[] = {
        {R"({"t":"abc"})", "0", ""},
        {R"({"t":""})", "0", ""},
        {R"({"t":"NaN"})", "0", ""},
        {R"({"t":"inf"})", "0", ""},
        {R"({"t":"-"})", "0", ""},
        {R"({"t":true})", "0", ""},
        {R"({"t":{}})", "0", ""},
        {R"({"t":[1]})", "0", ""},
        {R"({"t":"12 C"})", "0", ""},
        {R"({"t":1e308})", "0", ""},
        {R"({"t":1.7e308})", "1", ""},
        {R"({"t":12})", "0", "12 \u00B0C"},
        {R"({"t":"12,5"})", "0", "12.5 \u00B0C"},
        {R"({"t":-3.5})", "1", "26 \u00B0F"},
        {R"(<t max="4" min="abc"/>)", "0", ""},
        {R"(<t max="" min="2"/>)", "0", ""},
        {R"(<t max="1.7e308" min="1.7e308"/>)", "0", ""},
        {R"(<t max="4" min="2"/>)", "0", "3 \u00B0C"},
    };
    for (const Case& c : cases) {
        WriteSetting("MEASURE", "TEMPERATURE", c.fahrenheit, SettingsFile);
        const ProfileValueReader reader =
            ReaderOf(c.document.front() == '{' ? jsonProfile : xmlProfile);
        const ShownWeather shown = ShownWeatherTexts(WeatherAnswer(c.document, reader), reader);
        const bool number = !c.shown.empty();
        EXPECT_EQ(shown.temperature, number ? c.shown : "\u2014") << c.document;
        EXPECT_EQ(shown.found.temperature, number) << c.document;
        EXPECT_EQ(shown.notNumber.temperature, !number) << c.document;
        if (!number) {
            EXPECT_EQ(shown.trayText, "\u2014") << c.document;
        }
    }
    WriteSetting("MEASURE", "TEMPERATURE", "0", SettingsFile);
    EXPECT_EQ(
        ExtractWeatherValue("TEMPERATURE", R"(<t max="4" min="abc"/>)", true, ReaderOf(xmlProfile)),
        "2");
}
