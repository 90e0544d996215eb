// The texts the info window shows for a weather document, one per quantity.
#pragma once

#include "storage/ProfileFile.h"

#include <string>
#include <string_view>

struct ShownWeather {
    std::string temperature; // converted, with the unit name
    std::string cloudiness;  // the words of the cloudiness list
    std::string humidity;    // the bare number and " %"
    std::string pressure;    // converted, with the unit name
    std::string windSpeed;   // converted, with the unit name
};

// Each quantity of `document` as the info window shows it, read the way `profile` describes
// (the current profile file unless given).
ShownWeather ShownWeatherTexts(std::string_view document,
                               const ProfileValueReader& profile = ReadProfileValue);
