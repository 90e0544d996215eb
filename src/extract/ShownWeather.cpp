// The info window's texts of the five quantities.
#include "extract/ShownWeather.h"

#include "extract/NumberText.h"
#include "extract/WeatherValues.h"
#include "storage/Utf8Text.h"
#include "storage/WeatherWords.h"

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
    const auto signed_ = [](std::string text) {
        return WithMinusSign(std::move(text));
    };
    using Found = ShownWeather::Found;
    shown.temperature = read("TEMPERATURE", false, &Found::temperature, signed_);
    shown.cloudiness = read("CLOUDNESS", false, &Found::cloudiness, [&](std::string code) {
        return CutText(LocalWeatherWords(CloudnessText(code, profile)), kShortTextLimit);
    });
    shown.humidity = read("HUMIDITY", true, &Found::humidity,
                          [](std::string number) { return WithMinusSign(number + " %"); });
    shown.pressure = read("PRESSURE", false, &Found::pressure, signed_);
    shown.windSpeed = read("WINDSPEED", false, &Found::windSpeed, signed_);
    // The tray picture draws its own minus sign from the plain number.
    shown.trayText = read("TEMPERATURE", true, &Found::temperature, asRead);
    return shown;
}
