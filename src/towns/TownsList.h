// Towns lists: the downloaded list turned into town entries ("Name@Id", one per line), and
// the parts of an entry.
#pragma once

#include <string>
#include <string_view>

// Part selectors of SplitTownEntry.
enum : int { TownEntryId = 1, TownEntryName = 2 };

// The town entries of a downloaded towns document (see AppendTownEntry), in the
// form the current profile names (text form of quoted items, XML form with a name tag and
// an id tag, or JSON form with a list member and name and id templates). When no entry
// results, the "No data" status text without a line feed.
std::string ParseTownsList(std::string_view document);

// The id (after the first "@") or the name (before it) of a town entry; an entry without
// "@" gives its digits as the id and its other characters as the name. At most 255
// characters; any other part selector gives empty text.
std::string SplitTownEntry(std::string_view entry, int part);

// The entry under which the current town stands in a towns list: TownName + "@" + TownNum.
std::string CurrentTownEntry();
