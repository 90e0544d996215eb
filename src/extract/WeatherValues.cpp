// Weather values: where the profile says a quantity stands, how it reads as a number, and
// the words of the cloudiness list.
#include "extract/WeatherValues.h"

#include "extract/ConvertsUnit.h"
#include "extract/NumberText.h"
#include "extract/XMLParser.h"
#include "storage/Global.h"
#include "storage/Utf8Text.h"

#include <algorithm>
#include <map>

namespace {

std::string ReadShortProfileValue(const ProfileValueReader& profile, std::string_view section,
                                  std::string_view key) {
    return CutText(profile(section, key, ""), kShortTextLimit);
}

using ProfileFileReader = std::string (*)(std::string_view, std::string_view, std::string_view);

// The cloudiness entries numbered 1 to `count`, by number. The profile file lists those it
// holds, so that a huge COUNT costs nothing (a key written twice counts where it is first
// written, as a read finds it); another reader (the editor's unsaved rows) holds no more
// entries than its own COUNT and is asked number by number.
std::map<int64_t, std::string> CloudinessEntries(int64_t count, const ProfileValueReader& profile) {
    std::map<int64_t, std::string> entries;
    const auto* reader = profile.target<ProfileFileReader>();
    if (!reader || *reader != &ReadProfileValue) {
        for (int64_t i = 1; i <= count; ++i) {
            entries.emplace(i, profile("CLOUDNESS", std::to_string(i), ""));
        }
        return entries;
    }
    for (auto& [key, entry] : ReadProfileSection("CLOUDNESS")) {
        // Only the key a read of std::to_string(number) finds: digits without a leading zero.
        if (key.empty() || key.size() > 10 || key.front() == '0' ||
            key.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const int64_t number = std::stoll(key);
        if (number <= count) {
            entries.emplace(number, std::move(entry));
        }
    }
    return entries;
}

double ToDouble(const ParsedNumber& number) {
    return std::visit([](auto value) { return static_cast<double>(value); }, number);
}

} // namespace

std::string ExtractWeatherValue(std::string_view quantity, std::string_view document, bool noUnit,
                                const ProfileValueReader& profile) {
    return ReadWeatherValue(quantity, WeatherAnswer(document, profile), noUnit, profile).text;
}

WeatherReading ReadWeatherValue(std::string_view quantity, const WeatherAnswer& answer, bool noUnit,
                                const ProfileValueReader& profile) {
    const std::string parent = ReadShortProfileValue(profile, "XML", "PARENT_TAG");
    const std::string element = ReadShortProfileValue(profile, quantity, "PARENT_TAG");
    const std::string attribute1 = ReadShortProfileValue(profile, quantity, "SUBTAG1");
    const std::string attribute2 = ReadShortProfileValue(profile, quantity, "SUBTAG2");

    bool found = true;
    bool number = true;
    const auto numberOf = [&](std::string_view attribute) {
        const TagValue raw = answer.Find(parent, element, attribute);
        found = found && raw.found;
        const std::optional<ParsedNumber> read = ReadNumber(CutText(raw.text, kShortTextLimit));
        number = number && read.has_value();
        return read ? ToDouble(*read) : 0.0;
    };
    double value = 0;
    if (!attribute1.empty() && !attribute2.empty()) {
        const double value1 = numberOf(attribute1);
        const double value2 = numberOf(attribute2);
        value = RoundToDecimals((value1 + value2) / 2, 2);
    } else {
        value = numberOf(attribute1.empty() ? attribute2 : attribute1);
    }
    number = number && ShowsFinite(quantity, value, profile);
    return {ConvertMeasure(quantity, noUnit, value, profile), found, found && number, value};
}

std::optional<ParsedNumber> ReadNumber(std::string_view text) {
    const char separator = GetRegionalSettings().decimalSeparator;
    std::string normalized(text);
    std::replace_if(
        normalized.begin(), normalized.end(), [](char c) { return c == '.' || c == ','; },
        separator);
    if (normalized.find(separator) != std::string::npos) {
        if (const std::optional<double> read = ParseDecimal(normalized, separator)) {
            return *read;
        }
        return std::nullopt;
    }
    if (const std::optional<int32_t> read = ParseInteger(normalized)) {
        return *read;
    }
    return std::nullopt;
}

ParsedNumber NormalizeNumber(std::string_view text, int32_t def) {
    if (const std::optional<ParsedNumber> read = ReadNumber(text)) {
        return *read;
    }
    // The default takes the form the text has: a double where it holds a decimal mark.
    const char marks[] = {'.', ',', GetRegionalSettings().decimalSeparator};
    const bool decimal = text.find_first_of(std::string_view(marks, 3)) != std::string_view::npos;
    return decimal ? ParsedNumber(static_cast<double>(def)) : ParsedNumber(def);
}

std::string CloudnessText(std::string_view value, const ProfileValueReader& profile) {
    return FindCloudiness(value, profile).words;
}

Cloudiness SplitCloudiness(std::string_view entry) {
    const std::string rest = SplitPair(entry, 2);
    const std::size_t last = rest.rfind(';');
    if (last == std::string::npos) {
        return {rest, {}};
    }
    const std::string_view icon = std::string_view(rest).substr(last + 1);
    const bool isName = !icon.empty() && icon.size() <= 64 && std::ranges::all_of(icon, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.';
    });
    if (!isName) {
        return {rest, {}};
    }
    return {rest.substr(0, last), std::string(icon)};
}

Cloudiness FindCloudiness(std::string_view value, const ProfileValueReader& profile) {
    const std::string wanted = CutText(value, kShortTextLimit);
    const int64_t count = ParseInteger(profile("CLOUDNESS", "COUNT", "0")).value_or(0);
    // Only the entries that exist are looked at, in the order of their numbers, so that a huge
    // COUNT costs nothing. A missing entry reads as empty text, which matches only an empty
    // value and then gives no words.
    int64_t next = 1;
    for (const auto& [number, entry] : CloudinessEntries(count, profile)) {
        if (number != next && wanted.empty()) {
            return {};
        }
        if (SplitPair(entry, 1) == wanted) {
            return SplitCloudiness(entry);
        }
        next = number + 1;
    }
    return {};
}

std::string SplitPair(std::string_view entry, int part) {
    const std::size_t p = entry.find(';');
    switch (part) {
    case 1:
        return p == std::string_view::npos ? std::string() : std::string(entry.substr(0, p));
    case 2:
        return p == std::string_view::npos ? std::string(entry) : std::string(entry.substr(p + 1));
    default:
        return {};
    }
}
