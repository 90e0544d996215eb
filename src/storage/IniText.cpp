// INI parsing and rewriting on whole texts. Lines that are neither section headers nor key
// lines (the profile's towns block markers, comments, binary junk) are kept where they are.
#include "storage/IniText.h"

#include "storage/IniIndex.h"
#include "storage/IniLine.h"
#include "storage/TextLines.h"

#include <vector>

namespace {

bool IsKeyLine(std::string_view line, std::string_view key) {
    auto name = IniKeyName(line);
    return name && SameTextIgnoringCase(*name, key);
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
        if (auto name = IniSectionName(line)) {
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

} // namespace

std::optional<std::string> IniReadText(std::string_view text, std::string_view section,
                                       std::string_view key) {
    return IniIndex(text).Value(section, key);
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
