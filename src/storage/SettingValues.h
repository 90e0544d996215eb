// Conversions of setting texts read through ReadSetting.
#pragma once

#include <string_view>

// A setting read as a boolean: "0" and "False" are false; "1", any other non-zero number and
// "True" are true, letter case ignored. Any other text raises std::invalid_argument
// ("'<text>' is not a valid boolean value").
bool SettingAsBool(std::string_view value);
