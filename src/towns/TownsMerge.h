// Towns found by a search joining a stored towns list.
#pragma once

#include <string>
#include <vector>

// The stored towns with the found ones added: a stored town with the id of a found one gives
// way to it, every other stored town stays; of found towns sharing an id only the first is
// added. Stored towns first, in their order, then the found ones in theirs.
std::vector<std::string> MergeFoundTowns(const std::vector<std::string>& stored,
                                         const std::vector<std::string>& found);
