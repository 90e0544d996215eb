// The town of the system's time zone, taken from the current profile, for a first start
// without a selected town.
#pragma once

#include <string>
#include <string_view>

// The towns-block entry ("Name@Id") of the town that the current profile's "TIMEZONES"
// section names for the time zone (an IANA name such as "Europe/Berlin"); empty when the
// profile names none or its towns block lacks that town.
std::string TimeZoneTownEntry(std::string_view zone);

// Stores the time zone's town as the current profile's town ("XML"/"TownNum" and
// "TownName") and as the process-wide TownNum and TownName. False, with nothing changed,
// when the profile has no town for the zone.
bool SelectTimeZoneTown(std::string_view zone);
