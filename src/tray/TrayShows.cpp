/*
 * Converts the tray choice to and from its enumerator's number in the settings file, so reordering
 * the enumerators would change what stored values mean.
 */
#include "tray/TrayShows.h"

#include "extract/NumberText.h"
#include "storage/Global.h"

#include <string>

namespace {

constexpr char kSection[] = "TRAY";
constexpr char kKey[] = "SHOWS";

} // namespace

TrayShows StoredTrayShows() {
    // Text that gives no number becomes 0 and, like an out-of-range 7, lands in the default case.
    switch (ParseInteger(ReadSetting(kSection, kKey, SettingsFile)).value_or(0)) {
    case static_cast<int>(TrayShows::Condition):
        return TrayShows::Condition;
    case static_cast<int>(TrayShows::Both):
        return TrayShows::Both;
    default:
        return TrayShows::Temperature;
    }
}

void StoreTrayShows(TrayShows shows) {
    WriteSetting(kSection, kKey, std::to_string(static_cast<int>(shows)), SettingsFile);
}
