// Forecast periods out of their records: references resolved, times and numbers read.
#include "extract/ForecastReader.h"

#include "extract/ForecastRecords.h"
#include "storage/Utf8Text.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace {

// Builds forecast periods by handing a visitor to the XML or JSON walker, which calls it with a
// lookup for one record at a time. The visitor resolves each layout reference through that lookup,
// first by alternatives and then by template, and parses the resulting text as a time or a number.
// Only the start time is required; other fields that fail to resolve or parse stay empty. The
// visitor's return value steers the walk, so it also enforces the limit on periods.
std::optional<std::string> TemplateText(const FieldLookup& lookup, std::string_view reference);

// The text of a reference or of a template of references; of the first alternative found.
std::optional<std::string> FieldText(const FieldLookup& lookup, std::string_view reference) {
    // Alternatives are split at "|" before braces are looked at, so a bar inside "{...}" would cut
    // the template in two. The search ends at the first text found, even one that later fails to
    // parse as a number or a time.
    while (!reference.empty()) {
        const std::size_t bar = reference.find('|');
        if (auto text = TemplateText(lookup, reference.substr(0, bar))) {
            return text;
        }
        reference = bar == std::string_view::npos ? std::string_view() : reference.substr(bar + 1);
    }
    return std::nullopt;
}

std::optional<std::string> TemplateText(const FieldLookup& lookup, std::string_view reference) {
    if (reference.empty()) {
        return std::nullopt;
    }
    if (reference.find('{') == std::string_view::npos) {
        return lookup(reference);
    }
    std::string text;
    std::size_t pos = 0;
    while (pos < reference.size()) {
        const std::size_t open = reference.find('{', pos);
        // With no opening brace left, close is npos too, so the branch below copies the remaining
        // literal text; an unclosed brace is copied the same way.
        const std::size_t close = open == std::string_view::npos ? open : reference.find('}', open);
        if (close == std::string_view::npos) {
            text += reference.substr(pos);
            break;
        }
        text += reference.substr(pos, open - pos);
        const auto part = lookup(reference.substr(open + 1, close - open - 1));
        // One missing part voids the whole template: "{@year}-{@month}" without a month gives
        // nothing rather than "2026-", and the next alternative gets its turn.
        if (!part) {
            return std::nullopt;
        }
        text += *part;
        pos = close + 1;
    }
    return text;
}

std::optional<double> FieldNumber(const FieldLookup& lookup, std::string_view reference) {
    const auto text = FieldText(lookup, reference);
    return text ? ParseForecastNumber(*text) : std::nullopt;
}

std::optional<PeriodTime> FieldTime(const FieldLookup& lookup, std::string_view reference,
                                    const ForecastLayout& layout) {
    const auto text = FieldText(lookup, reference);
    return text ? ParsePeriodTime(*text, layout.zonelessIsUtc) : std::nullopt;
}

} // namespace

std::vector<ForecastPeriod>
ReadForecastPeriods(std::string_view answer, const ForecastLayout& layout,
                    const std::function<bool(const ForecastPeriod&)>& skip) {
    std::vector<ForecastPeriod> periods;
    if (!HasForecast(layout)) {
        return periods;
    }
    const RecordVisitor visit = [&](const FieldLookup& lookup) {
        // The start is read first because a period cannot be placed without it; returning true
        // passes over this record and continues the walk.
        const auto start = FieldTime(lookup, layout.time, layout);
        if (!start) {
            return true;
        }
        ForecastPeriod period{
            .start = *start,
            .end = FieldTime(lookup, layout.end, layout),
            .temperature = FieldNumber(lookup, layout.temperature),
            .high = FieldNumber(lookup, layout.high),
            .low = FieldNumber(lookup, layout.low),
            .code = CutText(FieldText(lookup, layout.code).value_or(""), kShortTextLimit),
            .precipitation = FieldNumber(lookup, layout.precipitation),
            .probability = FieldNumber(lookup, layout.probability),
        };
        // This has to come before the push, so that skipped periods leave room for later ones
        // under the limit.
        if (skip && skip(period)) {
            return true;
        }
        periods.push_back(std::move(period));
        // False once the 2000th period is stored; the walkers then stop altogether, leaving any
        // further lists unread.
        return periods.size() < kMaxForecastPeriods;
    };
    if (layout.json) {
        VisitJsonRecords(answer, layout, visit);
    } else {
        VisitXmlRecords(answer, layout, visit);
    }
    return periods;
}

// Leading plus signs are removed because std::from_chars does not accept them. Amounts and
// probabilities are parsed here too, so the temperature cap applies to them as well.
std::optional<double> ParseForecastNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    if (text.empty() || text.size() > 64) {
        return std::nullopt;
    }
    std::string normalized(text);
    for (char& c : normalized) {
        // "-3,4" becomes "-3.4". A text with both marks, "1,234.5", becomes "1.234.5", where
        // parsing stops at the second point and the end check below rejects it.
        if (c == ',') {
            c = '.';
        }
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
    // The whole text must be consumed, so "12 C" is refused. The finite check is needed because
    // from_chars accepts "nan", which would pass the magnitude comparison.
    if (error != std::errc() || end != normalized.data() + normalized.size() ||
        !std::isfinite(value) || std::fabs(value) > kMaxForecastTemperature) {
        return std::nullopt;
    }
    return value;
}
