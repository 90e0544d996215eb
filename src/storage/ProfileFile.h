// The current weather profile file: INI values and the towns block.
#pragma once

#include "storage/StorageErrors.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Full path of the current profile's file (<app folder>/profiles/<CurrentProfile>.bzp; a
// name that is not a plain file name counts as empty); creates the empty file when none
// exists, ignoring failure.
std::string ProfileFilePath();
// The file of the named profile; a name that is not a plain file name counts as empty.
std::filesystem::path ProfilePathOf(std::string name);
// The value, or `def` when it is missing.
std::string ReadProfileValue(std::string_view section, std::string_view key, std::string_view def);
// Every key line of the section: key and value, in file order.
std::vector<std::pair<std::string, std::string>> ReadProfileSection(std::string_view section);
// A source of profile values with ReadProfileValue's contract. Readers of the profile take one
// so that values held elsewhere (the profile editor's unsaved fields) can stand in for the file.
using ProfileValueReader = std::function<std::string(std::string_view section, std::string_view key,
                                                     std::string_view def)>;
// Throws IniWriteError when the file cannot be written; it then stays as it was.
void WriteProfileValue(std::string_view section, std::string_view key, std::string_view value);
// Replaces `list` with the stored town entries. Throws FileOpenError when the file cannot be read.
void LoadTownsList(std::vector<std::string>& list);
// Writes "STATIONS"/"COUNT" and, when the file holds both marker lines, the towns block at the
// end of the file, in one atomic replace. Throws IniWriteError when the file cannot be read
// (or, without a block, replaced) and FileCreateError when the rewrite with the block fails;
// a failure leaves the file as it was.
void SaveTownsList(const std::vector<std::string>& list);
// SaveTownsList into the named profile instead of the current one. False, with nothing
// written, when that profile's file no longer exists.
bool SaveProfileTownsList(std::string_view profile, const std::vector<std::string>& list);
// Reads the selected town of the current profile into TownNum and TownName.
void ReadSelectedTown();
