// Number parsing and formatting; see NumberText.h.
#include "extract/NumberText.h"

#include "extract/TextScanner.h"
#include "storage/Global.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Converts between numbers and their text; the parsers refuse a text as a whole rather than return
// part of it. Both walk it with a Scanner: ParseInteger passes the remainder to Magnitude, while
// ParseDecimal rebuilds it for std::from_chars. NumberText goes the other way, laying out digits
// from std::to_chars by hand with the regional separator. Rounding is a separate step to be done
// before NumberText, whose 15 digits hide the tiny binary error RoundToDecimals can leave.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigitValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Digits of `base` accumulated into a magnitude; nothing when empty, invalid or above
// `limit`.
std::optional<int64_t> Magnitude(std::string_view digits, int base, int64_t limit) {
    if (digits.empty()) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (char c : digits) {
        const int digit = HexDigitValue(c);
        // Rejects both non-digits (-1) and digits too large for the base, such as "a" in a decimal
        // number.
        if (digit < 0 || digit >= base) {
            return std::nullopt;
        }
        value = value * base + digit;
        // Checked after each digit, so with the 32-bit limits used here the 64-bit value cannot
        // overflow, however long the text.
        if (value > limit) {
            return std::nullopt;
        }
    }
    return value;
}

} // namespace

std::optional<int32_t> ParseInteger(std::string_view text) {
    Scanner scan(text);
    scan.SkipBlanks();
    const bool negative = scan.SkipSign();
    int base = 10;
    // The sign has already been taken, so "-$10" reads as -16.
    if (scan.Skip('$') || scan.Skip('x') || scan.Skip('X')) {
        base = 16;
    } else if (scan.Rest().starts_with("0x") || scan.Rest().starts_with("0X")) {
        scan.Skip('0');
        scan.Skip(scan.Peek());
        base = 16;
    }
    // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not. The limit
    // is widened before negation, which would overflow in 32 bits.
    const int64_t limit = negative ? -int64_t{std::numeric_limits<int32_t>::min()}
                                   : int64_t{std::numeric_limits<int32_t>::max()};
    // Magnitude gets the whole remainder, so even a trailing blank makes the text invalid.
    const auto magnitude = Magnitude(scan.Rest(), base, limit);
    if (!magnitude) {
        return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -*magnitude : *magnitude);
}

std::optional<double> ParseDecimal(std::string_view text, char separator) {
    Scanner scan(text);
    scan.SkipBlanks();
    // Rebuilt in the form std::from_chars reads, whatever the separator.
    std::string canonical = scan.SkipSign() ? "-" : "";
    const std::string_view whole = scan.Digits();
    // The separator is required: "12" is refused, while "12," and ",5" pass when it is a comma.
    if (!scan.Skip(separator)) {
        return std::nullopt;
    }
    const std::string_view fraction = scan.Digits();
    if (whole.empty() && fraction.empty()) {
        return std::nullopt;
    }
    canonical.append(whole).append(".").append(fraction);
    if (scan.Skip('E') || scan.Skip('e')) {
        canonical += scan.SkipSign() ? "e-" : "e";
        const std::string_view exponent = scan.Digits();
        if (exponent.empty()) {
            return std::nullopt;
        }
        canonical.append(exponent);
    }
    scan.SkipBlanks();
    if (!scan.AtEnd()) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    // An exponent too large for a double, as in "1,0E999", is reported here as an error.
    if (error != std::errc() || end != canonical.data() + canonical.size()) {
        return std::nullopt;
    }
    return value;
}

std::string NumberText(double value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    // Zero must leave here: stripping trailing zeros below would remove its only digits, and
    // digits.front() would have nothing to read.
    if (value == 0) {
        return "0"; // also for -0, which rounding can produce
    }
    // 15 significant digits, correctly rounded: "-d.ddddddddddddddde+XX".
    char buffer[40];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    const std::string_view scientific(buffer, end - buffer);
    const std::size_t e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (char c : scientific.substr(0, e)) {
        if (IsDigit(c)) {
            digits += c;
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    // Copied into a string because atoi needs a terminating null, which the view lacks.
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

    const char separator = GetRegionalSettings().decimalSeparator;
    std::string text = negative ? "-" : "";
    // The exponent is that of the first digit: 0.00001 (-5) is still written out, and 1E15, with
    // 16 integer digits, is not.
    if (exponent < -5 || exponent >= 15) {
        text += digits.front();
        if (digits.size() > 1) {
            text += separator;
            text.append(digits, 1);
        }
        text += 'E';
        text += std::to_string(exponent);
    } else if (exponent < 0) {
        text += '0';
        text += separator;
        // For 0.05 the exponent is -2, giving one zero between the separator and the 5.
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else {
        // 1200 has digits "12" and exponent 3, so two zeros are appended; 1234.5 is split after
        // its fourth digit.
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            text += digits;
            text.append(integerDigits - digits.size(), '0');
        } else {
            text.append(digits, 0, integerDigits);
            text += separator;
            text.append(digits, integerDigits);
        }
    }
    return text;
}

double RoundToDecimals(double value, int decimals) {
    double power = 1;
    for (int i = 0; i < decimals; ++i) {
        power *= 10;
    }
    const double factor = 1 / power;
    // nearbyint follows the default rounding mode: halves to the even neighbour.
    return std::nearbyint(value / factor) * factor;
}

std::string WithMinusSign(std::string text) {
    // Only a leading hyphen is replaced; the one in "1E-7" stays.
    if (text.starts_with('-')) {
        text.replace(0, 1, "\u2212");
    }
    return text;
}
