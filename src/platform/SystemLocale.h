// The user's regional settings, read from the system locale.
#pragma once

#include "storage/Global.h"

// Decimal and time separator of the system locale; '.' and ':' where the locale's own are not
// single ASCII characters.
RegionalSettings SystemRegionalSettings();
