// Unit conversion with the applet's fixed factor table.
#include "extract/ConvertsUnit.h"

#include "extract/NumberText.h"
#include "storage/Global.h"
#include "storage/TextLines.h"
#include "storage/TextTables.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Unit numbers of each quantity, as indexes into its name table.
enum : int { Celsius = 0, Fahrenheit = 1 };
enum : int { MmHg = 0, Psi = 1, InHg = 2, Hectopascal = 3 };
enum : int { MetresPerSecond = 0, KilometresPerHour = 1, MilesPerHour = 2, Knots = 3 };

struct UnitPair {
    int from;
    int to;
    double (*formula)(double);
    int decimals;
};

// The factors among the first three units of each table are the two-decimal values the
// applet has always shown, not exact ones; hPa and knots, added later, convert exactly.
constexpr std::array kTemperaturePairs = {
    UnitPair{Celsius, Fahrenheit, [](double x) { return x * 1.8 + 32; }, 0},
    UnitPair{Fahrenheit, Celsius, [](double x) { return (x - 32) / 1.8; }, 0},
};
constexpr std::array kPressurePairs = {
    UnitPair{Psi, MmHg, [](double x) { return x * 51.72; }, 0},
    UnitPair{InHg, MmHg, [](double x) { return x * 25.4; }, 0},
    UnitPair{MmHg, Psi, [](double x) { return x * 0.02; }, 2},
    UnitPair{InHg, Psi, [](double x) { return x * 0.49; }, 0},
    UnitPair{MmHg, InHg, [](double x) { return x * 0.04; }, 0},
    UnitPair{Psi, InHg, [](double x) { return x * 2.04; }, 0},
    UnitPair{Hectopascal, MmHg, [](double x) { return x * 0.750062; }, 0},
    UnitPair{Hectopascal, InHg, [](double x) { return x * 0.0295300; }, 2},
    UnitPair{Hectopascal, Psi, [](double x) { return x * 0.0145038; }, 2},
    UnitPair{MmHg, Hectopascal, [](double x) { return x * 1.333224; }, 0},
    UnitPair{InHg, Hectopascal, [](double x) { return x * 33.86389; }, 0},
    UnitPair{Psi, Hectopascal, [](double x) { return x * 68.94757; }, 0},
};
constexpr std::array kWindSpeedPairs = {
    UnitPair{KilometresPerHour, MetresPerSecond, [](double x) { return x / 3.6; }, 2},
    UnitPair{MilesPerHour, MetresPerSecond, [](double x) { return x * 0.45; }, 2},
    UnitPair{MetresPerSecond, KilometresPerHour, [](double x) { return x * 3.6; }, 2},
    UnitPair{MilesPerHour, KilometresPerHour, [](double x) { return x * 1.61; }, 2},
    UnitPair{MetresPerSecond, MilesPerHour, [](double x) { return x * 2.24; }, 2},
    UnitPair{KilometresPerHour, MilesPerHour, [](double x) { return x * 0.62; }, 2},
    UnitPair{MetresPerSecond, Knots, [](double x) { return x * 1.943844; }, 1},
    UnitPair{KilometresPerHour, Knots, [](double x) { return x * 0.5399568; }, 1},
    UnitPair{MilesPerHour, Knots, [](double x) { return x * 0.8689762; }, 1},
    UnitPair{Knots, MetresPerSecond, [](double x) { return x * 0.5144444; }, 2},
    UnitPair{Knots, KilometresPerHour, [](double x) { return x * 1.852; }, 2},
    UnitPair{Knots, MilesPerHour, [](double x) { return x * 1.150779; }, 2},
};

struct ConvertedQuantity {
    std::string_view name;
    std::span<const std::string> unitNames;
    std::span<const UnitPair> pairs;
};

// The spans see the name tables themselves, so localised names show without a rebuild.
const std::array<ConvertedQuantity, 3> kConvertedQuantities = {{
    {"WINDSPEED", WindSpeedMeasures, kWindSpeedPairs},
    {"PRESSURE", PressureMeasures, kPressurePairs},
    {"TEMPERATURE", TempMeasures, kTemperaturePairs},
}};

