// The info window's texts of the five quantities.
#include "extract/ShownWeather.h"

#include "extract/WeatherValues.h"
#include "storage/Utf8Text.h"

ShownWeather ShownWeatherTexts(const WeatherAnswer& answer, const ProfileValueReader& profile) {
    ShownWeather shown;
    // The reading's text, passed through `show`, or the missing mark.
    const auto read = [&](std::string_view quantity, bool noUnit, bool& found, auto show) {
        WeatherReading reading = ReadWeatherValue(quantity, answer, noUnit, profile);
        found = reading.found;
        return found ? show(std::move(reading.text)) : std::string(kMissingValue);
    };
    const auto asRead = [](std::string text) {
        return text;
    };
    shown.temperature = read("TEMPERATURE", false, shown.found.temperature, asRead);
    shown.cloudiness = read("CLOUDNESS", false, shown.found.cloudiness, [&](std::string code) {
        return CutText(CloudnessText(code, profile), kShortTextLimit);
    });
    shown.humidity = read("HUMIDITY", true, shown.found.humidity,
                          [](std::string number) { return number + " %"; });
    shown.pressure = read("PRESSURE", false, shown.found.pressure, asRead);
    shown.windSpeed = read("WINDSPEED", false, shown.found.windSpeed, asRead);
    shown.trayText = read("TEMPERATURE", true, shown.found.temperature, asRead);
    return shown;
}
