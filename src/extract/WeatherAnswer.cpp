// A weather answer read once per display pass.
#include "extract/WeatherAnswer.h"

#include "extract/JsonValues.h"
#include "storage/Utf8Text.h"

WeatherAnswer::WeatherAnswer(std::string_view document, const ProfileValueReader& profile)
    : text_(document) {
    if (IsJsonFormat(CutText(profile("XML", "FORMAT", ""), kShortTextLimit))) {
        // Whether json_ is set decides the format for every later Find, so a JSON answer that
        // fails to parse is never searched as XML.
        json_.emplace(document);
    }
}

TagValue WeatherAnswer::Find(std::string_view parent, std::string_view element,
                             std::string_view attribute) const {
    TagValue value = json_ ? FindInJson(parent, element, attribute)
                           : ReadTagValue(text_, parent, element, attribute, '"');
    // Naming nothing finds nothing: a bare "<" is no element, the whole scope no value.
    value.found = value.found && !(element.empty() && attribute.empty());
    return value;
}

TagValue WeatherAnswer::FindInJson(std::string_view parent, std::string_view element,
                                   std::string_view attribute) const {
    const JsonDocument& json = *json_;
    // A document that did not parse completely gives no values at all, not even from the part that
    // was read.
    if (!json.Complete()) {
        return {};
    }
    // Goes from the root to the parent, the element and then the attribute; a step that fails is
    // noticed only in the check below.
    const JsonDocument::Value value =
        json.Resolve(json.Find(json.Find(json.Root(), parent), element), attribute);
    if (value == JsonDocument::kNoValue) {
        return {};
    }
    return {std::string(json.Text(value)), !json.Null(value)};
}
