// Town entries of a towns list that a service gives as JSON.
#pragma once

#include <string>
#include <string_view>

// One town entry (see AppendTownEntry) per element of the array (or object) that `listPath`
// names, searched depth-first in document order (empty: the whole document). The name and the id
// are templates whose "{path}" placeholders are replaced by that member of the element, numbers as
// the document wrote them and a missing member as empty text; a template without "{" names one
// member. Only elements read to their end count, so a list cut short gives the towns before the
// cut. Empty text when no element is found.
std::string JsonTownEntries(std::string_view document, std::string_view listPath,
                            std::string_view nameTemplate, std::string_view idTemplate);
