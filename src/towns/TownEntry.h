// One town of a towns list as it is stored: "Name@Id", kept on a line of its own.
#pragma once

#include <string>
#include <string_view>

// "Name@Id". Control characters of the name and the id (codes 0 to 31, DEL and the C1 codes
// U+0080 to U+009F) become blanks, so that one town always stays one line, and the name is cut
// to 255 characters. The entry holds exactly one "@", its separator: an "@" of the name
// becomes a blank and one of the id "%40" (what a URL reads as "@"), so that no name from
// outside can carry a part of its own into the id.
std::string TownEntry(std::string_view name, std::string_view id);
