// A downloaded weather answer, read once for every look-up of one display pass: the text
// itself, and for profiles whose answers are JSON its parsed document.
#pragma once

#include "extract/JsonDocument.h"
#include "extract/XMLParser.h"
#include "storage/ProfileFile.h"

#include <optional>
#include <string_view>

class WeatherAnswer {
public:
    // Parses `document` when the profile's "XML"/"FORMAT" asks for JSON. The document must
    // outlive the answer.
    explicit WeatherAnswer(std::string_view document,
                           const ProfileValueReader& profile = ReadProfileValue);

    // The text of a quantity's value, found as the profile's tag keys describe it: `element`
    // below `parent`, then its attribute (XML) or member (JSON) when one is named. `found`
    // tells whether that value stands in the answer at all; a JSON null does not, and nothing
    // does when neither an element nor an attribute is named. The text of a value not found
    // is what the extraction reads all the same: empty for JSON, and for XML the element's
    // text when only the attribute is missing.
    TagValue Find(std::string_view parent, std::string_view element,
                  std::string_view attribute) const;

private:
    TagValue FindInJson(std::string_view parent, std::string_view element,
                        std::string_view attribute) const;

    std::string_view text_;
    std::optional<JsonDocument> json_;
};
