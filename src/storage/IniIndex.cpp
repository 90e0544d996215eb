// One pass over the text finds the section headers; look-ups then walk only the lines of the
// sections asked for.
#include "storage/IniIndex.h"

#include "storage/IniLine.h"
#include "storage/TextLines.h"

IniIndex::IniIndex(std::string_view text) {
    std::size_t position = 0;
    if (text.starts_with(kByteOrderMark)) {
        position = kByteOrderMark.size();
    }
    while (position < text.size()) {
        const std::size_t lineStart = position;
        const std::string_view line = NextLine(text, position);
        // Headers are rare and start with "[" after blanks: skip the full test for other lines.
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] != '[') {
            continue;
        }
        if (auto name = IniSectionName(line)) {
            if (!sections_.empty()) {
                auto& last = sections_.back();
                last.body =
                    std::string_view(last.body.data(), text.data() + lineStart - last.body.data());
            }
            sections_.push_back({*name, text.substr(position)});
        }
    }
}

template <class Visit> void IniIndex::VisitKeyLines(std::string_view section, Visit&& visit) const {
    for (const auto& candidate : sections_) {
        if (!SameTextIgnoringCase(candidate.name, section)) {
            continue;
        }
        for (std::size_t position = 0; position < candidate.body.size();) {
            const std::string_view line = NextLine(candidate.body, position);
            if (auto key = IniKeyName(line); key && !visit(*key, line)) {
                return;
            }
        }
    }
}

std::optional<std::string> IniIndex::Value(std::string_view section, std::string_view key) const {
    std::optional<std::string> value;
    VisitKeyLines(section, [&](std::string_view name, std::string_view line) {
        if (!SameTextIgnoringCase(name, key)) {
            return true;
        }
        value = IniLineValue(line);
        return false;
    });
    return value;
}

std::vector<std::pair<std::string, std::string>> IniIndex::Entries(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> entries;
    VisitKeyLines(section, [&](std::string_view name, std::string_view line) {
        entries.emplace_back(name, IniLineValue(line));
        return true;
    });
    return entries;
}
