// Units by the locale's measurement system.
#include "app/LocaleUnits.h"

#include "storage/Global.h"

#include <QLocale>
#include <string>

namespace {

// Maps the locale's measurement system to unit numbers and writes them to the settings, provided
// no unit is stored there yet.
constexpr const char* kQuantities[] = {"TEMPERATURE", "PRESSURE", "WINDSPEED"};

} // namespace

UnitChoice LocaleUnits(const QLocale& locale) {
    switch (locale.measurementSystem()) {
    case QLocale::ImperialUSSystem:
        return {.temperature = 1, .pressure = 2, .windSpeed = 2};
    case QLocale::ImperialUKSystem:
        return {.temperature = 0, .pressure = 3, .windSpeed = 2};
    case QLocale::MetricSystem:
        break;
    }
    return {.temperature = 0, .pressure = 3, .windSpeed = 0};
}

bool StoreLocaleUnits(const QLocale& locale) {
    // One stored unit ends the step before anything is written, so a partial choice is not mixed
    // with locale units.
    for (const char* quantity : kQuantities) {
        if (SettingStored("MEASURE", quantity, SettingsFile)) {
            return false;
        }
    }
    const UnitChoice units = LocaleUnits(locale);
    // Must keep the order of kQuantities, since one index pairs the two: a US locale stores 1, 2,
    // 2.
    const int chosen[] = {units.temperature, units.pressure, units.windSpeed};
    for (std::size_t n = 0; n < std::size(kQuantities); ++n) {
        WriteSetting("MEASURE", kQuantities[n], std::to_string(chosen[n]), SettingsFile);
    }
    return true;
}
