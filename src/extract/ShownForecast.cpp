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

// Turns a service's answer into forecast days ready to show, plus the next-hours chart.
// ReadShownForecast takes the layout from the profile and the unit from the settings, then reads
// the periods once and uses that list for both the days and the chart. Temperatures are converted
// and rounded here, after grouping, so grouping works on the source values.
constexpr int kFahrenheit = 1;

std::string DegreesOrDash(const std::optional<int>& degrees) {
    return degrees ? DegreesText(*degrees) : "\u2014";
}

} // namespace

std::vector<ShownForecastDay> ShownForecastDays(std::string_view answer, const ForecastClock& clock,
                                                const ProfileValueReader& profile) {
    // Does the full reading, chart included, and keeps just the days.
    return ReadShownForecast(answer, clock, profile).days;
}

ShownForecast ReadShownForecast(std::string_view answer, const ForecastClock& clock,
                                const ProfileValueReader& profile) {
    const ForecastLayout layout = ReadForecastLayout(profile);
    ShownForecast forecast;
    // Without a forecast in the profile, the result is empty and the answer is not parsed.
    if (!HasForecast(layout)) {
        return forecast;
    }
    // A setting that is not an integer, an empty one included, selects unit 0.
    const int userUnit =
        ParseInteger(ReadSetting("MEASURE", "TEMPERATURE", SettingsFile)).value_or(0);
    // The temperature unit also decides the precipitation unit: Fahrenheit brings inches.
    forecast.inchesShown = userUnit == kFahrenheit;
    // A missing value stays missing instead of becoming 0 degrees. Halves round away from zero, so
    // -2.5 becomes -3.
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
        // Not const, so that the icon can be moved out below.
        Cloudiness cloudiness = day.code.empty() ? Cloudiness{} : FindCloudiness(day.code, profile);
        ShownForecastDay shown{
            .date = day.date,
            .high = inUserUnit(day.high),
            .low = inUserUnit(day.low),
            .condition = LocalWeatherWords(cloudiness.words),
            .icon = std::move(cloudiness.icon),
        };
        // A dash marks a day without an amount; the field stays unset when the profile names no
        // amounts at all.
        if (!layout.precipitation.empty()) {
            shown.precipitation =
                day.precipitation
                    ? PrecipitationText(ShownAmount(*day.precipitation, layout.precipitationUnit,
                                                    forecast.inchesShown),
                                        forecast.inchesShown)
                    : std::string("\u2014");
        }
        // Unlike precipitation, a missing probability gets no dash.
        if (!layout.probability.empty() && day.probability) {
            shown.probability = std::to_string(std::lround(*day.probability)) + " %";
        }
        forecast.days.push_back(std::move(shown));
    }
    // Uses all the periods read, not just those of the grouped days. It may yield nothing, for
    // instance with daily periods alone, while the days remain.
    forecast.nextHours = ReadNextHours(periods, layout, clock, userUnit, forecast.inchesShown);
    return forecast;
}

// The high comes first, as in "7° / −3°"; either side may be a dash.
std::string ForecastTemperatures(const ShownForecastDay& day) {
    return DegreesOrDash(day.high) + " / " + DegreesOrDash(day.low);
}
