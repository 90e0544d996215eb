// Weather values in JSON answers.
#include "extract/JsonValues.h"

#include <algorithm>
#include <cctype>

bool IsJsonFormat(std::string_view format) {
    constexpr std::string_view kJson = "JSON";
    return std::equal(format.begin(), format.end(), kJson.begin(), kJson.end(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == b;
    });
}

std::optional<std::string> FindJsonValueText(const JsonDocument& answer, std::string_view parent,
                                             std::string_view element, std::string_view member) {
    if (!answer.Complete()) {
        return std::nullopt;
    }
    const JsonDocument::Value scope = answer.Find(answer.Root(), parent);
    const JsonDocument::Value value = answer.Resolve(answer.Find(scope, element), member);
    if (value == JsonDocument::kNoValue) {
        return std::nullopt;
    }
    return std::string(answer.Text(value));
}
