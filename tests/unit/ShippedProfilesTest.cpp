// The profiles shipped in data/profiles: each one fetches a sample answer written from its
// service's documented format (served on loopback in place of the service's address) and
// shows every quantity right; their generated towns blocks load whole and name the time
// zones' towns.
#include "DownloadTestSupport.h"
#include "FixtureProcess.h"
#include "ForecastClocks.h"
#include "TempAppFolder.h"

#include "extract/ShownForecast.h"
#include "extract/ShownWeather.h"
#include "extract/WeatherValues.h"
#include "net/Download.h"
#include "net/SearchQuery.h"
#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "towns/TimeZoneTown.h"
#include "towns/TownsList.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <vector>

#ifndef BREEZEL_PROFILES_DIR
#error "BREEZEL_PROFILES_DIR must name the data/profiles folder"
#endif

namespace {

// Each shipped profile and the names its service gives the town id's two parameters.
struct ShippedProfile {
    const char* name;
    const char* latitude;
    const char* longitude;
};
const ShippedProfile kShippedProfiles[] = {
    {"MET Norway", "lat", "lon"},
    {"OpenWeatherMap", "lat", "lon"},
    {"Open-Meteo", "latitude", "longitude"},
};

class ShippedProfileTest : public TempAppFolder {
protected:
    static void SetUpTestSuite() {
        ClearProxyEnvironment();
        server_ = new FixtureProcess(
            FixtureProcess::HttpServer({"--root", BREEZEL_FIXTURES_DIR "/profiles"}));
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void TearDown() override {
        SetTownNum("");
        SetCurrentProfile("");
        TempAppFolder::TearDown();
    }

    // Copies the shipped profile into the app folder and makes it the current one.
    void UseShippedProfile(const std::string& name) {
        std::filesystem::create_directories(Folder() / "profiles");
        std::filesystem::copy_file(std::filesystem::path(BREEZEL_PROFILES_DIR) / (name + ".bzp"),
                                   Folder() / "profiles" / (name + ".bzp"));
        SetCurrentProfile(name);
    }

    // The id of a town of the profile's towns block.
    static std::string TownId(const std::string& townName) {
        std::vector<std::string> towns;
        LoadTownsList(towns);
        for (const std::string& entry : towns) {
            if (SplitTownEntry(entry, TownEntryName) == townName) {
                return SplitTownEntry(entry, TownEntryId);
            }
        }
        return {};
    }

    static FixtureProcess* server_;
};

FixtureProcess* ShippedProfileTest::server_ = nullptr;

struct UnitChoice {
    const char* temperature;
    const char* pressure;
    const char* windSpeed;
};

struct ShownValues {
    const char* temperature;
    const char* cloudiness;
    const char* humidity;
    const char* pressure;
    const char* windSpeed;
};

// In the first units: feels-like, wind direction, gusts ("" for a quantity the profile does
// not name) and the condition's icon.
struct AddedValues {
    const char* feelsLike;
    const char* windDirection;
    const char* gusts;
    const char* icon;
};

struct AnswerCase {
    const char* profile;
    const char* sample; // under tests/fixtures/profiles
    const char* query;  // expected query string, with the town's id
    std::vector<std::pair<UnitChoice, ShownValues>> shown;
    AddedValues added;
};

TEST_F(ShippedProfileTest, SampleAnswersShowEveryQuantity) {
    const AnswerCase cases[] = {
        {"MET Norway",
         "met-norway-classic.xml",
         "lat=59.9127&lon=10.7461",
         {
             {{"0", "0", "0"},
              {"-3.4 \u00B0C", "Light snow showers", "87.3", "754 Torr (mmHg)", "7.3 m/s"}},
             {{"1", "3", "3"},
              {"26 \u00B0F", "Light snow showers", "87.3", "1004.7 hPa", "14.2 kn"}},
             {{"0", "2", "1"},
              {"-3.4 \u00B0C", "Light snow showers", "87.3", "29.67 in Hg", "26.28 km/h"}},
         },
         {"", "\u2199 SW", "11.2 m/s", "weather-snow"}},
        {"Open-Meteo",
         "open-meteo-forecast.json",
         "latitude=59.9127&longitude=10.7461&current=temperature_2m,apparent_temperature,"
         "relative_humidity_2m,pressure_msl,wind_speed_10m,wind_direction_10m,wind_gusts_10m,"
         "cloud_cover,weather_code,is_day&hourly=temperature_2m,precipitation,precipitation_"
         "probability,"
         "weather_code&daily=temperature_2m_max,temperature_2m_min,weather_code,precipitation_sum,"
         "precipitation_probability_max&wind_speed_unit=ms&forecast_days=4&timezone=auto",
         {
             {{"0", "0", "0"}, {"-3.4 \u00B0C", "Light snow", "86", "760 Torr (mmHg)", "4.27 m/s"}},
             {{"1", "3", "3"}, {"26 \u00B0F", "Light snow", "86", "1013.2 hPa", "8.3 kn"}},
         },
         {"\u22128.1 \u00B0C", "\u2199 SW", "9.5 m/s", "weather-snow"}},
        {"OpenWeatherMap",
         "openweathermap-current.xml",
         "lat=59.9127&lon=10.7461&mode=xml&units=metric&appid=YOUR_API_KEY",
         {
             {{"0", "0", "0"},
              {"21.57 \u00B0C", "Broken clouds", "64", "762 Torr (mmHg)", "4.12 m/s"}},
             {{"1", "3", "3"}, {"71 \u00B0F", "Broken clouds", "64", "1016 hPa", "8 kn"}},
         },
         {"21.3 \u00B0C", "\u2190 W", "6.71 m/s", "weather-overcast"}},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.profile);
        UseShippedProfile(c.profile);
        SetTownNum(TownId("Oslo, NO"));

        // The service's address gives way to the sample file; the query stays the profile's.
        const std::string query = ReadProfileValue("QUERY", "STRING", "");
        const std::string url =
            server_->BaseUrl() + "/files/" + c.sample + query.substr(query.find('?'));
        const DownloadResult answer = DownloadUrl(false, "", url, false);
        ASSERT_EQ(answer.status, 0);
        const DownloadResult received =
            DownloadUrl(false, "", server_->BaseUrl() + "/last-request", false);
        EXPECT_EQ(received.text, "GET /files/" + std::string(c.sample) + "?" + c.query +
                                     " HTTP/1.0\nBreezel/" BREEZEL_VERSION_TEXT
                                     " (+https://breezel.org)\n");

        for (const auto& [units, values] : c.shown) {
            SCOPED_TRACE(std::string(units.temperature) + units.pressure + units.windSpeed);
            WriteSetting("MEASURE", "TEMPERATURE", units.temperature, SettingsFile);
            WriteSetting("MEASURE", "PRESSURE", units.pressure, SettingsFile);
            WriteSetting("MEASURE", "WINDSPEED", units.windSpeed, SettingsFile);
            EXPECT_EQ(ExtractWeatherValue("TEMPERATURE", answer.text, false), values.temperature);
            EXPECT_EQ(CloudnessText(ExtractWeatherValue("CLOUDNESS", answer.text, false)),
                      values.cloudiness);
            EXPECT_EQ(ExtractWeatherValue("HUMIDITY", answer.text, true), values.humidity);
            EXPECT_EQ(ExtractWeatherValue("PRESSURE", answer.text, false), values.pressure);
            EXPECT_EQ(ExtractWeatherValue("WINDSPEED", answer.text, false), values.windSpeed);
        }
        for (const char* quantity : {"TEMPERATURE", "PRESSURE", "WINDSPEED"}) {
            WriteSetting("MEASURE", quantity, "0", SettingsFile);
        }
        const ShownWeather shown = ShownWeatherTexts(WeatherAnswer(answer.text));
        EXPECT_EQ(shown.feelsLike.value_or(""), c.added.feelsLike);
        EXPECT_EQ(shown.windDirection.value_or(""), c.added.windDirection);
        EXPECT_EQ(shown.gusts.value_or(""), c.added.gusts);
        EXPECT_EQ(shown.icon, c.added.icon);
        SetCurrentProfile("");
    }
}

struct ForecastCase {
    const char* profile;
    const char* sample;        // under tests/fixtures/profiles
    const char* forecastQuery; // the forecast's own query string, or nullptr for none
    std::vector<std::string> celsius;
    std::vector<std::string> fahrenheit;
    // Each day as "date total probability icon", and the next 24 hours' summary.
    std::vector<std::string> pictures;
    const char* nextHours;
};

const ForecastClock kOslo = FixedOffsetClock("2026-12-15T11:30:00Z", 3600);

// Each day as "date high / low condition".
std::vector<std::string> ForecastRows(const std::string& answer) {
    std::vector<std::string> rows;
    for (const ShownForecastDay& day : ShownForecastDays(answer, kOslo)) {
        rows.push_back(std::to_string(day.date.day) + " " + ForecastTemperatures(day) + " " +
                       day.condition);
    }
    return rows;
}

std::vector<std::string> PictureRows(const ShownForecast& forecast) {
    std::vector<std::string> rows;
    for (const ShownForecastDay& day : forecast.days) {
        rows.push_back(std::to_string(day.date.day) + " " + day.precipitation + " " +
                       day.probability + " " + day.icon);
    }
    return rows;
}

// The next three days from each sample answer: from the weather answer itself, or, for
// OpenWeatherMap, from the forecast's own query with the same town id and key placeholder.
TEST_F(ShippedProfileTest, SampleAnswersShowTheComingDays) {
    const ForecastCase cases[] = {
        {"MET Norway",
         "met-norway-classic.xml",
         nullptr,
         {"15 \u22122\u00B0 / \u22124\u00B0 Light snow showers",
          "16 \u22121\u00B0 / \u22128\u00B0 Fair", "17 3\u00B0 / \u22124\u00B0 Rain"},
         {"15 29\u00B0 / 25\u00B0 Light snow showers", "16 30\u00B0 / 17\u00B0 Fair",
          "17 36\u00B0 / 24\u00B0 Rain"},
         // Day 15 has the 1-hour amounts 0.3 + 0.5 + 0.2 (not the 6-hour 1.1 over them);
         // day 16's local hours hold three 6-hour amounts.
         {"15 1 mm  weather-snow", "16 0.6 mm  weather-few-clouds", "17 0.6 mm  weather-showers"},
         "Next 24 hours: \u22128\u00B0 to \u22122\u00B0, 1.2 mm"},
        {"Open-Meteo",
         "open-meteo-forecast.json",
         nullptr,
         {"15 \u22122\u00B0 / \u22127\u00B0 Light snow", "16 0\u00B0 / \u22124\u00B0 Overcast",
          "17 3\u00B0 / \u22121\u00B0 Light rain"},
         {"15 29\u00B0 / 20\u00B0 Light snow", "16 33\u00B0 / 25\u00B0 Overcast",
          "17 38\u00B0 / 31\u00B0 Light rain"},
         // The hourly amounts add up to the service's daily sums.
         {"15 1.7 mm 46 % weather-snow", "16 0.4 mm 28 % weather-overcast",
          "17 2.6 mm 82 % weather-showers"},
         "Next 24 hours: \u22125\u00B0 to 0\u00B0, 2.1 mm"},
        {"OpenWeatherMap",
         "openweathermap-forecast.xml",
         "lat=59.9127&lon=10.7461&mode=xml&units=metric&appid=YOUR_API_KEY",
         {"15 \u22121\u00B0 / \u22125\u00B0 Broken clouds",
          "16 \u22121\u00B0 / \u22126\u00B0 Light snow", "17 2\u00B0 / 1\u00B0 Light rain showers"},
         {"15 31\u00B0 / 23\u00B0 Broken clouds", "16 29\u00B0 / 22\u00B0 Light snow",
          "17 36\u00B0 / 33\u00B0 Light rain showers"},
         {"15 1.2 mm  weather-overcast", "16 0.2 mm  weather-snow",
          "17 \u2014  weather-showers-scattered"},
         "Next 24 hours: \u22126\u00B0 to \u22121\u00B0, 1.4 mm"},
    };
    for (const ForecastCase& c : cases) {
        SCOPED_TRACE(c.profile);
        UseShippedProfile(c.profile);
        SetTownNum(TownId("Oslo, NO"));
        const std::string query = ReadProfileValue(c.forecastQuery ? "FORECAST" : "QUERY",
                                                   c.forecastQuery ? "QUERY" : "STRING", "");
        ASSERT_NE(query.find("@townnum@"), std::string::npos);
        const std::string url =
            server_->BaseUrl() + "/files/" + c.sample + query.substr(query.find('?'));
        const DownloadResult answer = DownloadUrl(false, "", url, false);
        ASSERT_EQ(answer.status, 0);
        if (c.forecastQuery) {
            EXPECT_THAT(DownloadUrl(false, "", server_->BaseUrl() + "/last-request", false).text,
                        testing::StartsWith("GET /files/" + std::string(c.sample) + "?" +
                                            c.forecastQuery + " HTTP/1.0\n"));
        }
        WriteSetting("MEASURE", "TEMPERATURE", "0", SettingsFile);
        EXPECT_EQ(ForecastRows(answer.text), c.celsius);
        const ShownForecast forecast = ReadShownForecast(answer.text, kOslo);
        EXPECT_EQ(PictureRows(forecast), c.pictures);
        ASSERT_TRUE(forecast.nextHours);
        EXPECT_EQ(NextHoursSummary(*forecast.nextHours, false), c.nextHours);
        WriteSetting("MEASURE", "TEMPERATURE", "1", SettingsFile);
        EXPECT_EQ(ForecastRows(answer.text), c.fahrenheit);
        SetCurrentProfile("");
    }
}

// Every town loads, under a unique id that services accept (at most four decimals), with a
// "Town, CC" or "Town, Region, CC" name; the time zones' towns stand in the block.
TEST_F(ShippedProfileTest, TownsBlocksLoadWhole) {
    const std::regex name(R"([^,@]+(, [^,@]+)?, [A-Z]{2})");
    for (const ShippedProfile& profile : kShippedProfiles) {
        SCOPED_TRACE(profile.name);
        const std::string lat = profile.latitude;
        const std::string lon = profile.longitude;
        const std::regex id(lat + R"(=-?\d{1,2}(\.\d{1,4})?&)" + lon + R"(=-?\d{1,3}(\.\d{1,4})?)");
        UseShippedProfile(profile.name);
        std::vector<std::string> towns;
        LoadTownsList(towns);
        EXPECT_EQ(std::to_string(towns.size()), ReadProfileValue("STATIONS", "COUNT", ""));
        EXPECT_GT(towns.size(), 5000u);
        std::set<std::string> ids;
        for (const std::string& entry : towns) {
            const std::string townId = SplitTownEntry(entry, TownEntryId);
            EXPECT_TRUE(std::regex_match(townId, id)) << entry;
            EXPECT_TRUE(std::regex_match(SplitTownEntry(entry, TownEntryName), name)) << entry;
            EXPECT_TRUE(ids.insert(townId).second) << entry;
        }
        EXPECT_EQ(TimeZoneTownEntry("Europe/Berlin"),
                  "Berlin, DE@" + lat + "=52.5244&" + lon + "=13.4105");
        EXPECT_THAT(TimeZoneTownEntry("America/New_York"),
                    testing::StartsWith("New York City, US@"));
        EXPECT_THAT(TimeZoneTownEntry("Asia/Calcutta"), testing::StartsWith("Kolkata, IN@"));
        EXPECT_THAT(TimeZoneTownEntry("Europe/Oslo"), testing::StartsWith("Oslo, NO@"));
        SetCurrentProfile("");
    }
}

// Every shipped profile searches towns by name through Open-Meteo's geocoding service; the
// towns found get ids in the form of the profile's own weather query, coordinates rounded to
// four decimals as in the world block, so that a town found again replaces its stored entry.
TEST_F(ShippedProfileTest, TownSearchGivesTheServicesOwnIds) {
    std::ifstream file(BREEZEL_FIXTURES_DIR "/extract/towns-geocoding.json", std::ios::binary);
    const std::string answer{std::istreambuf_iterator<char>(file), {}};
    struct Case {
        const char* profile;
        const char* lat;
        const char* lon;
    };
    for (const Case& c : {Case{"MET Norway", "lat", "lon"}, Case{"OpenWeatherMap", "lat", "lon"},
                          Case{"Open-Meteo", "latitude", "longitude"}}) {
        SCOPED_TRACE(c.profile);
        UseShippedProfile(c.profile);
        EXPECT_EQ(SearchQuery(ReadProfileValue("STATIONS", "QUERY", ""), "Zürich"),
                  "https://geocoding-api.open-meteo.com/v1/search?name=Z%C3%BCrich&count=20&"
                  "language=en&format=json");
        const std::string lat = c.lat;
        const std::string lon = c.lon;
        EXPECT_EQ(ParseTownsList(answer), "Oslo, Oslo, NO@" + lat + "=59.9127&" + lon +
                                              "=10.7461\n" + "Bergen, Vestland, NO@" + lat +
                                              "=60.393&" + lon + "=5.3242\n" + "London, GB@" + lat +
                                              "=51.5085&" + lon + "=-0.1257\n" +
                                              "Isla de la Juventud, Isla de la Juventud, CU@" +
                                              lat + "=21.7&" + lon + "=-82.8333\n");
        std::vector<std::string> world;
        LoadTownsList(world);
        EXPECT_NE(std::find(world.begin(), world.end(),
                            "London, GB@" + lat + "=51.5085&" + lon + "=-0.1257"),
                  world.end())
            << "the world block holds London under the same id";
        SetCurrentProfile("");
    }
}

} // namespace
