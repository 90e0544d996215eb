// Cuts values out of XML-like text by exact, case-sensitive search for tag markers.
// There is no markup parsing: the first occurrence of each marker decides, and whatever
// stands between the markers is returned byte for byte.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The text of the first element whose opening tag starts with "<" + tag, looked for only
// between the first "<" + parent and the first "</" + parent + ">" when parent is not empty.
// With an attribute, the value of the first attribute + "=" + quote in that text instead
// (the whole element text when the attribute marker is missing).
std::string GetTagValue(std::string_view document, std::string_view parent, std::string_view tag,
                        std::string_view attribute, char quote);

// GetTagValue's text, and whether what it names stands in the document: the element, and
// the attribute marker too when an attribute is named.
struct TagValue {
    std::string text;
    bool found = false;
};
TagValue ReadTagValue(std::string_view document, std::string_view parent, std::string_view tag,
                      std::string_view attribute, char quote);

// Calls `visit(firstValue, secondValue)` for each pair of <first>...</first> and
// <second>...</second> elements, in document order.
void ForEachTagPair(std::string_view document, std::string_view first, std::string_view second,
                    const std::function<void(std::string_view, std::string_view)>& visit);

// One line "firstValue@secondValue\n" for each pair of <first>...</first> and
// <second>...</second> elements, in document order; empty text when no pair is found.
std::string GetTagPairs(std::string_view document, std::string_view first, std::string_view second);
