// JSON towns lists: each element of the named list filled into the name and id templates.
#include "towns/JsonTownsList.h"

#include "extract/JsonDocument.h"
#include "towns/TownEntry.h"

namespace {

void AppendMember(const JsonDocument& list, JsonDocument::Value element, std::string_view path,
                  std::string& out) {
    const JsonDocument::Value member = list.Resolve(element, path);
    if (member != JsonDocument::kNoValue) {
        out += list.Text(member);
    }
}

void AppendFilledTemplate(const JsonDocument& list, JsonDocument::Value element,
                          std::string_view pattern, std::string& out) {
    if (pattern.find('{') == std::string_view::npos) {
        AppendMember(list, element, pattern, out);
        return;
    }
    while (!pattern.empty()) {
        const std::size_t open = pattern.find('{');
        const std::size_t close =
            open == std::string_view::npos ? open : pattern.find('}', open + 1);
        if (close == std::string_view::npos) {
            out += pattern;
            return;
        }
        out += pattern.substr(0, open);
        AppendMember(list, element, pattern.substr(open + 1, close - open - 1), out);
        pattern.remove_prefix(close + 1);
    }
}

} // namespace

bool JsonTownEntries(std::string_view document, std::string_view listPath,
                     std::string_view nameTemplate, std::string_view idTemplate,
                     std::size_t maxValues, const TownEntrySink& sink) {
    const JsonDocument list(document, maxValues);
    std::string name;
    std::string id;
    for (JsonDocument::Value element : list.Children(list.Find(list.Root(), listPath))) {
        if (!list.Closed(element)) {
            continue;
        }
        name.clear();
        id.clear();
        AppendFilledTemplate(list, element, nameTemplate, name);
        AppendFilledTemplate(list, element, idTemplate, id);
        if (!sink(name, id)) {
            break;
        }
    }
    return !list.TooLarge();
}
