// Weather values in JSON answers, found by the member names a weather profile gives.
#pragma once

#include "extract/JsonDocument.h"

#include <optional>
#include <string>
#include <string_view>

// Whether a profile's "XML"/"FORMAT" value asks for JSON answers ("JSON", any letter case).
bool IsJsonFormat(std::string_view format);

// The text of a quantity's value: `element` is searched depth-first below the member
// `parent` (itself searched the same way; empty = the whole answer), and `member`, when not
// empty, is then followed from the element's value. Each name may be a dotted path with
// array indexes. Nothing when the answer is not well-formed JSON or a name is not found; an
// empty text when the value found is null, an object or an array.
std::optional<std::string> FindJsonValueText(const JsonDocument& answer, std::string_view parent,
                                             std::string_view element, std::string_view member);
