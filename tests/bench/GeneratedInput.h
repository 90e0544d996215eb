// Generated inputs of the benchmarks: towns lists of any length in the XML, text and JSON
// forms, a JSON weather answer of about 10 KB, and weather profiles in a temporary app folder.
#pragma once

#include "WeatherProfileValues.h"

#include "storage/Global.h"
#include "storage/ProfileFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The same towns in both forms: names of varied length, ids of five digits; every third
// text-form item carries no "@", so its id is taken from its digits.
inline std::string GeneratedTownName(int index) {
    static const char* const kStems[] = {"Oslo", "Nizhny Novgorod", "St. Petersburg",
                                         "Kiev", "Bergen",          "Rostov-on-Don"};
    return std::string(kStems[index % 6]).append(" ").append(std::to_string(index / 6));
}

inline std::string GeneratedTownId(int index) {
    return std::to_string(10000 + index * 7 % 90000);
}

inline std::string TextFormTownsList(int towns) {
    std::string list = "[";
    for (int i = 0; i < towns; ++i) {
        list.append("\"").append(GeneratedTownName(i));
        list.append(i % 3 == 0 ? " " : "@").append(GeneratedTownId(i)).append("\"");
        list.append(i + 1 < towns ? ",\n" : "]\n");
    }
    return list;
}

inline std::string XmlFormTownsList(int towns) {
    std::string list = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<towns>\n";
    for (int i = 0; i < towns; ++i) {
        list.append("  <town><name>").append(GeneratedTownName(i)).append("</name><id>");
        list.append(GeneratedTownId(i)).append("</id></town>\n");
    }
    return list.append("</towns>\n");
}

// A geocoding answer with the same towns: about 110 bytes a town, so 10 000 towns make 1 MB.
inline std::string JsonFormTownsList(int towns) {
    std::string list = "{\"results\":[\n";
    for (int i = 0; i < towns; ++i) {
        const std::string id = GeneratedTownId(i);
        list.append("{\"id\":").append(id).append(",\"name\":\"").append(GeneratedTownName(i));
        list.append("\",\"latitude\":").append(std::to_string(i % 90)).append(".").append(id);
        list.append(",\"longitude\":-").append(std::to_string(i % 180)).append(".5");
        list.append(",\"country_code\":\"NO\",\"timezone\":\"Europe/Oslo\"}");
        list.append(i + 1 < towns ? ",\n" : "\n");
    }
    return list.append("],\"generationtime_ms\":0.5}\n");
}

// A forecast answer with the current values and a week of hourly temperatures and codes.
inline std::string JsonWeatherAnswer() {
    std::string answer =
        R"({"latitude":59.9,"longitude":10.75,"generationtime_ms":0.05,"utc_offset_seconds":0,)"
        R"("timezone":"GMT","timezone_abbreviation":"GMT","elevation":23.0,)"
        R"("current_units":{"time":"iso8601","interval":"seconds","temperature_2m":"°C",)"
        R"("relative_humidity_2m":"%","pressure_msl":"hPa","wind_speed_10m":"m/s",)"
        R"("cloud_cover":"%","weather_code":"wmo code"},)"
        R"("current":{"time":"2026-12-15T12:00","interval":900,"temperature_2m":-2.4,)"
        R"("relative_humidity_2m":87,"pressure_msl":1012.6,"wind_speed_10m":4.5,)"
        R"("cloud_cover":100,"weather_code":3},)"
        R"("hourly_units":{"time":"iso8601","temperature_2m":"°C","weather_code":"wmo code"},)"
        R"("hourly":{"time":[)";
    constexpr int kHours = 7 * 24;
    for (int h = 0; h < kHours; ++h) {
        answer.append(h ? "," : "").append("\"2026-12-").append(std::to_string(15 + h / 24));
        answer.append("T").append(h % 24 < 10 ? "0" : "").append(std::to_string(h % 24));
        answer.append(":00\"");
    }
    answer.append("],\"temperature_2m\":[");
    for (int h = 0; h < kHours; ++h) {
        answer.append(h ? "," : "").append("-").append(std::to_string(h % 9)).append(".4");
    }
    answer.append("],\"weather_code\":[");
    for (int h = 0; h < kHours; ++h) {
        answer.append(h ? "," : "").append(std::to_string(h % 4));
    }
    return answer.append("]}}\n");
}

