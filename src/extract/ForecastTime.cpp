// Reading ISO 8601 period times and converting between UTC and the local wall clock.
#include "extract/ForecastTime.h"

#include "extract/TextScanner.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>

namespace {

// Parses period times into seconds since 1970 and moves them between the UTC and the local clock.
// A parsed time carries a flag for the clock its seconds are on, and the conversion functions test
// that flag before they apply an offset from the ForecastClock. Seconds from times with different
// flags must therefore not be compared until both have been through LocalSeconds or both through
// UtcMoment. Calendar arithmetic is left to std::chrono, counted in whole days from the epoch.
constexpr int64_t kSecondsPerDay = 86400;

// A run of minDigits to maxDigits decimal digits read as a number.
std::optional<int> Number(Scanner& scan, std::size_t minDigits, std::size_t maxDigits) {
    // The whole run of digits is taken before its length is checked, so "20261215" fails as a year
    // instead of being split. Callers ask for four digits at most, which an int holds.
    const std::string_view digits = scan.Digits();
    if (digits.size() < minDigits || digits.size() > maxDigits) {
        return std::nullopt;
    }
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// The caller must pass at least two digits; the length is not checked here.
int TwoDigitValue(std::string_view digits) {
    return (digits[0] - '0') * 10 + (digits[1] - '0');
}

// The offset after a time: "Z" (0), or a sign and "hh", "hhmm" or "hh:mm".
std::optional<int64_t> ReadOffset(Scanner& scan) {
    if (scan.Skip('Z') || scan.Skip('z')) {
        return 0;
    }
    // The sign has to be noted before the skips below consume it.
    const bool negative = scan.Peek() == '-';
    if (!scan.Skip('+') && !scan.Skip('-')) {
        return std::nullopt;
    }
    const std::string_view digits = scan.Digits();
    // "+0530" carries its minutes in the same run, "+05:30" in a second one, and "+05" keeps "00".
    // A dangling "+05:" leaves the minutes empty and is refused below.
    std::string_view minutes = digits.size() == 4 ? digits.substr(2) : "00";
    if (digits.size() == 2 && scan.Skip(':')) {
        minutes = scan.Digits();
    }
    if ((digits.size() != 2 && digits.size() != 4) || minutes.size() != 2) {
        return std::nullopt;
    }
    const int hourValue = TwoDigitValue(digits.substr(0, 2));
    const int minuteValue = TwoDigitValue(minutes);
    if (hourValue > 23 || minuteValue > 59) {
        return std::nullopt;
    }
    // "-05:30" gives -(18000 + 1800) = -19800; positive offsets lie east of UTC.
    const int64_t offset = hourValue * 3600 + minuteValue * 60;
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
    Scanner scan(text);
    scan.SkipBlanks();
    const auto year = Number(scan, 4, 4);
    if (!year || !scan.Skip('-')) {
        return std::nullopt;
    }
    const auto month = Number(scan, 1, 2);
    if (!month || !scan.Skip('-')) {
        return std::nullopt;
    }
    const auto day = Number(scan, 1, 2);
    // The month is checked before DaysInMonth is called, so that function gets only 1 to 12.
    // 2024-02-29 passes, while 2025-02-29 is refused.
    if (!day || *year < 1900 || *month < 1 || *month > 12 || *day < 1 ||
        static_cast<unsigned>(*day) > DaysInMonth(*year, *month)) {
        return std::nullopt;
    }
    PeriodTime time;
    // Midnight at the start of the date: 1970-01-02 gives 1 * 86400. The time of day and the
    // offset are added to this later.
    time.seconds = DaysFromCivil(*year, *month, *day) * kSecondsPerDay;
    // The blank is remembered because it can stand for the "T", but it may also just trail a bare
    // date, which the end check settles first.
    const bool blank = scan.Skip(' ');
    scan.SkipBlanks();
    if (scan.AtEnd()) {
        // Returns before zonelessIsUtc is applied: a bare date stays local, so no offset can push
        // it into a neighbouring day.
        time.wholeDay = true;
        return time;
    }
    if (!blank && !scan.Skip('T') && !scan.Skip('t')) {
        return std::nullopt;
    }
    const auto hour = Number(scan, 1, 2);
    if (!hour || *hour > 24) {
        return std::nullopt;
    }
    int minute = 0;
    int second = 0;
    bool fraction = false; // a fraction of a second other than zero
    // Minutes are optional, so "T06Z" is read as 06:00 UTC, but "T0600" has already failed as an
    // hour of four digits.
    if (scan.Skip(':')) {
        const auto readMinute = Number(scan, 2, 2);
        if (!readMinute || *readMinute > 59) {
            return std::nullopt;
        }
        minute = *readMinute;
        if (scan.Skip(':')) {
            const auto readSecond = Number(scan, 2, 2);
            if (!readSecond || *readSecond > 60) {
                return std::nullopt;
            }
            // A leap second stays in its minute, and so in its day.
            second = std::min(*readSecond, 59);
            if (scan.Skip('.') || scan.Skip(',')) {
                // The fraction is dropped from the result; it matters only to the 24:00 check,
                // where "24:00:00.0" passes and "24:00:00.5" does not.
                fraction = scan.Digits().find_first_not_of('0') != std::string_view::npos;
            }
        }
    }
    // 24:00 is the end of the day; no later time of that hour exists.
    if (*hour == 24 && (minute != 0 || second != 0 || fraction)) {
        return std::nullopt;
    }
    // Hour 24 adds 86400 seconds, which lands on 00:00 of the next day without special handling.
    time.seconds += *hour * 3600 + minute * 60 + second;
    time.utc = zonelessIsUtc;
    scan.SkipBlanks();
    if (!scan.AtEnd()) {
        const auto offset = ReadOffset(scan);
        scan.SkipBlanks();
        if (!offset || !scan.AtEnd()) {
            return std::nullopt;
        }
        // Local time is UTC plus the offset, so it is subtracted: 06:00+01:00 is stored as 05:00
        // UTC. An explicit offset overrides zonelessIsUtc.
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

// Negative counts work too: -1 gives 1969-12-31.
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
            // If the moment cannot be converted, the offset is 0 and local time is treated as UTC.
            // On success tm_gmtoff already includes daylight saving time.
            if (!localtime_r(&moment, &local)) {
                return 0;
            }
            return local.tm_gmtoff;
        },
    };
}

int64_t LocalSeconds(const PeriodTime& time, const ForecastClock& clock) {
    // 23:30 UTC at an offset of 3600 becomes 00:30 of the next day, so a period's local date can
    // differ from its UTC date. Times already local, whole days among them, pass unchanged.
    return time.utc ? time.seconds + clock.utcOffsetAt(time.seconds) : time.seconds;
}

int64_t UtcOfLocal(int64_t localSeconds, const ForecastClock& clock) {
    // The offset that holds at the moment the local time names; the offset of an hour earlier
    // picks the first of a repeated hour.
    const int64_t guess = localSeconds - clock.utcOffsetAt(localSeconds - 3600);
    return localSeconds - clock.utcOffsetAt(guess);
}

int64_t UtcMoment(const PeriodTime& time, const ForecastClock& clock) {
    return time.utc ? time.seconds : UtcOfLocal(time.seconds, clock);
}
