// Setting texts as booleans, in the forms the settings file has always accepted.
#include "storage/SettingValues.h"

#include "storage/TextLines.h"

#include <charconv>
#include <stdexcept>
#include <string>

bool SettingAsBool(std::string_view value) {
    if (SameTextIgnoringCase(value, "True")) {
        return true;
    }
    if (SameTextIgnoringCase(value, "False")) {
        return false;
    }
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
        throw std::invalid_argument("'" + std::string(value) + "' is not a valid boolean value");
    }
    return number != 0;
}
