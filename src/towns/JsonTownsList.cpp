// JSON towns lists: each element of the named list filled into the name and id templates.
#include "towns/JsonTownsList.h"

#include "extract/JsonDocument.h"
#include "net/SearchQuery.h"

#include <charconv>
#include <optional>
#include <string>

namespace {

// A number rounded to `decimals` places, without trailing zeros ("51.50853" to 4 places gives
// "51.5085", "-81.23300" gives "-81.233"); a text that is not a number stays as it is.
std::string Rounded(std::string_view text, int decimals) {
    double number = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), number);
    if (read.ec != std::errc() || read.ptr != text.data() + text.size()) {
        return std::string(text);
    }
    char digits[64];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, number, std::chars_format::fixed, decimals);
    if (written.ec != std::errc()) {
        return std::string(text);
    }
    std::string rounded(digits, written.ptr);
    if (rounded.find('.') != std::string::npos) {
        rounded.erase(rounded.find_last_not_of('0') + 1);
        if (rounded.back() == '.') {
            rounded.pop_back();
        }
    }
    return rounded == "-0" ? "0" : rounded;
}

// The text of the member that `placeholder` names: a path, optionally followed by ":" and a
// number of decimals to round to ("latitude:4"); empty when the element lacks it. Nothing
// when a member to round is there but is no JSON number: a string such as
// "52.5&units=imperial" must not pass for a coordinate.
std::optional<std::string> MemberText(const JsonDocument& list, JsonDocument::Value element,
                                      std::string_view placeholder) {
    std::string_view path = placeholder;
    int decimals = -1;
    if (const std::size_t colon = placeholder.rfind(':'); colon != std::string_view::npos) {
        const std::string_view places = placeholder.substr(colon + 1);
        int parsed = 0;
        const auto read = std::from_chars(places.data(), places.data() + places.size(), parsed);
        if (read.ec == std::errc() && read.ptr == places.data() + places.size() && parsed >= 0 &&
            parsed <= 12) {
            path = placeholder.substr(0, colon);
            decimals = parsed;
        }
    }
    const JsonDocument::Value member = list.Resolve(element, path);
    if (member == JsonDocument::kNoValue) {
        return std::string();
    }
    if (decimals < 0) {
        return std::string(list.Text(member));
    }
    if (!list.Number(member)) {
        return std::nullopt;
    }
    return Rounded(list.Text(member), decimals);
}

// Fills the template: the text before the first placeholder and after the last stays; the text
// between two placeholders stands only between two parts that are present, so that
// "{name}, {admin1}, {country_code}" without a region gives "London, GB". Each member's text
// passes through `value` first. False when a member is refused (see MemberText).
bool AppendFilledTemplate(const JsonDocument& list, JsonDocument::Value element,
                          std::string_view pattern, std::string (*value)(std::string_view),
                          std::string& out) {
    if (pattern.find('{') == std::string_view::npos) {
        const std::optional<std::string> member = MemberText(list, element, pattern);
        out += value(member.value_or(""));
        return member.has_value();
    }
    bool first = true;
    bool wroteValue = false;
    while (!pattern.empty()) {
        const std::size_t open = pattern.find('{');
        const std::size_t close =
            open == std::string_view::npos ? open : pattern.find('}', open + 1);
        if (close == std::string_view::npos) {
            out += pattern;
            return true;
        }
        const std::optional<std::string> member =
            MemberText(list, element, pattern.substr(open + 1, close - open - 1));
        if (!member) {
            return false;
        }
        if (first || (wroteValue && !member->empty())) {
            out += pattern.substr(0, open);
        }
        out += value(*member);
        first = false;
        wroteValue = wroteValue || !member->empty();
        pattern.remove_prefix(close + 1);
    }
    return true;
}

std::string AsWritten(std::string_view text) {
    return std::string(text);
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
        // An id is part of a URL: what the list puts into it is percent-encoded, so that a
        // member can add no parameter and cut nothing off. An element with a refused member
        // gives no town.
        if (!AppendFilledTemplate(list, element, nameTemplate, AsWritten, name) ||
            !AppendFilledTemplate(list, element, idTemplate, PercentEncode, id)) {
            name.clear();
            id.clear();
        }
        if (!sink(name, id)) {
            break;
        }
    }
    return !list.TooLarge();
}
