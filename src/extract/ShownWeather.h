// The texts the info window shows for a weather answer, one per quantity, and the tray text.
#pragma once

#include "extract/WeatherAnswer.h"
#include "storage/ProfileFile.h"

#include <optional>
#include <string>
#include <string_view>

// Shown in place of a quantity whose value is not in the answer at all, or is not a number.
inline constexpr std::string_view kMissingValue = "\u2014";

struct ShownWeather {
    // Numbers shown with the typographic minus sign U+2212.
    std::string temperature; // converted, with the unit name
    std::string cloudiness;  // the words of the cloudiness list, in the user's language
    std::string icon;        // the cloudiness entry's icon name; empty when it names none
    // Whether it is day at the place, when the profile names the service's day flag ([IS_DAY], a
    // number that is 0 at night) and the answer gives it; a night picture is then used.
    std::optional<bool> daylight;
    std::string humidity;  // the bare number and " %"
    std::string pressure;  // converted, with the unit name
    std::string windSpeed; // converted, with the unit name
    std::string trayText;  // the converted temperature without the unit name
    // The quantities a profile may add, each only when it names the quantity's element; like
    // the others they read kMissingValue when it is not in the answer as a number.
    std::optional<std::string> feelsLike;     // converted like the temperature, with its unit
    std::optional<std::string> windDirection; // an arrow and a compass point: "↙ SW"
    std::optional<std::string> gusts;         // converted like the wind speed, with its unit
    // Which quantities stand in the answer as numbers; each other one reads kMissingValue
    // above (the tray text too when the temperature is not found).
    struct Found {
        bool temperature = false;
        bool cloudiness = false;
        bool humidity = false;
        bool pressure = false;
        bool windSpeed = false;
        bool feelsLike = false;
        bool windDirection = false;
        bool gusts = false;
    } found;
    // Which quantities stand in the answer but are not numbers (a text the number reading
    // rejects, or a value that is not finite); these are not found either.
    Found notNumber;
};

// Each quantity of `answer` as the info window shows it, read the way `profile` describes
// (the current profile file unless given).
ShownWeather ShownWeatherTexts(const WeatherAnswer& answer,
                               const ProfileValueReader& profile = ReadProfileValue);

// Degrees of a wind direction as an arrow pointing to the nearest of the eight compass points
// and that point's name (CompassPointsText): 225 gives "↙ SW".
std::string WindDirectionText(double degrees);
