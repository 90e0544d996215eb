// What the profile editor's Try shows for each quantity: the value as the service gives it
// and, where the profile's unit is not the user's, the value as the info window shows it
// ("1013.2 hPa → 760 Torr (mmHg)"), so that the two never look contradictory.
#pragma once

#include "extract/WeatherAnswer.h"
#include "storage/ProfileFile.h"

#include <string>
#include <string_view>

struct TriedValue {
    std::string text;
    bool found = false;     // the value stands in the answer as a number; else text is empty
    bool notNumber = false; // it stands in the answer but is not a number
};

// The value of the quantity that the profile section `quantity` names (TEMPERATURE,
// CLOUDNESS with the words the cloudiness values give for the code, HUMIDITY, PRESSURE,
// WINDSPEED, FEELS_LIKE, WIND_DIRECTION with its compass point, GUSTS, IS_DAY).
TriedValue TryValue(std::string_view quantity, const WeatherAnswer& answer,
                    const ProfileValueReader& profile);
