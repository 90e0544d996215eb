// Reading and writing decimal number texts the way the applet shows and stores them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A 32-bit integer: optional blanks, an optional sign, then decimal digits or hexadecimal
// digits after "$", "x", "X", "0x" or "0X", and nothing after them. Nothing when the text
// has another form or the value lies outside the 32-bit range.
std::optional<int32_t> ParseInteger(std::string_view text);

// A decimal fraction: optional blanks, an optional sign, digits with one `separator`, an
// optional exponent (E or e, optional sign, digits), optional blanks. Nothing when the text
// has another form or the value lies outside the range of a double.
std::optional<double> ParseDecimal(std::string_view text, char separator);

// The value in general form: up to 15 significant digits without trailing zeros, the
// regional decimal separator, no thousands separator; the exponent form ("1,5E-7") below
// 0.00001 or with more than 15 integer digits.
std::string NumberText(double value);

// A shown value ("-4 °C") with its leading hyphen-minus as the typographic minus sign U+2212,
// as the forecast and the tray picture show it; any other text as it is.
std::string WithMinusSign(std::string text);

// The value rounded to `decimals` decimals: divided by 10^-decimals, rounded to the nearest
// integer with halves going to the even neighbour, multiplied by 10^-decimals again.
double RoundToDecimals(double value, int decimals);
