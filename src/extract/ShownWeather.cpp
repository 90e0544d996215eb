// The info window's texts of the five quantities.
#include "extract/ShownWeather.h"

#include "extract/NumberText.h"
#include "extract/WeatherValues.h"
#include "storage/Utf8Text.h"
#include "storage/WeatherWords.h"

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
    const auto signed_ = [](std::string text) {
        return WithMinusSign(std::move(text));
    };
    shown.temperature = read("TEMPERATURE", false, shown.found.temperature, signed_);
    shown.cloudiness = read("CLOUDNESS", false, shown.found.cloudiness, [&](std::string code) {
        return CutText(LocalWeatherWords(CloudnessText(code, profile)), kShortTextLimit);
    });
    shown.humidity = read("HUMIDITY", true, shown.found.humidity,
                          [](std::string number) { return WithMinusSign(number + " %"); });
    shown.pressure = read("PRESSURE", false, shown.found.pressure, signed_);
    shown.windSpeed = read("WINDSPEED", false, shown.found.windSpeed, signed_);
    // The tray picture draws its own minus sign from the plain number.
    shown.trayText = read("TEMPERATURE", true, shown.found.temperature, asRead);
    return shown;
}
