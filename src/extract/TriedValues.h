// What the profile editor's Try shows for each quantity: the value as the service gives it
// and, where the profile's unit is not the user's, the value as the info window shows it
// ("1013.2 hPa → 760 Torr (mmHg)"), so that the two never look contradictory.
#pragma once

#include "extract/WeatherAnswer.h"
#include "storage/ProfileFile.h"

#include <string>

struct TriedValue {
    std::string text;
    bool found = false;     // the value stands in the answer as a number; else text is empty
    bool notNumber = false; // it stands in the answer but is not a number
};

struct TriedValues {
    TriedValue temperature;
    TriedValue cloudiness; // the code, and the words the cloudiness values give for it
    TriedValue humidity;
    TriedValue pressure;
    TriedValue windSpeed;
};

TriedValues TryValues(const WeatherAnswer& answer, const ProfileValueReader& profile);
