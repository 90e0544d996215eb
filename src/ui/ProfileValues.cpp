// In-memory profile values and the new profile's template.
#include "ui/ProfileValues.h"

#include "storage/TextLines.h"

#include <map>
#include <memory>
#include <utility>

ProfileValueReader ReaderOf(const std::vector<EditedProfileValue>& values) {
    auto table = std::make_shared<std::map<std::pair<std::string, std::string>, std::string>>();
    for (const EditedProfileValue& value : values) {
        table->emplace(std::pair(AsciiLowerCase(value.section), AsciiLowerCase(value.key)),
                       value.value);
    }
    return [table](std::string_view section, std::string_view key, std::string_view def) {
        const auto found = table->find({AsciiLowerCase(section), AsciiLowerCase(key)});
        return found == table->end() ? std::string(def) : found->second;
    };
}

const std::vector<EditedProfileValue>& NewProfileTemplate() {
    static const std::vector<EditedProfileValue> values = {
        {"UPDATES", "UPDATES", "06:00,09:00,12:00,15:00,18:00,21:00"},
        {"QUERY", "STRING", "https://api.example.org/weather?town=@townnum@"},
        {"XML", "FORMAT", "JSON"},
        {"XML", "PARENT_TAG", "current"},
        {"TEMPERATURE", "PARENT_TAG", "temperature"},
        {"TEMPERATURE", "MEASURE", "0"},
        {"CLOUDNESS", "PARENT_TAG", "weather_code"},
        {"CLOUDNESS", "COUNT", "4"},
        {"CLOUDNESS", "1", "0;Clear sky;weather-clear"},
        {"CLOUDNESS", "2", "1;Mainly clear;weather-few-clouds"},
        {"CLOUDNESS", "3", "2;Partly cloudy;weather-few-clouds"},
        {"CLOUDNESS", "4", "3;Overcast;weather-overcast"},
        {"HUMIDITY", "PARENT_TAG", "relative_humidity"},
        {"PRESSURE", "PARENT_TAG", "pressure"},
        {"PRESSURE", "MEASURE", "3"},
        {"WINDSPEED", "PARENT_TAG", "wind_speed"},
        {"WINDSPEED", "MEASURE", "0"},
        {"STATIONS", "MEASURE", "0"},
    };
    return values;
}
