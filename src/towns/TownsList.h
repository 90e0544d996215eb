// Towns lists: the downloaded list turned into town entries ("Name@Id", one per line), and
// the parts of an entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Part selectors of SplitTownEntry.
enum : int { TownEntryId = 1, TownEntryName = 2 };

// A list with more towns than this is refused whole.
inline constexpr std::size_t kMaxTownsCount = 200'000;

// How a profile writes its towns list: the "STATIONS" keys "MEASURE" (0 text form of quoted
// items, 1 XML form with a name tag and an id tag, 2 JSON form; -1 when not a number),
// "LIST_TAG", "NAME_TAG" and "ID_TAG".
struct TownsListForm {
    int32_t form = 0;
    std::string listTag;
    std::string nameTag;
    std::string idTag;
};

// The towns-list form of the current profile.
TownsListForm ReadTownsListForm();

struct TownsListResult {
    std::vector<std::string> towns; // entries "Name@Id" in document order
    int32_t status = 0;             // a FetchStatus
};

// The towns of a downloaded towns document read in `form`, each entry made by TownEntry (no
// control characters, names cut). An entry whose name or id is empty is skipped. Status StatusOk
// with at least one town; StatusNoData (and no towns) when none results; StatusBadQuery (and no
// towns) when the list holds more than kMaxTownsCount towns.
TownsListResult ReadTownsList(std::string_view document, const TownsListForm& form);

// The town entries of a downloaded towns document, each followed by a line feed, read in the
// current profile's form (ReadTownsList). When no entry results, or the list is too long, the
// "No data" status text without a line feed.
std::string ParseTownsList(std::string_view document);

// The id (after the last "@") or the name (before it) of a town entry; an entry without
// "@" gives its digits as the id and its other characters as the name. At most 255
// characters; any other part selector gives empty text.
std::string SplitTownEntry(std::string_view entry, int part);

// The entry under which the current town stands in a towns list: TownName + "@" + TownNum.
std::string CurrentTownEntry();
