// The names under which a search's towns are offered to choose from.
#pragma once

#include <string>
#include <vector>

// Each entry's name (SplitTownEntry); where two entries have the same name,
// both get the coordinates their id holds ("lat=…&lon=…" or "latitude=…&longitude=…") in
// brackets, or else the id itself, so that no two read the same.
std::vector<std::string> TownChoiceNames(const std::vector<std::string>& entries);