// Quantities measured like another one: in its units, shown in the user's unit of it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kAlikeQuantities = {{
    {"FEELS_LIKE", "TEMPERATURE"},
    {"GUSTS", "WINDSPEED"},
}};

// The quantity whose units `quantity` is measured in: itself, or the one it is measured like.
std::string_view UnitQuantity(std::string_view quantity) {
    for (const auto& [alike, measured] : kAlikeQuantities) {
        if (SameTextIgnoringCase(quantity, alike)) {
            return measured;
        }
    }
    return quantity;
}

// The converted quantity of that name (or measured like it), any letter case; nullptr for any
// other quantity.
const ConvertedQuantity* FindConvertedQuantity(std::string_view name) {
    const std::string_view quantity = UnitQuantity(name);
    const auto found =
        std::ranges::find_if(kConvertedQuantities, [quantity](const auto& candidate) {
            return SameTextIgnoringCase(quantity, candidate.name);
        });
    return found == kConvertedQuantities.end() ? nullptr : &*found;
}

int UserUnit(std::string_view quantity) {
    return ParseInteger(ReadSetting("MEASURE", UnitQuantity(quantity), SettingsFile)).value_or(0);
}

int SourceUnit(std::string_view quantity, const ProfileValueReader& profile) {
    return ParseInteger(profile(quantity, "MEASURE", "0")).value_or(0);
}

} // namespace

namespace {

// A value as it is shown: in the user's unit where the quantity and its units allow, else as
// read.
struct ShownMeasure {
    double value;
    const ConvertedQuantity* converted; // nullptr: shown as read
    int userUnit;
};

ShownMeasure MeasureToShow(std::string_view quantity, double value,
                           const ProfileValueReader& profile) {
    // Both units are read on every call, so a change in the settings shows at once.
    const int userUnit = UserUnit(quantity);
    const int sourceUnit = SourceUnit(quantity, profile);
    const std::optional<double> result = ConvertUnit(quantity, sourceUnit, userUnit, value);
    if (!result) {
        return {value, nullptr, userUnit};
    }
    return {*result, FindConvertedQuantity(quantity), userUnit};
}

} // namespace

std::string ConvertMeasure(std::string_view quantity, bool noUnit, double value,
                           const ProfileValueReader& profile) {
    const ShownMeasure shown = MeasureToShow(quantity, value, profile);
    if (!shown.converted) {
        return NumberText(shown.value);
    }
    return FormatMeasure(shown.converted->unitNames, shown.userUnit, shown.value, noUnit);
}

bool ShowsFinite(std::string_view quantity, double value, const ProfileValueReader& profile) {
    return std::isfinite(MeasureToShow(quantity, value, profile).value);
}

std::string ProfileUnitText(std::string_view quantity, double value,
                            const ProfileValueReader& profile) {
    const ConvertedQuantity* converted = FindConvertedQuantity(quantity);
    const int sourceUnit = SourceUnit(quantity, profile);
    if (!converted || sourceUnit < 0 ||
        static_cast<std::size_t>(sourceUnit) >= converted->unitNames.size()) {
        return NumberText(value);
    }
    return FormatMeasure(converted->unitNames, sourceUnit, value, false);
}

bool InUserUnit(std::string_view quantity, const ProfileValueReader& profile) {
    return !FindConvertedQuantity(quantity) || SourceUnit(quantity, profile) == UserUnit(quantity);
}

std::optional<double> ConvertUnit(std::string_view quantity, int sourceUnit, int userUnit,
                                  double value) {
    const ConvertedQuantity* converted = FindConvertedQuantity(quantity);
    if (!converted || userUnit < 0 ||
        static_cast<std::size_t>(userUnit) >= converted->unitNames.size()) {
        return std::nullopt;
    }
    if (sourceUnit == userUnit) {
        return value;
    }
    for (const UnitPair& pair : converted->pairs) {
        if (pair.from == sourceUnit && pair.to == userUnit) {
            return RoundToDecimals(pair.formula(value), pair.decimals);
        }
    }
    return std::nullopt;
}

std::string FormatMeasure(std::span<const std::string> names, std::size_t index, double value,
                          bool noUnit) {
    std::string text = NumberText(value);
    if (!noUnit) {
        text += ' ';
        text += names[index];
    }
    return text;
}
