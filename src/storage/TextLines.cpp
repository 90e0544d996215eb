// Line splitting and joining, and name comparison, for the INI and profile files.
#include "storage/TextLines.h"

#include <algorithm>

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t position = 0; position < text.size();) {
        lines.emplace_back(NextLine(text, position));
    }
    return lines;
}

std::string_view NextLine(std::string_view text, std::size_t& position) {
    const std::size_t start = position;
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
        position = text.size();
        return text.substr(start);
    }
    position =
        end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    return text.substr(start, end - start);
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return line;
}

namespace {

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

std::string AsciiLowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
    return lower;
}

std::string ReplacePlaceholder(std::string_view text, std::string_view placeholder,
                               std::string_view value) {
    const std::string lower = AsciiLowerCase(text);
    std::string result;
    std::size_t from = 0;
    for (auto at = lower.find(placeholder); at != std::string::npos;
         at = lower.find(placeholder, from)) {
        result.append(text.substr(from, at - from)).append(value);
        from = at + placeholder.size();
    }
    return result.append(text.substr(from));
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::string_view TrimBlanksAndControls(std::string_view text, bool withDel) {
    const auto trimmed = [withDel](char c) {
        return static_cast<unsigned char>(c) <= ' ' || (withDel && c == '\x7f');
    };
    while (!text.empty() && trimmed(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && trimmed(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}
