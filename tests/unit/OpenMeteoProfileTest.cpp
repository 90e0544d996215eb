// The shipped Open-Meteo profile against sample answers written from the service's
// documentation: a geocoding answer as its towns list, the forecast query the town's id makes,
// and the current weather served by the loopback fixture server.
#include "extract/ShownWeather.h"
#include "net/Download.h"
#include "towns/TownsList.h"

#include "DownloadTestSupport.h"
#include "FixtureProcess.h"
#include "ProfileFixture.h"

#include "storage/Global.h"
#include "storage/ProfileFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

constexpr std::string_view kServiceBase = "https://api.open-meteo.com/v1/forecast";

class OpenMeteoProfileTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        ClearProxyEnvironment();
        std::filesystem::copy_file(BREEZEL_FIXTURES_DIR "/../../data/profiles/Open-Meteo.bzp",
                                   Folder() / "profiles" / "Open-Meteo.bzp");
        SetCurrentProfile("Open-Meteo");
    }
    void TearDown() override {
        SetTownNum("");
        ProfileFixture::TearDown();
    }

    // The profile's weather query with the service's address replaced by `target`.
    static std::string QueryServedBy(const std::string& target) {
        std::string query = ReadProfileValue("QUERY", "STRING", "");
        EXPECT_EQ(query.rfind(kServiceBase, 0), 0u) << query;
        return query.replace(0, kServiceBase.size(), target);
    }
};

TEST_F(OpenMeteoProfileTest, TownFromTheGeocodingAnswerMakesTheForecastQuery) {
    const std::string entries = ParseTownsList(SampleDocument("towns-geocoding.json"));
    const std::string first = entries.substr(0, entries.find('\n'));
    EXPECT_EQ(first, "Oslo, Oslo, NO@latitude=59.91273&longitude=10.74609");
    SetTownNum(SplitTownEntry(first, TownEntryId));

    FixtureProcess server = FixtureProcess::HttpServer();
    const DownloadResult echoed =
        DownloadUrl(false, "", QueryServedBy(server.BaseUrl() + "/echo"), false);
    ASSERT_EQ(echoed.status, 0);
    EXPECT_TRUE(echoed.text.starts_with(
        "GET /echo?latitude=59.91273&longitude=10.74609&current=temperature_2m,"
        "relative_humidity_2m,pressure_msl,wind_speed_10m,cloud_cover,weather_code"
        "&wind_speed_unit=ms HTTP/"))
        << echoed.text;
}

TEST_F(OpenMeteoProfileTest, CurrentWeatherFromTheServedAnswer) {
    FixtureProcess server = FixtureProcess::HttpServer({"--root", BREEZEL_FIXTURES_DIR "/extract"});
    const DownloadResult answer = DownloadUrl(
        false, "", QueryServedBy(server.BaseUrl() + "/files/open-meteo-forecast.json"), false);
    ASSERT_EQ(answer.status, 0);

    ShownWeather shown = ShownWeatherTexts(answer.text);
    EXPECT_EQ(shown.temperature, "-3.4 \u00B0C");
    EXPECT_EQ(shown.cloudiness, "Light snow");
    EXPECT_EQ(shown.humidity, "86 %");
    EXPECT_EQ(shown.pressure, "760 Torr (mmHg)");
    EXPECT_EQ(shown.windSpeed, "4.27 m/s");

    WriteSetting("MEASURE", "TEMPERATURE", "1", SettingsFile);
    WriteSetting("MEASURE", "PRESSURE", "3", SettingsFile);
    WriteSetting("MEASURE", "WINDSPEED", "1", SettingsFile);
    shown = ShownWeatherTexts(answer.text);
    EXPECT_EQ(shown.pressure, "1013.2 hPa");
    EXPECT_EQ(shown.temperature, "26 \u00B0F");
    EXPECT_EQ(shown.windSpeed, "15.37 km/h");
}

} // namespace
