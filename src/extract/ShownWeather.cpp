// The info window's texts of the five quantities.
#include "extract/ShownWeather.h"

#include "extract/NumberText.h"
#include "extract/WeatherValues.h"
#include "storage/Global.h"
#include "storage/TextTables.h"
#include "storage/Utf8Text.h"
#include "storage/WeatherWords.h"

#include <array>
#include <cmath>

namespace {

// Whether the profile names the element of a quantity it may leave out.
bool Named(const ProfileValueReader& profile, std::string_view quantity) {
    return !profile(quantity, "PARENT_TAG", "").empty();
}

} // namespace

// A quantity that can't be read gets the missing mark alone, and the rest still show. An optional
// one stays without a value when the profile does not name its element, which sets it apart from
// one that is named but not read.
ShownWeather ShownWeatherTexts(const WeatherAnswer& answer, const ProfileValueReader& profile) {
    ShownWeather shown;
    // The reading's text, passed through `show`, or the missing mark; `flag` picks the
    // quantity's entry in found and notNumber.
    const auto read = [&](std::string_view quantity, bool noUnit, bool ShownWeather::Found::*flag,
                          auto show) {
        // The text of a failed reading is still a formatted 0, so `number` has to be checked
        // before it is shown.
        WeatherReading reading = ReadWeatherValue(quantity, answer, noUnit, profile);
        shown.found.*flag = reading.number;
        shown.notNumber.*flag = reading.found && !reading.number;
        return reading.number ? show(std::move(reading.text)) : std::string(kMissingValue);
    };
    const auto asRead = [](std::string text) {
        return text;
    };
    const auto signed_ = [](std::string text) {
        return WithMinusSign(std::move(text));
    };
    using Found = ShownWeather::Found;
    shown.temperature = read("TEMPERATURE", false, &Found::temperature, signed_);
    // The reading is the code to look up, and the icon is set on the way. A code without an entry
    // still counts as found.
    shown.cloudiness = read("CLOUDNESS", false, &Found::cloudiness, [&](std::string code) {
        Cloudiness cloudiness = FindCloudiness(code, profile);
        shown.icon = std::move(cloudiness.icon);
        return CutText(LocalWeatherWords(cloudiness.words), kShortTextLimit);
    });
    shown.humidity = read("HUMIDITY", true, &Found::humidity,
                          [](std::string number) { return WithMinusSign(number + " %"); });
    shown.pressure = read("PRESSURE", false, &Found::pressure, signed_);
    shown.windSpeed = read("WINDSPEED", false, &Found::windSpeed, signed_);
    // The tray picture draws its own minus sign from the plain number.
    shown.trayText = read("TEMPERATURE", true, &Found::temperature, asRead);
    if (Named(profile, "FEELS_LIKE")) {
        shown.feelsLike = read("FEELS_LIKE", false, &Found::feelsLike, signed_);
    }
    if (Named(profile, "WIND_DIRECTION")) {
        shown.windDirection =
            read("WIND_DIRECTION", true, &Found::windDirection, [](const std::string& number) {
                const auto degrees = ParseDecimal(number, GetRegionalSettings().decimalSeparator);
                return WindDirectionText(degrees ? *degrees : ParseInteger(number).value_or(0));
            });
    }
    if (Named(profile, "IS_DAY")) {
        const WeatherReading reading = ReadWeatherValue("IS_DAY", answer, true, profile);
        if (reading.number) {
            shown.daylight = reading.value != 0;
        }
    }
    if (Named(profile, "GUSTS")) {
        shown.gusts = read("GUSTS", false, &Found::gusts, asRead);
    }
    return shown;
}

std::string WindDirectionText(double degrees) {
    static constexpr std::array<std::string_view, 8> kArrows = {
        "\u2191", "\u2197", "\u2192", "\u2198", "\u2193", "\u2199", "\u2190", "\u2196"};
    // The inner fmod keeps the sign: -45 stays -45, and adding 360 and reducing again gives 315.
    const double turned = std::fmod(std::fmod(degrees, 360) + 360, 360);
    // 350 / 45 is about 7.8 and rounds to 8, which the remainder turns into 0, north; without it
    // the index would pass the last arrow.
    const auto point = static_cast<std::size_t>(std::lround(turned / 45)) % kArrows.size();
    std::string name;
    std::string_view names = CompassPointsText;
    // Takes one name off the list per pass, so point 5 (225 degrees) ends on the sixth. The names
    // must stand in the arrows' order, clockwise from north.
    for (std::size_t n = 0; n <= point; ++n) {
        const std::size_t comma = names.find(',');
        name = names.substr(0, comma);
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    return std::string(kArrows[point]) + " " + name;
}
