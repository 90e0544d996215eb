// The texts the info window shows for a weather answer, one per quantity, and the tray text.
#pragma once

#include "extract/WeatherAnswer.h"
#include "storage/ProfileFile.h"

#include <optional>
#include <string>
#include <string_view>

// Shown in place of a quantity whose value is not in the answer at all.
inline constexpr std::string_view kMissingValue = "\u2014";

struct ShownWeather {
    std::string temperature; // converted, with the unit name
    std::string cloudiness;  // the words of the cloudiness list
    std::string icon;        // the cloudiness entry's icon name; empty when it names none
    std::string humidity;    // the bare number and " %"
    std::string pressure;    // converted, with the unit name
    std::string windSpeed;   // converted, with the unit name
    std::string trayText;    // the converted temperature without the unit name
    // The quantities a profile may add, each only when it names the quantity's element; like
    // the others they read kMissingValue when it is not in the answer.
    std::optional<std::string> feelsLike;     // converted like the temperature, with its unit
    std::optional<std::string> windDirection; // an arrow and a compass point: "↙ SW"
    std::optional<std::string> gusts;         // converted like the wind speed, with its unit
    // Which quantities stand in the answer; each missing one reads kMissingValue above (the
    // tray text too when the temperature is missing).
    struct Found {
        bool temperature = false;
        bool cloudiness = false;
        bool humidity = false;
        bool pressure = false;
        bool windSpeed = false;
    } found;
};

// Each quantity of `answer` as the info window shows it, read the way `profile` describes
// (the current profile file unless given).
ShownWeather ShownWeatherTexts(const WeatherAnswer& answer,
                               const ProfileValueReader& profile = ReadProfileValue);

// Degrees of a wind direction as an arrow pointing to the nearest of the eight compass points
// and that point's name (CompassPointsText): 225 gives "↙ SW".
std::string WindDirectionText(double degrees);
