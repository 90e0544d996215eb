// The check that tells a weather answer from any other page: one of the profile's quantity
// elements must stand in it where the extraction looks.
#include "extract/AnswerCheck.h"

#include "storage/Utf8Text.h"

#include <string>

namespace {

constexpr std::string_view kQuantities[] = {"TEMPERATURE", "CLOUDNESS", "HUMIDITY", "PRESSURE",
                                            "WINDSPEED"};

} // namespace

bool AnswerHoldsAnyQuantity(const WeatherAnswer& answer, const ProfileValueReader& profile) {
    const auto shortValue = [&](std::string_view section, std::string_view key) {
        return CutText(profile(section, key, ""), kShortTextLimit);
    };
    const std::string parent = shortValue("XML", "PARENT_TAG");
    bool namesAny = false;
    for (std::string_view quantity : kQuantities) {
        const std::string element = shortValue(quantity, "PARENT_TAG");
        if (element.empty()) {
            continue;
        }
        namesAny = true;
        if (answer.Find(parent, element, "").found) {
            return true;
        }
    }
    return !namesAny;
}
