// The profile key that switches to JSON answers.
#include "extract/JsonValues.h"

#include <algorithm>
#include <cctype>

bool IsJsonFormat(std::string_view format) {
    constexpr std::string_view kJson = "JSON";
    return std::equal(format.begin(), format.end(), kJson.begin(), kJson.end(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == b;
    });
}
