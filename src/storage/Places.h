// The user's places: towns kept to switch between, each with its weather profile. They live in
// the main settings file's [PLACES] section, which older versions ignore.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct Place {
    std::string profile;
    std::string townName;
    std::string townNum;

    bool operator==(const Place&) const = default;
};

inline constexpr std::size_t kMaxPlaces = 10;

// The stored places in their order: slots 1 to kMaxPlaces ("Profile<n>", "TownName<n>",
// "TownNum<n>"); a slot without a town id or whose profile is no plain file name is skipped.
std::vector<Place> ReadPlaces();
// Stores the first kMaxPlaces places in one atomic replace and empties the slots after them.
// Throws IniWriteError when the file cannot be written; it then stays as it was.
void WritePlaces(const std::vector<Place>& places);

// The index of the place of that profile and town id, or -1.
int FindPlace(const std::vector<Place>& places, const std::string& profile,
              const std::string& townNum);
