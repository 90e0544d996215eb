// The last good reading, kept in sight when a later fetch fails: the temperature shown and the
// time it was shown, for the profile and town it was fetched for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct LastReading {
    std::string profile;
    std::string town;        // the town's id
    std::string temperature; // as the info window showed it, with its unit
    std::string time;        // hours and minutes
};

// The line the status panel adds under a failure's message: the texts table's template with
// the temperature and the time put in. Empty when there is no reading, or when it belongs to
// another profile or town than the current ones.
std::string LastReadingLine(const std::optional<LastReading>& last, std::string_view profile,
                            std::string_view town);
