// Whether a weather profile reads its answers as JSON.
#pragma once

#include <string_view>

// Whether a profile's "XML"/"FORMAT" value asks for JSON answers ("JSON", any letter case).
bool IsJsonFormat(std::string_view format);
