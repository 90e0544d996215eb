// Which texts may name a weather profile.
#pragma once

#include <string_view>

// True when `name` can be the plain file name of a profile inside the profiles folder: not
// empty, not "." or "..", and without path separators, control characters or any of
// <>:"/\|?*. Every other name is refused like an empty one, so that no profile operation
// reaches a file outside that folder.
bool IsPlainProfileName(std::string_view name);