// Where the quantities stand in JsonWeatherAnswer().
inline void DescribeJsonAnswer() {
    WriteProfileValue("XML", "FORMAT", "JSON");
    WriteProfileValue("XML", "PARENT_TAG", "current");
    DescribeQuantity("TEMPERATURE", "temperature_2m");
    DescribeQuantity("CLOUDNESS", "weather_code");
    DescribeQuantity("HUMIDITY", "relative_humidity_2m");
    DescribeQuantity("PRESSURE", "pressure_msl");
    DescribeQuantity("WINDSPEED", "wind_speed_10m");
    WriteProfileValue("STATIONS", "LIST_TAG", "results");
    WriteProfileValue("STATIONS", "NAME_TAG", "{name}, {country_code}");
    WriteProfileValue("STATIONS", "ID_TAG", "latitude={latitude}&longitude={longitude}");
}

// A temporary app folder with two profiles, "Bench" for the XML sample answer and the text and
// XML towns lists and "BenchJson" for the JSON ones; removed at the end of the run.
class BenchProfile {
public:
    BenchProfile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "breezel-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder_ = pattern;
        std::filesystem::create_directories(folder_ / "profiles");
        SetAppFolder(folder_);
        SetCurrentProfile("BenchJson");
        DescribeJsonAnswer();
        WriteProfileValue("STATIONS", "MEASURE", "2");
        WriteCloudinessList({"0;Clear", "1;Few clouds", "2;Partly cloudy", "3;Cloudy"});
        SetCurrentProfile("Bench");
        std::ofstream(folder_ / "profiles" / "Bench.bzp") << "marker1\r\nmarker2\r\n";
        WriteProfileValue("STATIONS", "NAME_TAG", "name");
        WriteProfileValue("STATIONS", "ID_TAG", "id");
        DescribeSampleAnswer();
        WriteCloudinessList({"0;Clear", "1;Few clouds", "2;Partly cloudy", "3;Cloudy"});
        WriteSetting("MEASURE", "TEMPERATURE", "1", SettingsFile);
        WriteSetting("MEASURE", "WINDSPEED", "1", SettingsFile);
    }
    ~BenchProfile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    BenchProfile(const BenchProfile&) = delete;
    BenchProfile& operator=(const BenchProfile&) = delete;

    // "BenchJson" or "Bench" as the current profile.
    static void UseJsonProfile(bool json) { SetCurrentProfile(json ? "BenchJson" : "Bench"); }
    // Profile "Bench" reading its towns lists in form 0 or 1, or "BenchJson" for form 2.
    static void UseTownsListForm(int form) {
        UseJsonProfile(form == 2);
        if (form != 2) {
            WriteProfileValue("STATIONS", "MEASURE", std::to_string(form));
        }
    }

    // Stores that many generated towns in the profile's towns block.
    static void StoreTowns(int towns) {
        std::vector<std::string> list;
        for (int i = 0; i < towns; ++i) {
            list.push_back(GeneratedTownName(i) + "@" + GeneratedTownId(i));
        }
        SaveTownsList(list);
    }

    // Copies a shipped profile into the folder and makes it the current one.
    static void UseShippedProfile(const std::string& name) {
        const auto folder = std::filesystem::path(ProfileFilePath()).parent_path();
        std::filesystem::copy_file(std::filesystem::path(BREEZEL_PROFILES_DIR) / (name + ".bzp"),
                                   folder / (name + ".bzp"),
                                   std::filesystem::copy_options::overwrite_existing);
        SetCurrentProfile(name);
    }

private:
    std::filesystem::path folder_;
};

// The one app folder of the whole run, made at first use.
inline BenchProfile& Profile() {
    static BenchProfile profile;
    return profile;
}
