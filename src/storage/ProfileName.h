// Which profile names may address a file in the profiles folder.
#pragma once

#include <string_view>

// True when "<name>.bzp" is a plain file name: not empty, not "." or "..", and free of path
// separators, control characters and the characters <>:"|?* that other systems refuse in
// file names. Any other name is refused like an empty one.
bool IsPlainProfileName(std::string_view name);
