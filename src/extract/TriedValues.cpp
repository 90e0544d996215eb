// Try's texts: a quantity read once, shown in the service's unit and in the user's.
#include "extract/TriedValues.h"

#include "extract/ConvertsUnit.h"
#include "extract/ShownWeather.h"
#include "extract/WeatherValues.h"
#include "storage/Utf8Text.h"

#include <string_view>

namespace {

constexpr std::string_view kArrow = " \u2192 ";

// Both texts come from one reading: its text is already in the user's unit, while its value is
// still in the profile's unit and is formatted separately.
TriedValue Converted(std::string_view quantity, const WeatherAnswer& answer,
                     const ProfileValueReader& profile) {
    const WeatherReading reading = ReadWeatherValue(quantity, answer, false, profile);
    if (!reading.number) {
        // With `number` false, `found` alone tells a value that is no number from one that is
        // absent.
        return {{}, false, reading.found};
    }
    if (InUserUnit(quantity, profile)) {
        return {reading.text, true};
    }
    return {ProfileUnitText(quantity, reading.value, profile) + std::string(kArrow) + reading.text,
            true};
}

} // namespace

TriedValue TryValue(std::string_view quantity, const WeatherAnswer& answer,
                    const ProfileValueReader& profile) {
    // These quantities have no second unit to show; any other name goes through Converted.
    const bool plain = quantity == "HUMIDITY" || quantity == "WIND_DIRECTION" ||
                       quantity == "IS_DAY" || quantity == "CLOUDNESS";
    if (!plain) {
        return Converted(quantity, answer, profile);
    }
    // The noUnit choices match those of ShownWeatherTexts, so the cloudiness code is looked up
    // here in the same form as there.
    const WeatherReading reading =
        ReadWeatherValue(quantity, answer, quantity != "CLOUDNESS", profile);
    if (!reading.number) {
        return {{}, false, reading.found};
    }
    if (quantity == "HUMIDITY") {
        return {reading.text + " %", true};
    }
    if (quantity == "WIND_DIRECTION") {
        // A reading of 225 gives "225° → ↙ SW"; the direction is worked out from the number, not
        // from its formatted text.
        return {reading.text + "\u00B0" + std::string(kArrow) + WindDirectionText(reading.value),
                true};
    }
    if (quantity == "IS_DAY") {
        return {reading.text, true};
    }
    // The code alone when no cloudiness value names it: the info window then shows nothing.
    const std::string words = CutText(CloudnessText(reading.text, profile), kShortTextLimit);
    return {words.empty() ? reading.text : reading.text + std::string(kArrow) + words, true};
}
