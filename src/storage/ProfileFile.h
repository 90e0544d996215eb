// The current weather profile file: INI values and the towns block.
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::string ProfileFilePath();
std::string ReadProfileValue(std::string_view section, std::string_view key, std::string_view def);
void WriteProfileValue(std::string_view section, std::string_view key, std::string_view value);
void LoadTownsList(std::vector<std::string>& list);
void SaveTownsList(const std::vector<std::string>& list);
// Reads the selected town of the current profile into TownNum and TownName.
void ReadSelectedTown();
