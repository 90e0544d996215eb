// One town of a towns list as it is stored: "Name@Id", kept on a line of its own.
#pragma once

#include <string>
#include <string_view>

// "Name@Id". Control characters of the name and the id (codes 0 to 31, DEL and the C1 codes
// U+0080 to U+009F) become blanks, so that one town always stays one line, and the name is cut
// to 255 characters.
std::string TownEntry(std::string_view name, std::string_view id);
