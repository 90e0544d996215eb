// The info window's texts of the five quantities.
#include "extract/ShownWeather.h"

#include "extract/WeatherValues.h"
#include "storage/Utf8Text.h"

ShownWeather ShownWeatherTexts(std::string_view document, const ProfileValueReader& profile) {
    const auto shown = [&](std::string_view quantity, bool noUnit) {
        return ExtractWeatherValue(quantity, document, noUnit, profile);
    };
    return {
        .temperature = shown("TEMPERATURE", false),
        .cloudiness = CutText(CloudnessText(shown("CLOUDNESS", false), profile), kShortTextLimit),
        .humidity = shown("HUMIDITY", true) + " %",
        .pressure = shown("PRESSURE", false),
        .windSpeed = shown("WINDSPEED", false),
    };
}
