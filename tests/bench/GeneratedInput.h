// Generated inputs of the benchmarks: towns lists of any length in both forms, and a weather
// profile in a temporary app folder.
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

// A temporary app folder whose current profile "Bench" reads both towns-list forms and the
// sample weather answer; removed at the end of the run.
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

    static void UseTownsListForm(int form) {
        WriteProfileValue("STATIONS", "MEASURE", std::to_string(form));
    }

    // Stores that many generated towns in the profile's towns block.
    static void StoreTowns(int towns) {
        std::vector<std::string> list;
        for (int i = 0; i < towns; ++i) {
            list.push_back(GeneratedTownName(i) + "@" + GeneratedTownId(i));
        }
        SaveTownsList(list);
    }

private:
    std::filesystem::path folder_;
};
