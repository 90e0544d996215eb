// Update time matching, item by item in list order.
#include "storage/UpdateTimes.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kShortestList = 4;

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

} // namespace

bool ListsUpdateTime(std::string_view list, char separator, int hour, int minute) {
    if (list.size() < kShortestList) {
        return false;
    }
    const std::string hourText = TwoDigits(hour);
    const std::string minuteText = TwoDigits(minute);
    std::string_view rest = list;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        const std::size_t split = item.find(separator);
        if (split != std::string_view::npos && item.substr(0, split) == hourText &&
            item.substr(split + 1) == minuteText) {
            return true;
        }
        if (comma == std::string_view::npos) {
            return false;
        }
        rest = rest.substr(comma + 1);
    }
}
