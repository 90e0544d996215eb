// Try's texts: a quantity read once, shown in the service's unit and in the user's.
#include "extract/TriedValues.h"

#include "extract/ConvertsUnit.h"
#include "extract/WeatherValues.h"
#include "storage/Utf8Text.h"

#include <string_view>

namespace {

constexpr std::string_view kArrow = " \u2192 ";

TriedValue Converted(std::string_view quantity, const WeatherAnswer& answer,
                     const ProfileValueReader& profile) {
    const WeatherReading reading = ReadWeatherValue(quantity, answer, false, profile);
    if (!reading.number) {
        return {{}, false, reading.found};
    }
    if (InUserUnit(quantity, profile)) {
        return {reading.text, true};
    }
    return {ProfileUnitText(quantity, reading.value, profile) + std::string(kArrow) + reading.text,
            true};
}

} // namespace

TriedValues TryValues(const WeatherAnswer& answer, const ProfileValueReader& profile) {
    TriedValues tried;
    tried.temperature = Converted("TEMPERATURE", answer, profile);
    tried.pressure = Converted("PRESSURE", answer, profile);
    tried.windSpeed = Converted("WINDSPEED", answer, profile);
    const WeatherReading humidity = ReadWeatherValue("HUMIDITY", answer, true, profile);
    tried.humidity = humidity.number ? TriedValue{humidity.text + " %", true}
                                     : TriedValue{{}, false, humidity.found};
    const WeatherReading code = ReadWeatherValue("CLOUDNESS", answer, false, profile);
    // The code alone when no cloudiness value names it: the info window then shows nothing.
    const std::string words =
        code.number ? CutText(CloudnessText(code.text, profile), kShortTextLimit) : std::string();
    tried.cloudiness = !code.number    ? TriedValue{{}, false, code.found}
                       : words.empty() ? TriedValue{code.text, true}
                                       : TriedValue{code.text + std::string(kArrow) + words, true};
    return tried;
}
