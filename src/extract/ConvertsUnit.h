// Conversion of a quantity's value from the profile's unit into the user's unit, and its
// display text with the unit's name.
#pragma once

#include "storage/ProfileFile.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The display text of `value` of `quantity`: for "TEMPERATURE", "PRESSURE" and "WINDSPEED"
// (any letter case; "FEELS_LIKE" like a temperature, "GUSTS" like a wind speed) converted from the
// profile's unit into the user's, rounded as the unit pair requires and followed by a blank and the
// unit's name unless noUnit is set. Any other quantity, or a unit number that names no unit, gives
// the bare unconverted number. The profile's unit comes from `profile`, the current profile file
// unless given.
std::string ConvertMeasure(std::string_view quantity, bool noUnit, double value,
                           const ProfileValueReader& profile = ReadProfileValue);

// The display text of `value` of `quantity` in the profile's own unit, with that unit's name;
// the bare number for a quantity that is not converted or a unit number that names no unit.
std::string ProfileUnitText(std::string_view quantity, double value,
                            const ProfileValueReader& profile = ReadProfileValue);

// Whether the profile gives `quantity` in the unit the user has chosen (or does not convert it).
bool InUserUnit(std::string_view quantity, const ProfileValueReader& profile = ReadProfileValue);

// Whether `value` of `quantity` stays a finite number in the user's unit (a huge value can
// grow past the range of a double in the conversion).
bool ShowsFinite(std::string_view quantity, double value,
                 const ProfileValueReader& profile = ReadProfileValue);

// `value` of `quantity` converted from unit number `sourceUnit` into `userUnit`, rounded as
// the unit pair requires; unchanged when the two are the same. Nothing for a quantity other
// than the three measurable ones, a user unit that names no unit, or a pair without a factor.
std::optional<double> ConvertUnit(std::string_view quantity, int sourceUnit, int userUnit,
                                  double value);

// The number text of `value`, followed by a blank and names[index] unless noUnit is set;
// index must lie inside names.
std::string FormatMeasure(std::span<const std::string> names, std::size_t index, double value,
                          bool noUnit);
