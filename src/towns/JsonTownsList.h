// Town entries of a towns list that a service gives as JSON.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

// Receives the name and the id of one town as the list gives them; returns false to stop the
// reading.
using TownEntrySink = std::function<bool(std::string_view name, std::string_view id)>;

// Hands `sink` the name and the id of each element of the array (or object) that `listPath`
// names, searched depth-first in document order (empty: the whole document). The name and
// the id are templates whose "{path}" placeholders are replaced by that member of the
// element, numbers as the document wrote them and a missing member as empty text; a template
// without "{" names one member. "{path:N}" rounds a number member to N decimals; an element
// where such a member is not a JSON number is handed over with empty name and id. The member
// texts put into the id are percent-encoded (as PercentEncode does), the template's own text
// is not. Only elements read to their end count, so a list cut short
// gives the towns before the cut. Reads at most `maxValues` JSON values; false when the
// document holds more (the elements before that point have been handed over).
bool JsonTownEntries(std::string_view document, std::string_view listPath,
                     std::string_view nameTemplate, std::string_view idTemplate,
                     std::size_t maxValues, const TownEntrySink& sink);
