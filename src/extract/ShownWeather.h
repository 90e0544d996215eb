// The texts the info window shows for a weather answer, one per quantity, and the tray text.
#pragma once

#include "extract/WeatherAnswer.h"
#include "storage/ProfileFile.h"

#include <string>
#include <string_view>

// Shown in place of a quantity whose value is not in the answer at all, or is not a number.
inline constexpr std::string_view kMissingValue = "\u2014";

struct ShownWeather {
    // Numbers shown with the typographic minus sign U+2212.
    std::string temperature; // converted, with the unit name
    std::string cloudiness;  // the words of the cloudiness list, in the user's language
    std::string humidity;    // the bare number and " %"
    std::string pressure;    // converted, with the unit name
    std::string windSpeed;   // converted, with the unit name
    std::string trayText;    // the converted temperature without the unit name
    // Which quantities stand in the answer as numbers; each other one reads kMissingValue
    // above (the tray text too when the temperature is not found).
    struct Found {
        bool temperature = false;
        bool cloudiness = false;
        bool humidity = false;
        bool pressure = false;
        bool windSpeed = false;
    } found;
    // Which quantities stand in the answer but are not numbers (a text the number reading
    // rejects, or a value that is not finite); these are not found either.
    Found notNumber;
};

// Each quantity of `answer` as the info window shows it, read the way `profile` describes
// (the current profile file unless given).
ShownWeather ShownWeatherTexts(const WeatherAnswer& answer,
                               const ProfileValueReader& profile = ReadProfileValue);
