// Built-in texts of the process-wide tables.
#include "storage/TextTables.h"

std::string AppName = "Breezel";
std::string AppVersion = "beta";
std::array<std::string, 14> ErrorMessages = {
    "",
    "NO CONNECTION",
    "BAD REQUEST",
    "BAD XML",
    "EMPTY XML",
    "NO SEARCH QUERY",
    "BAD SERVER NAME",
    "BAD QUERY",
    "BAD PROXY NAME",
    "BAD PROXY PORT",
    "SUPPORTED ONLY HTTP AND HTTPS",
    "BAD TOWN NUMBER. SELECT CORRECT ONE IN SETTINGS MENU",
    "Connecting...",
    "No data",
};
std::array<std::string, 2> TempMeasures = {"\u00B0C", "\u00B0F"};
std::array<std::string, 3> PressureMeasures = {"Torr (mmHg)", "Psi", "in Hg"};
std::array<std::string, 3> WindSpeedMeasures = {"m/s", "km/h", "mph"};
