// Matching the clock against a profile's list of update times.
#pragma once

#include <string_view>

// True when an item of the comma-separated list is the hour, the separator and the minute,
// hour and minute each as two digits. Texts are compared exactly: nothing is trimmed or
// parsed, an item without the separator never matches, and a list shorter than four
// characters schedules nothing.
bool ListsUpdateTime(std::string_view list, char separator, int hour, int minute);
