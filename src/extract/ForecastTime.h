// Times of forecast periods: ISO 8601 texts read into seconds, and calendar dates.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// A period's time as a service writes it.
struct PeriodTime {
    // Seconds since 1970-01-01 00:00: on the UTC clock when `utc` is set, otherwise on the
    // wall clock of the place the forecast is shown (a local date and time without an offset).
    int64_t seconds{0};
    bool utc{false};
    // Only a date was given: the period is that whole local day.
    bool wholeDay{false};
};

// Reads "2026-12-15", "2026-12-15T06:00", "2026-12-15 06:00:00Z", "2026-12-15T06:00:00+01:00"
// (the month, day and hour may have one digit; seconds and a fraction may follow the minutes;
// the offset may be "+01", "+0100" or "+01:00"). A text with "Z" or an offset is a UTC time;
// one without is local, or UTC when `zonelessIsUtc` is set. "24:00" is the next day's start;
// a leap second ":60" is read as ":59", in its own day. Nothing for any other form, a date
// outside the years 1900 to 9999 or a field out of its range (such as "24:30").
std::optional<PeriodTime> ParsePeriodTime(std::string_view text, bool zonelessIsUtc);

// Days since 1970-01-01 of a calendar date (proleptic Gregorian), and back.
int64_t DaysFromCivil(int year, unsigned month, unsigned day);
struct CivilDate {
    int year{1970};
    unsigned month{1};
    unsigned day{1};
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};
CivilDate CivilFromDays(int64_t days);

// The user's clock: the present moment and the offset of local time from UTC, in seconds, at
// a given UTC moment (DST changes it through the year).
struct ForecastClock {
    int64_t nowUtc{0};
    std::function<int64_t(int64_t utcSeconds)> utcOffsetAt;
};

// The system's clock and time zone (TZ, /etc/localtime).
ForecastClock SystemForecastClock();

// A period's time on the local wall clock.
int64_t LocalSeconds(const PeriodTime& time, const ForecastClock& clock);
// The UTC moment of a local wall-clock time (of the first of two in the hour a DST change
// repeats).
int64_t UtcOfLocal(int64_t localSeconds, const ForecastClock& clock);
// A period's time on the UTC clock.
int64_t UtcMoment(const PeriodTime& time, const ForecastClock& clock);
