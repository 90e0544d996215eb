// The places in the main settings file; see Places.h.
#include "storage/Places.h"

#include "storage/Global.h"
#include "storage/ProfileName.h"
#include "storage/TextLines.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

constexpr const char* kSection = "PLACES";

std::string Key(const char* name, std::size_t slot) {
    return name + std::to_string(slot);
}

} // namespace

std::vector<Place> ReadPlaces() {
    // Keys are found without regard to letter case, as every INI read does.
    std::map<std::string, std::string> values;
    for (auto& [key, value] : ReadSettingsSection(kSection, SettingsFile)) {
        values.try_emplace(AsciiLowerCase(key), std::move(value));
    }
    auto value = [&values](const char* name, std::size_t slot) {
        const auto found = values.find(AsciiLowerCase(Key(name, slot)));
        return found == values.end() ? std::string() : found->second;
    };
    std::vector<Place> places;
    for (std::size_t slot = 1; slot <= kMaxPlaces; ++slot) {
        Place place{value("Profile", slot), value("TownName", slot), value("TownNum", slot)};
        if (!place.townNum.empty() && IsPlainProfileName(place.profile)) {
            places.push_back(std::move(place));
        }
    }
    return places;
}

void WritePlaces(const std::vector<Place>& places) {
    std::vector<std::pair<std::string, std::string>> values;
    for (std::size_t slot = 1; slot <= kMaxPlaces; ++slot) {
        const Place place = slot <= places.size() ? places[slot - 1] : Place{};
        values.emplace_back(Key("Profile", slot), place.profile);
        values.emplace_back(Key("TownName", slot), place.townName);
        values.emplace_back(Key("TownNum", slot), place.townNum);
    }
    WriteSettings(kSection, values, SettingsFile);
}

int FindPlace(const std::vector<Place>& places, const std::string& profile,
              const std::string& townNum) {
    const auto found = std::find_if(places.begin(), places.end(), [&](const Place& place) {
        return place.profile == profile && place.townNum == townNum;
    });
    return found == places.end() ? -1 : static_cast<int>(found - places.begin());
}
