// The units of a first start: those of the locale's measurement system, stored as the settings
// dialog stores a user's choice.
#pragma once

class QLocale;

// Unit numbers of the "MEASURE" settings.
struct UnitChoice {
    int temperature; // 0 °C, 1 °F
    int pressure;    // 0 mmHg, 1 psi, 2 inHg, 3 hPa
    int windSpeed;   // 0 m/s, 1 km/h, 2 mph, 3 kn
};

// United States customary units: °F, mph, inHg; British: °C, mph, hPa; metric: °C, m/s, hPa.
UnitChoice LocaleUnits(const QLocale& locale);

// Stores the locale's units in Breezel.ini unless a unit is stored there already; true when it
// stored them.
bool StoreLocaleUnits(const QLocale& locale);
