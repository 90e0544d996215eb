// The info window's texts of the five quantities.
#include "extract/ShownWeather.h"

#include "extract/WeatherValues.h"
#include "storage/Utf8Text.h"

ShownWeather ShownWeatherTexts(const WeatherAnswer& answer, const ProfileValueReader& profile) {
    ShownWeather shown;
    // The reading's text, passed through `show`, or the missing mark; `flag` picks the
    // quantity's entry in found and notNumber.
    const auto read = [&](std::string_view quantity, bool noUnit, bool ShownWeather::Found::*flag,
                          auto show) {
        WeatherReading reading = ReadWeatherValue(quantity, answer, noUnit, profile);
        shown.found.*flag = reading.number;
        shown.notNumber.*flag = reading.found && !reading.number;
        return reading.number ? show(std::move(reading.text)) : std::string(kMissingValue);
    };
    const auto asRead = [](std::string text) {
        return text;
    };
    using Found = ShownWeather::Found;
    shown.temperature = read("TEMPERATURE", false, &Found::temperature, asRead);
    shown.cloudiness = read("CLOUDNESS", false, &Found::cloudiness, [&](std::string code) {
        return CutText(CloudnessText(code, profile), kShortTextLimit);
    });
    shown.humidity =
        read("HUMIDITY", true, &Found::humidity, [](std::string number) { return number + " %"; });
    shown.pressure = read("PRESSURE", false, &Found::pressure, asRead);
    shown.windSpeed = read("WINDSPEED", false, &Found::windSpeed, asRead);
    shown.trayText = read("TEMPERATURE", true, &Found::temperature, asRead);
    return shown;
}
