// Reading the [FORECAST] section of a weather profile.
#include "extract/ForecastLayout.h"

#include "extract/JsonValues.h"
#include "extract/NumberText.h"
#include "storage/TextLines.h"
#include "storage/Utf8Text.h"

#include <algorithm>

ForecastLayout ReadForecastLayout(const ProfileValueReader& profile) {
    const auto key = [&](std::string_view name) {
        return CutText(profile("FORECAST", name, ""), kShortTextLimit);
    };
    const auto keyOr = [&](std::string_view name, std::string_view section) {
        std::string value = key(name);
        return value.empty() ? CutText(profile(section, name, ""), kShortTextLimit) : value;
    };
    ForecastLayout layout;
    layout.query = profile("FORECAST", "QUERY", "");
    layout.json = IsJsonFormat(keyOr("FORMAT", "XML"));
    layout.arrays = SameTextIgnoringCase(key("SHAPE"), "ARRAYS");
    layout.list = key("LIST_TAG");
    layout.time = key("TIME_TAG");
    layout.end = key("END_TAG");
    layout.temperature = key("TEMP_TAG");
    layout.high = key("HIGH_TAG");
    layout.low = key("LOW_TAG");
    layout.code = key("CODE_TAG");
    layout.zonelessIsUtc = SameTextIgnoringCase(key("TIME_ZONE"), "UTC");
    layout.sourceUnit = ParseInteger(keyOr("MEASURE", "TEMPERATURE")).value_or(0);
    layout.days =
        std::clamp(ParseInteger(key("DAYS")).value_or(kDefaultForecastDays), 1, kMaxForecastDays);
    return layout;
}
