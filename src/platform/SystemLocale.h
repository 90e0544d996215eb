// The user's regional settings, read from the system locale.
#pragma once

#include "storage/Global.h"

class QLocale;

// Decimal and time separator of the locale; '.' and ':' where the locale's own are not single
// printable ASCII characters.
RegionalSettings RegionalSettingsOf(const QLocale& locale);
RegionalSettings SystemRegionalSettings();
