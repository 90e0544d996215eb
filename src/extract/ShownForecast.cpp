// Forecast days in the user's unit with the words of their condition.
#include "extract/ShownForecast.h"

#include "extract/ConvertsUnit.h"
#include "extract/ForecastDays.h"
#include "extract/NumberText.h"
#include "extract/WeatherValues.h"
#include "storage/Global.h"
#include "storage/WeatherWords.h"

#include <cmath>

namespace {

std::string DegreesText(const std::optional<int>& degrees) {
    if (!degrees) {
        return "\u2014";
    }
    // A typographic minus, as the tray picture draws it.
    return (*degrees < 0 ? "\u2212" + std::to_string(-static_cast<int64_t>(*degrees))
                         : std::to_string(*degrees)) +
           "\u00B0";
}

} // namespace

std::vector<ShownForecastDay> ShownForecastDays(std::string_view answer, const ForecastClock& clock,
                                                const ProfileValueReader& profile) {
    const ForecastLayout layout = ReadForecastLayout(profile);
    std::vector<ShownForecastDay> shown;
    if (!HasForecast(layout)) {
        return shown;
    }
    const int userUnit =
        ParseInteger(ReadSetting("MEASURE", "TEMPERATURE", SettingsFile)).value_or(0);
    const auto inUserUnit = [&](const std::optional<double>& value) -> std::optional<int> {
        if (!value) {
            return std::nullopt;
        }
        const double converted =
            ConvertUnit("TEMPERATURE", layout.sourceUnit, userUnit, *value).value_or(*value);
        return static_cast<int>(std::lround(converted));
    };
    // A long history before today must not use up the cap meant for the coming days.
    const std::vector<ForecastPeriod> periods =
        ReadForecastPeriods(answer, layout, [&clock](const ForecastPeriod& period) {
            return EndedBeforeToday(period, clock);
        });
    for (const ForecastDay& day :
         GroupForecastDays(periods, clock, static_cast<std::size_t>(layout.days))) {
        shown.push_back({
            .date = day.date,
            .high = inUserUnit(day.high),
            .low = inUserUnit(day.low),
            .condition = day.code.empty() ? std::string()
                                          : LocalWeatherWords(CloudnessText(day.code, profile)),
        });
    }
    return shown;
}

std::string ForecastTemperatures(const ShownForecastDay& day) {
    return DegreesText(day.high) + " / " + DegreesText(day.low);
}
