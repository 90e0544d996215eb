// Merging found towns into a towns list by id.
#include "towns/TownsMerge.h"

#include "towns/TownsList.h"

#include <unordered_set>

std::vector<std::string> MergeFoundTowns(const std::vector<std::string>& stored,
                                         const std::vector<std::string>& found) {
    std::unordered_set<std::string> foundIds;
    for (const std::string& town : found) {
        foundIds.insert(SplitTownEntry(town, TownEntryId));
    }
    std::vector<std::string> merged;
    merged.reserve(stored.size() + found.size());
    for (const std::string& town : stored) {
        if (!foundIds.contains(SplitTownEntry(town, TownEntryId))) {
            merged.push_back(town);
        }
    }
    merged.insert(merged.end(), found.begin(), found.end());
    return merged;
}
