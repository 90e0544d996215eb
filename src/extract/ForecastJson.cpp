// Forecast records in JSON answers: an array of objects, or parallel arrays.
#include "extract/ForecastRecords.h"

#include "extract/JsonDocument.h"

#include <map>
#include <vector>

namespace {

// The value's text; nothing for a missing value, null, an object or an array.
std::optional<std::string> ValueText(const JsonDocument& document, JsonDocument::Value value) {
    if (value == JsonDocument::kNoValue || document.Text(value).empty()) {
        return std::nullopt;
    }
    return std::string(document.Text(value));
}

// Visits the records of one list; false when the visitor stopped the walk.
bool VisitJsonList(const JsonDocument& document, std::string_view name,
                   const ForecastLayout& layout, const RecordVisitor& visit) {
    const JsonDocument::Value list = document.Find(document.Root(), name);
    if (list == JsonDocument::kNoValue) {
        return true;
    }
    if (!layout.arrays) {
        for (JsonDocument::Value record : document.Children(list)) {
            if (!visit([&](std::string_view reference) {
                    return ValueText(document, document.Resolve(record, reference));
                })) {
                return false;
            }
        }
        return true;
    }
    // Each array's elements are listed once, when a reference first names it.
    std::map<std::string, std::vector<JsonDocument::Value>, std::less<>> arrays;
    const auto elements =
        [&](std::string_view reference) -> const std::vector<JsonDocument::Value>& {
        auto found = arrays.find(reference);
        if (found == arrays.end()) {
            const JsonDocument::Value array = document.Resolve(list, reference);
            found = arrays
                        .emplace(std::string(reference), array == JsonDocument::kNoValue
                                                             ? std::vector<JsonDocument::Value>()
                                                             : document.Children(array))
                        .first;
        }
        return found->second;
    };
    // The periods are the elements of the time array; a template's first reference stands in.
    std::string_view timeArray = std::string_view(layout.time).substr(0, layout.time.find('|'));
    if (const std::size_t open = timeArray.find('{'); open != std::string_view::npos) {
        timeArray = timeArray.substr(open + 1, timeArray.find('}', open) - open - 1);
    }
    const std::size_t count = elements(timeArray).size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!visit([&](std::string_view reference) -> std::optional<std::string> {
                const auto& values = elements(reference);
                return i < values.size() ? ValueText(document, values[i]) : std::nullopt;
            })) {
            return false;
        }
    }
    return true;
}

} // namespace

void VisitJsonRecords(std::string_view answer, const ForecastLayout& layout,
                      const RecordVisitor& visit) {
    const JsonDocument document(answer);
    if (!document.Complete()) {
        return;
    }
    for (std::string_view name : ForecastListNames(layout)) {
        if (!VisitJsonList(document, name, layout, visit)) {
            return;
        }
    }
}
