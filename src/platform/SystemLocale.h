// The user's regional settings and languages, read from the system locale, and the system's
// time zone.
#pragma once

#include "storage/Global.h"
#include "storage/TextsFileChoice.h"

#include <string>

class QLocale;

// Decimal and time separator of the locale; '.' and ':' where the locale's own are not single
// printable ASCII characters.
RegionalSettings RegionalSettingsOf(const QLocale& locale);
RegionalSettings SystemRegionalSettings();

// The environment's LANGUAGE, LC_ALL, LC_MESSAGES and LANG (empty where unset).
LocaleVariables SystemLocaleVariables();

// The IANA name of the system's time zone ("Europe/Berlin"; $TZ first, as the C library has it).
std::string SystemTimeZoneId();
