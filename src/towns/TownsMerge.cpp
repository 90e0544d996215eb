// Merging found towns into a towns list by id.
#include "towns/TownsMerge.h"

#include "towns/TownsList.h"

#include <unordered_set>

std::vector<std::string> MergeFoundTowns(const std::vector<std::string>& stored,
                                         const std::vector<std::string>& found) {
    std::unordered_set<std::string> foundIds;
    std::vector<std::string> firstFound;
    for (const std::string& town : found) {
        if (foundIds.insert(SplitTownEntry(town, TownEntryId)).second) {
            firstFound.push_back(town);
        }
    }
    std::vector<std::string> merged;
    merged.reserve(stored.size() + firstFound.size());
    for (const std::string& town : stored) {
        if (!foundIds.contains(SplitTownEntry(town, TownEntryId))) {
            merged.push_back(town);
        }
    }
    merged.insert(merged.end(), firstFound.begin(), firstFound.end());
    return merged;
}
