// Reading the [FORECAST] section of a weather profile.
#include "extract/ForecastLayout.h"

#include "extract/JsonValues.h"
#include "extract/NumberText.h"
#include "storage/TextLines.h"
#include "storage/Utf8Text.h"

#include <algorithm>

namespace {

// Turns a profile's [FORECAST] keys into a ForecastLayout and splits its list key into separate
// names. Values are fetched through the reader passed in, and an empty one falls back to another
// section's key or to a default such as millimetres or unit 0. Field references are kept as raw
// text here; they are resolved later, record by record. The list names are views into the layout's
// own string, so the layout must outlive them.
PrecipitationUnit ReadPrecipitationUnit(std::string_view text) {
    for (std::string_view inches : {"1", "in", "inch", "inches"}) {
        if (SameTextIgnoringCase(text, inches)) {
            return PrecipitationUnit::Inches;
        }
    }
    return PrecipitationUnit::Millimetres;
}

} // namespace

ForecastLayout ReadForecastLayout(const ProfileValueReader& profile) {
    const auto key = [&](std::string_view name) {
        return CutText(profile("FORECAST", name, ""), kShortTextLimit);
    };
    // An empty [FORECAST] value counts as absent, so the key of the same name in the other section
    // is then asked.
    const auto keyOr = [&](std::string_view name, std::string_view section) {
        std::string value = key(name);
        return value.empty() ? CutText(profile(section, name, ""), kShortTextLimit) : value;
    };
    ForecastLayout layout;
    // Not cut to kShortTextLimit as the other texts are: a shortened URL would ask for something
    // else.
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
    layout.precipitation = key("PRECIP_TAG");
    layout.probability = key("PROB_TAG");
    layout.precipitationUnit = ReadPrecipitationUnit(key("PRECIP_MEASURE"));
    layout.zonelessIsUtc = SameTextIgnoringCase(key("TIME_ZONE"), "UTC");
    layout.sourceUnit = ParseInteger(keyOr("MEASURE", "TEMPERATURE")).value_or(0);
    // DAYS of 0 becomes 1 and 12 becomes 7; the default applies only when no integer could be
    // parsed.
    layout.days =
        std::clamp(ParseInteger(key("DAYS")).value_or(kDefaultForecastDays), 1, kMaxForecastDays);
    return layout;
}

std::vector<std::string_view> ForecastListNames(const ForecastLayout& layout) {
    std::vector<std::string_view> names;
    std::string_view rest = layout.list;
    if (rest.empty()) {
        return {rest}; // the document itself: a JSON answer that is the array of records
    }
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        std::string_view name = rest.substr(0, comma);
        while (!name.empty() && name.front() == ' ') {
            name.remove_prefix(1);
        }
        while (!name.empty() && name.back() == ' ') {
            name.remove_suffix(1);
        }
        // Blank names are dropped, so "hourly, ,daily" gives two names, and a list of commas alone
        // gives none, which leaves no records to visit.
        if (!name.empty()) {
            names.push_back(name);
        }
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return names;
}
