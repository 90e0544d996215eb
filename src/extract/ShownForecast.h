// The forecast rows the info window and the tooltip show for an answer.
#pragma once

#include "extract/ForecastTime.h"
#include "extract/NextHours.h"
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
    std::string icon{};    // the cloudiness entry's icon name; empty when it names none
    // The day's total ("3.1 mm"; "—" when the answer gives no amount for the day) and highest
    // probability ("70 %"); empty when the profile names no amounts or probabilities.
    std::string precipitation{};
    std::string probability{};
};

struct ShownForecast {
    std::vector<ShownForecastDay> days;
    std::optional<NextHours> nextHours; // when the periods are short enough for the chart
    bool inchesShown{false};            // amounts in inches (the user shows °F), else mm
};

// The profile's forecast in `answer` (the weather answer, or the forecast query's own answer
// when the profile has one); nothing for a profile without a forecast.
ShownForecast ReadShownForecast(std::string_view answer, const ForecastClock& clock,
                                const ProfileValueReader& profile = ReadProfileValue);
// Its days alone.
std::vector<ShownForecastDay>
ShownForecastDays(std::string_view answer, const ForecastClock& clock,
                  const ProfileValueReader& profile = ReadProfileValue);

// One day's temperatures as a row shows them: "−2° / −6°", "—" for a missing one.
std::string ForecastTemperatures(const ShownForecastDay& day);
