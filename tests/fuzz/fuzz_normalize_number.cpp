// Arbitrary texts as numbers under both regional decimal separators: no crash, a text
// without a decimal mark reads as an integer, and the number text of what was read reads
// back as the same value to 15 significant digits.
#include "FuzzSupport.h"

#include "extract/NumberText.h"
#include "extract/WeatherValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The number text read back with "." as its mark (std::from_chars also takes "1E20").
double ReadBack(std::string text, char separator) {
    std::replace(text.begin(), text.end(), separator, '.');
    double value = NAN;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) {
        return 0;
    }
    const char separator = bytes[0] % 2 == 0 ? '.' : ',';
    SetRegionalSettings({.decimalSeparator = separator});
    const std::string_view text(reinterpret_cast<const char*>(bytes) + 1, size - 1);

    const ParsedNumber number = NormalizeNumber(text, 0);
    const bool hasMark = text.find_first_of(".,") != std::string_view::npos;
    Check(hasMark == std::holds_alternative<double>(number), "the form follows the mark");

    const double value = std::visit([](auto v) { return static_cast<double>(v); }, number);
    Check(std::isfinite(value), "finite");
    const double back = ReadBack(NumberText(value), separator);
    Check(std::fabs(back - value) <= 1e-14 * std::fabs(value), "number text reads back");
    return 0;
}
