// Reading ISO 8601 period times and converting between UTC and the local wall clock.
#include "extract/ForecastTime.h"

#include <charconv>
#include <chrono>
#include <ctime>

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// A cursor over the text that reads runs of digits as numbers.
class TimeScanner {
public:
    explicit TimeScanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Skip(char c) {
        if (Peek() == c && !AtEnd()) {
            ++pos_;
            return true;
        }
        return false;
    }
    // A run of minDigits to maxDigits decimal digits.
    std::optional<int> Number(std::size_t minDigits, std::size_t maxDigits) {
        std::size_t end = pos_;
        while (end < text_.size() && end - pos_ < maxDigits && text_[end] >= '0' &&
               text_[end] <= '9') {
            ++end;
        }
        if (end - pos_ < minDigits) {
            return std::nullopt;
        }
        int value = 0;
        std::from_chars(text_.data() + pos_, text_.data() + end, value);
        pos_ = end;
        return value;
    }
    void SkipDigits() {
        while (Peek() >= '0' && Peek() <= '9') {
            ++pos_;
        }
    }
    void SkipBlanks() {
        while (Skip(' ')) {
        }
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The offset after a time: "Z", or a sign and hours with optional minutes; 0 for Z.
std::optional<int64_t> ReadOffset(TimeScanner& scan) {
    if (scan.Skip('Z') || scan.Skip('z')) {
        return 0;
    }
    const bool negative = scan.Peek() == '-';
    if (!scan.Skip('+') && !scan.Skip('-')) {
        return std::nullopt;
    }
    const auto hours = scan.Number(2, 2);
    if (!hours || *hours > 23) {
        return std::nullopt;
    }
    int minutes = 0;
    const bool colon = scan.Skip(':');
    if (colon || !scan.AtEnd()) {
        const auto read = scan.Number(2, 2);
        if (!read || *read > 59) {
            return std::nullopt;
        }
        minutes = *read;
    }
    const int64_t offset = *hours * 3600 + minutes * 60;
    return negative ? -offset : offset;
}

unsigned DaysInMonth(int year, unsigned month) {
    return static_cast<unsigned>(
        std::chrono::year_month_day_last(std::chrono::year(year),
                                         std::chrono::month_day_last(std::chrono::month(month)))
            .day());
}

} // namespace

std::optional<PeriodTime> ParsePeriodTime(std::string_view text, bool zonelessIsUtc) {
    TimeScanner scan(text);
    scan.SkipBlanks();
    const auto year = scan.Number(4, 4);
    if (!year || !scan.Skip('-')) {
        return std::nullopt;
    }
    const auto month = scan.Number(1, 2);
    if (!month || !scan.Skip('-')) {
        return std::nullopt;
    }
    const auto day = scan.Number(1, 2);
    if (!day || *year < 1900 || *month < 1 || *month > 12 || *day < 1 ||
        static_cast<unsigned>(*day) > DaysInMonth(*year, *month)) {
        return std::nullopt;
    }
    PeriodTime time;
    time.seconds = DaysFromCivil(*year, *month, *day) * kSecondsPerDay;
    const bool blank = scan.Skip(' ');
    scan.SkipBlanks();
    if (scan.AtEnd()) {
        time.wholeDay = true;
        return time;
    }
    if (!blank && !scan.Skip('T') && !scan.Skip('t')) {
        return std::nullopt;
    }
    const auto hour = scan.Number(1, 2);
    if (!hour || *hour > 24) {
        return std::nullopt;
    }
    int minute = 0;
    int second = 0;
    if (scan.Skip(':')) {
        const auto readMinute = scan.Number(2, 2);
        if (!readMinute || *readMinute > 59) {
            return std::nullopt;
        }
        minute = *readMinute;
        if (scan.Skip(':')) {
            const auto readSecond = scan.Number(2, 2);
            if (!readSecond || *readSecond > 60) {
                return std::nullopt;
            }
            second = *readSecond;
            if (scan.Skip('.') || scan.Skip(',')) {
                scan.SkipDigits();
            }
        }
    }
    time.seconds += *hour * 3600 + minute * 60 + second;
    time.utc = zonelessIsUtc;
    scan.SkipBlanks();
    if (!scan.AtEnd()) {
        const auto offset = ReadOffset(scan);
        scan.SkipBlanks();
        if (!offset || !scan.AtEnd()) {
            return std::nullopt;
        }
        time.seconds -= *offset;
        time.utc = true;
    }
    return time;
}

int64_t DaysFromCivil(int year, unsigned month, unsigned day) {
    const std::chrono::sys_days days{std::chrono::year(year) / std::chrono::month(month) /
                                     std::chrono::day(day)};
    return days.time_since_epoch().count();
}

CivilDate CivilFromDays(int64_t days) {
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(days))};
    return {static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day())};
}

ForecastClock SystemForecastClock() {
    return {
        .nowUtc = static_cast<int64_t>(std::time(nullptr)),
        .utcOffsetAt = [](int64_t utcSeconds) -> int64_t {
            const std::time_t moment = static_cast<std::time_t>(utcSeconds);
            std::tm local{};
            if (!localtime_r(&moment, &local)) {
                return 0;
            }
            return local.tm_gmtoff;
        },
    };
}

int64_t LocalSeconds(const PeriodTime& time, const ForecastClock& clock) {
    return time.utc ? time.seconds + clock.utcOffsetAt(time.seconds) : time.seconds;
}
