// The time zone's town: "TIMEZONES" maps each zone to a town name of the towns block.
#include "towns/TimeZoneTown.h"

#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "towns/TownsList.h"

#include <vector>

std::string TimeZoneTownEntry(std::string_view zone) {
    if (zone.empty()) {
        return {};
    }
    const std::string name = ReadProfileValue("TIMEZONES", zone, "");
    if (name.empty()) {
        return {};
    }
    std::vector<std::string> towns;
    LoadTownsList(towns);
    for (const std::string& entry : towns) {
        if (SplitTownEntry(entry, TownEntryName) == name) {
            return entry;
        }
    }
    return {};
}

bool SelectTimeZoneTown(std::string_view zone) {
    const std::string entry = TimeZoneTownEntry(zone);
    const std::string id = SplitTownEntry(entry, TownEntryId);
    if (id.empty()) {
        return false;
    }
    const std::string name = SplitTownEntry(entry, TownEntryName);
    WriteProfileValue("XML", "TownNum", id);
    WriteProfileValue("XML", "TownName", name);
    SetTownNum(id);
    SetTownName(name);
    return true;
}
