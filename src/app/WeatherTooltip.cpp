// The tooltip's title and lines from the info window's texts.
#include "app/WeatherTooltip.h"

namespace {

// The two texts with a separator between them, or the one that is not empty.
std::string Joined(const std::string& first, const char* separator, const std::string& second) {
    if (first.empty() || second.empty()) {
        return first + second;
    }
    return first + separator + second;
}

} // namespace

std::string WeatherTooltip::Text() const {
    std::string text = title;
    for (const std::string& line : lines) {
        text = Joined(text, "\n", line);
    }
    return text;
}

WeatherTooltip BuildWeatherTooltip(const InfoWindowTexts& shown) {
    if (shown.status.empty() && shown.temperature.empty()) {
        return {};
    }
    WeatherTooltip tooltip{.title = Joined(shown.town, ": ", shown.temperature), .lines = {}};
    if (!shown.status.empty()) {
        tooltip.lines.push_back(shown.status);
    }
    if (!shown.temperature.empty()) {
        if (!shown.notice.empty()) {
            tooltip.lines.push_back(shown.notice);
        }
        for (const InfoWindowRow& row : shown.rows) {
            tooltip.lines.push_back(Joined(row.caption, " ", row.value));
        }
        tooltip.lines.insert(tooltip.lines.end(), shown.forecast.begin(), shown.forecast.end());
    }
    if (!shown.credit.empty()) {
        tooltip.lines.push_back(shown.credit);
    }
    return tooltip;
}
