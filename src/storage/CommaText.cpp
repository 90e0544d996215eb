// Comma text: the list format of the profile's update times.
#include "storage/CommaText.h"

namespace {

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

bool NeedsQuotes(std::string_view entry) {
    return entry.find_first_of(" ,\"") != std::string_view::npos;
}

} // namespace

std::string JoinCommaText(const std::vector<std::string>& entries) {
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        if (!NeedsQuotes(entries[i])) {
            text += entries[i];
            continue;
        }
        text += '"';
        for (char c : entries[i]) {
            text += c;
            if (c == '"') {
                text += '"';
            }
        }
        text += '"';
    }
    return text;
}

std::vector<std::string> SplitCommaText(std::string_view text) {
    std::vector<std::string> entries;
    std::size_t p = 0;
    const auto skipBlanks = [&] {
        while (p < text.size() && IsBlank(text[p])) {
            ++p;
        }
    };
    skipBlanks();
    while (p < text.size()) {
        std::string entry;
        if (text[p] == '"') {
            for (++p; p < text.size(); ++p) {
                if (text[p] == '"') {
                    if (p + 1 < text.size() && text[p + 1] == '"') {
                        ++p;
                    } else {
                        ++p;
                        break;
                    }
                }
                entry += text[p];
            }
        } else {
            while (p < text.size() && !IsBlank(text[p]) && text[p] != ',') {
                entry += text[p++];
            }
        }
        entries.push_back(std::move(entry));
        skipBlanks();
        if (p < text.size() && text[p] == ',') {
            ++p;
            if (p == text.size()) {
                entries.emplace_back();
            }
            skipBlanks();
        }
    }
    return entries;
}
