// The info window's texts, read through the current profile file or through values the
// caller holds (the profile editor's unsaved fields).
#include "extract/ShownWeather.h"

#include "ProfileFixture.h"
#include "ProfileMapReader.h"
#include "WeatherProfileValues.h"

#include "storage/Global.h"
#include "storage/ProfileFile.h"

#include <gtest/gtest.h>

namespace {

class ShownWeatherTest : public ProfileFixture {};

TEST_F(ShownWeatherTest, TextsOfTheCurrentProfile) {
    DescribeSampleAnswer();
    WriteCloudinessList({"3;Cloudy"});
    const std::string document = SampleDocument("weather-answer.xml");
    const ShownWeather shown = ShownWeatherTexts(WeatherAnswer(document));
    EXPECT_EQ(shown.temperature, "-2.25 \u00B0C");
    EXPECT_EQ(shown.cloudiness, "Cloudy");
    EXPECT_EQ(shown.humidity, "87 %");
    EXPECT_EQ(shown.pressure, "746.5 Torr (mmHg)");
    EXPECT_EQ(shown.windSpeed, "4.5 m/s");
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
    EXPECT_EQ(shown.temperature, "-18 \u00B0C"); // -1 °F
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
