// The names of a search's towns; see TownChoiceNames.h.
#include "towns/TownChoiceNames.h"

#include "towns/TownsList.h"

#include <map>
#include <string_view>
#include <utility>

namespace {

// The value of `key` among the id's "&"-separated "key=value" parts; empty when absent.
std::string_view IdValue(std::string_view id, std::string_view key) {
    while (!id.empty()) {
        const std::size_t end = id.find('&');
        const std::string_view part = id.substr(0, end);
        if (part.size() > key.size() && part.starts_with(key) && part[key.size()] == '=') {
            return part.substr(key.size() + 1);
        }
        id = end == std::string_view::npos ? std::string_view() : id.substr(end + 1);
    }
    return {};
}

std::string Whereabouts(const std::string& id) {
    for (const auto& [lat, lon] : {std::pair{"lat", "lon"}, std::pair{"latitude", "longitude"}}) {
        const std::string_view latitude = IdValue(id, lat);
        const std::string_view longitude = IdValue(id, lon);
        if (!latitude.empty() && !longitude.empty()) {
            return std::string(latitude) + ", " + std::string(longitude);
        }
    }
    return id;
}

} // namespace

std::vector<std::string> TownChoiceNames(const std::vector<std::string>& entries) {
    std::vector<std::string> names;
    std::map<std::string, int> uses;
    names.reserve(entries.size());
    for (const std::string& entry : entries) {
        names.push_back(SplitTownEntry(entry, TownEntryName));
        ++uses[names.back()];
    }
    for (std::size_t n = 0; n < names.size(); ++n) {
        if (uses[names[n]] > 1) {
            names[n] += " (" + Whereabouts(SplitTownEntry(entries[n], TownEntryId)) + ")";
        }
    }
    return names;
}
