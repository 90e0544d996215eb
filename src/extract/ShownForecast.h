// The forecast rows the info window and the tooltip show for an answer.
#pragma once

#include "extract/ForecastTime.h"
#include "storage/ProfileFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ShownForecastDay {
    CivilDate date;
    std::optional<int> high; // in the user's temperature unit, whole degrees
    std::optional<int> low;
    std::string condition; // the cloudiness list's words for the day's code; empty when none
};

// The profile's forecast days in `answer` (the weather answer, or the forecast query's own
// answer when the profile has one); none for a profile without a forecast.
std::vector<ShownForecastDay>
ShownForecastDays(std::string_view answer, const ForecastClock& clock,
                  const ProfileValueReader& profile = ReadProfileValue);

// One day's temperatures as a row shows them: "−2° / −6°", "—" for a missing one.
std::string ForecastTemperatures(const ShownForecastDay& day);
