// Line and name helpers shared by the INI and profile file formats.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Lines of a text; a line ends at CR LF, CR or LF, and a missing final line end is accepted.
std::vector<std::string> SplitLines(std::string_view text);
// The line that starts at `position` (which must be inside the text); `position` moves to the
// start of the next line, or to the text's end.
std::string_view NextLine(std::string_view text, std::size_t& position);
// Every line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);
// The text with every CR and LF turned into a blank, so that it stays one line in a file.
std::string OneLine(std::string_view text);
// The text with ASCII capitals made small.
std::string AsciiLowerCase(std::string_view text);
// The text without leading and trailing blanks and control characters (codes 0 to 32), and
// also DEL (code 127) when `withDel` is set.
std::string_view TrimBlanksAndControls(std::string_view text, bool withDel = false);
// The text with every `placeholder` (given in small letters, found without regard to ASCII
// letter case) replaced by `value`; the rest stays as written.
std::string ReplacePlaceholder(std::string_view text, std::string_view placeholder,
                               std::string_view value);
// Equality without regard to ASCII letter case.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);
