// UTF-8 character counting: every byte that is not a continuation byte starts a character.
#include "storage/Utf8Text.h"

namespace {

bool StartsChar(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

} // namespace

std::size_t CountChars(std::string_view text) {
    std::size_t chars = 0;
    for (char byte : text) {
        chars += StartsChar(byte) ? 1 : 0;
    }
    return chars;
}

std::string CutText(std::string_view text, std::size_t limit) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (StartsChar(text[i]) && chars++ == limit) {
            return std::string(text.substr(0, i));
        }
    }
    return std::string(text);
}
