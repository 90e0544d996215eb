#include "towns/TownEntry.h"

#include "storage/Utf8Text.h"

namespace {

// Appends the text with each control character (one byte, or the two of a C1 code) replaced
// by one blank, and each "@" by `at`.
void AppendWithoutControls(std::string& out, std::string_view text, std::string_view at) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80;
        if (text[i] == '@') {
            out += at;
        } else if (byte < 0x20 || byte == 0x7F || c1) {
            out += ' ';
            i += c1 ? 1 : 0;
        } else {
            out += text[i];
        }
    }
}

} // namespace

std::string TownEntry(std::string_view name, std::string_view id) {
    std::string cleanName;
    AppendWithoutControls(cleanName, name, " ");
    std::string entry = CutText(cleanName, kShortTextLimit);
    entry += '@';
    AppendWithoutControls(entry, id, "%40");
    return entry;
}
