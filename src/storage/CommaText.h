// Lists stored as one comma-separated text, with the quoting of the applet's profile files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The entries joined with ","; an entry that holds a blank, a comma or a double quote is
// written in double quotes, its own double quotes doubled.
std::string JoinCommaText(const std::vector<std::string>& entries);

// The entries of a comma text: blanks and control characters around an entry are skipped,
// an unquoted entry ends at a comma, a blank or a control character, a quoted one at its
// closing quote (a doubled quote stands for one). A comma at the very end adds an empty entry.
std::vector<std::string> SplitCommaText(std::string_view text);
