// Which profile and town the reading in the info window belongs to: a failed fetch keeps it in
// sight only while they are still the current ones.
#pragma once

#include <string>
#include <string_view>

struct LastReading {
    std::string profile;
    std::string town; // the town's id

    bool Belongs(std::string_view currentProfile, std::string_view currentTown) const {
        return profile == currentProfile && town == currentTown;
    }
};
