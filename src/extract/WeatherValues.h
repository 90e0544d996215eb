// Display texts of the weather quantities, read from a downloaded document as the current
// weather profile describes them.
#pragma once

#include "extract/WeatherAnswer.h"
#include "storage/ProfileFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// A number read from a document: a 32-bit integer or a double.
using ParsedNumber = std::variant<int32_t, double>;

// The display text of a quantity ("TEMPERATURE", "CLOUDNESS", "HUMIDITY", "PRESSURE",
// "WINDSPEED"): its value in the document, converted to the user's unit and formatted,
// without the unit name when noUnit is set. A missing or unreadable value counts as 0.
// The profile's values come from `profile`, the current profile file unless given.
std::string ExtractWeatherValue(std::string_view quantity, std::string_view document, bool noUnit,
                                const ProfileValueReader& profile = ReadProfileValue);

// ExtractWeatherValue's text from an answer read once for several quantities, whether the
// quantity's value stands in the answer at all (its element and each named attribute in XML,
// its member, not null, in JSON), and whether it is a number: each text the number reading
// accepts, the value finite in the user's unit. A value not found or not a number still reads
// as 0 in the text.
struct WeatherReading {
    std::string text;
    bool found = false;
    bool number = false;
    double value = 0; // the value as the answer gives it, in the profile's unit
};
WeatherReading ReadWeatherValue(std::string_view quantity, const WeatherAnswer& answer, bool noUnit,
                                const ProfileValueReader& profile = ReadProfileValue);

// Reads a number; "." and "," both count as the decimal mark. A text with a decimal mark
// reads as a double, one without as a 32-bit integer; any other form gives nothing.
std::optional<ParsedNumber> ReadNumber(std::string_view text);

// ReadNumber's number; where it gives none, `def` as a double when the text holds a decimal
// mark, else as an integer.
ParsedNumber NormalizeNumber(std::string_view text, int32_t def);

// The words the profile's cloudiness list gives for a shown value; empty when none matches.
std::string CloudnessText(std::string_view value,
                          const ProfileValueReader& profile = ReadProfileValue);

// What a cloudiness entry gives after its code ("code;words;icon"): the words, and the name of
// an icon ("weather-showers") when the text after the last ";" is one (letters, digits, "-",
// "_" and "."); otherwise all of it is words, as in entries written before icons were named.
struct Cloudiness {
    std::string words;
    std::string icon;
};
Cloudiness SplitCloudiness(std::string_view entry);
// The profile's cloudiness entry for a shown value; empty when none matches.
Cloudiness FindCloudiness(std::string_view value,
                          const ProfileValueReader& profile = ReadProfileValue);

// Part 1 (the value before the first ";") or part 2 (the text after it) of a cloudiness
// entry; without ";" part 1 is empty and part 2 the whole entry. Other parts: empty text.
std::string SplitPair(std::string_view entry, int part);
