// INI parsing and rewriting on whole texts. Lines that are neither section headers nor key
// lines (the profile's towns block markers, comments, binary junk) are kept where they are.
#include "storage/IniText.h"

#include "storage/TextLines.h"
#include "storage/Utf8Text.h"

#include <vector>

namespace {

// Editors may start a UTF-8 file with a byte order mark; it is not part of the first line's
// name or key, and a write keeps it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view TrimBlanks(std::string_view text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The section name of a header line "[name]", or std::nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = TrimBlanks(line);
    auto close = line.find(']');
    if (line.empty() || line.front() != '[' || close == std::string_view::npos) {
        return std::nullopt;
    }
    return TrimBlanks(line.substr(1, close - 1));
}

bool IsKeyLine(std::string_view line, std::string_view key) {
    auto equals = line.find('=');
    return equals != std::string_view::npos &&
           SameTextIgnoringCase(TrimBlanks(line.substr(0, equals)), key);
}

bool IsBlank(std::string_view line) {
    return TrimBlanks(line).empty();
}

// Where a key stands in the lines, or where it would go.
struct KeyPlace {
    std::optional<std::size_t> keyLine;      // the key's line
    std::optional<std::size_t> lastNonBlank; // last non-blank line of the key's first section
};

KeyPlace FindKey(const std::vector<std::string>& lines, std::string_view section,
                 std::string_view key) {
    KeyPlace place;
    bool inSection = false;
    bool firstSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (i == 0 && line.starts_with(kByteOrderMark)) {
            line.remove_prefix(kByteOrderMark.size());
        }
        if (auto name = SectionName(line)) {
            inSection = SameTextIgnoringCase(*name, section);
            firstSection = inSection && !place.lastNonBlank;
            if (firstSection) {
                place.lastNonBlank = i;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (IsKeyLine(line, key)) {
            place.keyLine = i;
            return place;
        }
        if (firstSection && !IsBlank(line)) {
            place.lastNonBlank = i;
        }
    }
    return place;
}

std::string Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\'')) {
        value = value.substr(1, value.size() - 2);
    }
    return CutText(value, kIniValueLimit);
}

} // namespace

std::optional<std::string> IniReadText(std::string_view text, std::string_view section,
                                       std::string_view key) {
    auto lines = SplitLines(text);
    auto place = FindKey(lines, section, key);
    if (!place.keyLine) {
        return std::nullopt;
    }
    std::string_view line = lines[*place.keyLine];
    return Unquote(TrimBlanks(line.substr(line.find('=') + 1)));
}

std::string IniWriteText(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
    const std::string sectionName = OneLine(section);
    const std::string keyName = OneLine(key);
    const std::string valueText = OneLine(value);
    auto lines = SplitLines(text);
    auto place = FindKey(lines, sectionName, keyName);
    if (place.keyLine) {
        auto& line = lines[*place.keyLine];
        line = line.substr(0, line.find('=') + 1) + valueText;
    } else if (place.lastNonBlank) {
        lines.insert(lines.begin() + std::ptrdiff_t(*place.lastNonBlank + 1),
                     keyName + "=" + valueText);
    } else {
        lines.push_back("[" + sectionName + "]");
        lines.push_back(keyName + "=" + valueText);
    }
    return JoinLines(lines);
}
