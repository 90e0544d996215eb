// Forecast records in XML answers, read with pugixml. Every walk over the tree is a loop, so
// deep nesting cannot exhaust the stack.
#include "extract/ForecastRecords.h"

#include <pugixml.hpp>

#include <cstring>

namespace {

bool Named(const pugi::xml_node& node, std::string_view name) {
    return node.type() == pugi::node_element && std::string_view(node.name()) == name;
}

// The next node after `node` in document order below `top`, stepping over `node`'s own
// descendants when `enter` is false; an empty node at the end.
pugi::xml_node NextNode(pugi::xml_node node, const pugi::xml_node& top, bool enter) {
    if (enter && node.first_child()) {
        return node.first_child();
    }
    while (node != top && !node.next_sibling()) {
        node = node.parent();
    }
    return node == top ? pugi::xml_node() : node.next_sibling();
}

// The first element of that name below `top`, in document order.
pugi::xml_node FirstDescendant(const pugi::xml_node& top, std::string_view name) {
    for (pugi::xml_node node = top.first_child(); node; node = NextNode(node, top, true)) {
        if (Named(node, name)) {
            return node;
        }
    }
    return {};
}

// "@attribute" of the record, "element@attribute" or "element" (its text) below it.
std::optional<std::string> RecordField(const pugi::xml_node& record, std::string_view reference) {
    const std::size_t at = reference.find('@');
    const pugi::xml_node element =
        at == 0 ? record : FirstDescendant(record, reference.substr(0, at));
    if (!element) {
        return std::nullopt;
    }
    if (at == std::string_view::npos) {
        return std::string(element.child_value());
    }
    const std::string attributeName(reference.substr(at + 1));
    const pugi::xml_attribute attribute = element.attribute(attributeName.c_str());
    if (!attribute) {
        return std::nullopt;
    }
    return std::string(attribute.value());
}

} // namespace

void VisitXmlRecords(std::string_view answer, const ForecastLayout& layout,
                     const RecordVisitor& visit) {
    pugi::xml_document document;
    const std::vector<std::string_view> lists = ForecastListNames(layout);
    if (layout.list.empty() || !document.load_buffer(answer.data(), answer.size(),
                                                     pugi::parse_default, pugi::encoding_utf8)) {
        return;
    }
    for (std::string_view list : lists) {
        for (pugi::xml_node node = document.first_child(); node;) {
            const bool record = Named(node, list);
            if (record && !visit([&node](std::string_view reference) {
                    return RecordField(node, reference);
                })) {
                return;
            }
            node = NextNode(node, document, !record);
        }
    }
}
