// The tray item's tooltip, built from the texts the info window shows. Trays that never report
// the pointer (StatusNotifierItem hosts) show it on hover in place of the info window.
#pragma once

#include <string>
#include <vector>

// One row of the info window: its caption ("Humidity:") and the value beside it.
struct InfoWindowRow {
    std::string caption;
    std::string value;
};

// What the info window shows, as plain texts.
struct InfoWindowTexts {
    std::string town;
    std::string temperature;             // the temperature's value with its unit
    std::vector<InfoWindowRow> rows;     // the rows below the temperature, top to bottom
    std::string status;                  // the status line; empty when none
    std::vector<std::string> forecast{}; // the forecast rows, one text per day
    std::string credit{};                // the profile's credit line; empty when none
    std::string notice{}; // a warning shown with the values (a deprecated answer); empty when none
};

struct WeatherTooltip {
    std::string title;              // town and temperature, or the town over a status message
    std::vector<std::string> lines; // the body, one line each

    // Title and lines joined by line breaks; empty parts are left out.
    std::string Text() const;
};

// Title "town: temperature", the status line when there is one, the notice when there is one,
// one line "caption value" per row, then one line per forecast day; without a reading (no
// temperature) the town as title and the status line alone. The profile's credit, when it has
// one, ends either. Nothing at all before anything has been shown.
WeatherTooltip BuildWeatherTooltip(const InfoWindowTexts& shown);
