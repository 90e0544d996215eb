// The user's regional settings, read from the system locale, and the system's time zone.
#pragma once

#include "storage/Global.h"

#include <string>

class QLocale;

// Decimal and time separator of the locale; '.' and ':' where the locale's own are not single
// printable ASCII characters.
RegionalSettings RegionalSettingsOf(const QLocale& locale);
RegionalSettings SystemRegionalSettings();

// The IANA name of the system's time zone ("Europe/Berlin"; $TZ first, as the C library has it).
std::string SystemTimeZoneId();
