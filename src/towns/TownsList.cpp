// Towns list parsing and town entries.
#include "towns/TownsList.h"

#include "extract/NumberText.h"
#include "extract/XMLParser.h"
#include "net/FetchStatus.h"
#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "storage/TextLines.h"
#include "storage/TextTables.h"
#include "storage/Utf8Text.h"
#include "towns/JsonTownsList.h"
#include "towns/TownEntry.h"

#include <exception>

namespace {

constexpr int32_t kTextForm = 0;
constexpr int32_t kXmlForm = 1;
constexpr int32_t kJsonForm = 2;

// JSON values read from one towns list at most: room for the largest accepted list with
// generous elements, while a hostile list of bare numbers stops early instead of filling
// memory.
constexpr std::size_t kMaxJsonTownsValues = kMaxTownsCount * 32;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gathers the towns of a list: entries lacking a name or an id skipped, and the list refused
// once it grows past kMaxTownsCount.
class TownsCollector {
public:
    // False once the list is too long; reading should stop then.
    bool Add(std::string_view name, std::string_view id) {
        if (tooLong_) {
            return false;
        }
        if (name.empty() || id.empty()) {
            return true;
        }
        if (result_.towns.size() == kMaxTownsCount) {
            tooLong_ = true;
            return false;
        }
        result_.towns.push_back(TownEntry(name, id));
        return true;
    }

    void RefuseAsTooLong() { tooLong_ = true; }

    TownsListResult Finish() && {
        if (tooLong_) {
            result_.towns.clear();
            result_.status = StatusBadQuery;
        } else {
            result_.status = result_.towns.empty() ? StatusNoData : StatusOk;
        }
        return std::move(result_);
    }

private:
    TownsListResult result_;
    bool tooLong_ = false;
};

// Text form: every stretch between a pair of double quotes is a town; what stands outside
// the quotes is ignored, and an opening quote that is never closed ends the list.
void AddQuotedTowns(std::string_view text, TownsCollector& towns) {
    std::size_t pos = 0;
    while (true) {
        const std::size_t opening = text.find('"', pos);
        if (opening != std::string_view::npos) {
            pos = opening + 1;
        }
        const std::size_t closing = text.find('"', pos);
        if (closing == std::string_view::npos) {
            return;
        }
        const std::string_view item = text.substr(pos, closing - pos);
        if (!item.empty() &&
            !towns.Add(SplitTownEntry(item, TownEntryName), SplitTownEntry(item, TownEntryId))) {
            return;
        }
        pos = closing + 1;
    }
}

void AddTagPairs(std::string_view text, const TownsListForm& form, TownsCollector& towns) {
    ForEachTagPair(text, form.nameTag, form.idTag,
                   [&towns](std::string_view name, std::string_view id) { towns.Add(name, id); });
}

void AddJsonTowns(std::string_view text, const TownsListForm& form, TownsCollector& towns) {
    const bool whole = JsonTownEntries(
        text, form.listTag, form.nameTag, form.idTag, kMaxJsonTownsValues,
        [&towns](std::string_view name, std::string_view id) { return towns.Add(name, id); });
    if (!whole) {
        towns.RefuseAsTooLong();
    }
}

} // namespace

TownsListForm ReadTownsListForm() {
    TownsListForm form;
    form.form = ParseInteger(ReadProfileValue("STATIONS", "MEASURE", "0")).value_or(-1);
    form.listTag = ReadProfileValue("STATIONS", "LIST_TAG", "");
    form.nameTag = ReadProfileValue("STATIONS", "NAME_TAG", "");
    form.idTag = ReadProfileValue("STATIONS", "ID_TAG", "");
    return form;
}

TownsListResult ReadTownsList(std::string_view document, const TownsListForm& form) {
    TownsCollector towns;
    // Whatever goes wrong ends the reading quietly and keeps the towns found so far.
    try {
        const std::string_view text = TrimBlanksAndControls(document);
        if (form.form == kTextForm) {
            AddQuotedTowns(text, towns);
        } else if (form.form == kXmlForm) {
            AddTagPairs(text, form, towns);
        } else if (form.form == kJsonForm) {
            AddJsonTowns(text, form, towns);
        }
    } catch (const std::exception&) {
    }
    return std::move(towns).Finish();
}

std::string ParseTownsList(std::string_view document) {
    std::string result;
    try {
        for (const std::string& town : ReadTownsList(document, ReadTownsListForm()).towns) {
            result += town;
            result += '\n';
        }
    } catch (const std::exception&) {
    }
    return result.empty() ? ErrorMessages[StatusNoData] : result;
}

std::string SplitTownEntry(std::string_view entry, int part) {
    std::string result;
    // Names made from outside data never hold "@" (TownEntry), so the last "@" is the
    // separator even in an entry stored before that was so.
    const std::size_t at = entry.rfind('@');
    if (at != std::string_view::npos) {
        if (part == TownEntryId) {
            result = entry.substr(at + 1);
        } else if (part == TownEntryName) {
            result = entry.substr(0, at);
        }
    } else if (part == TownEntryId || part == TownEntryName) {
        for (char c : entry) {
            if (IsDigit(c) == (part == TownEntryId)) {
                result += c;
            }
        }
    }
    return CutText(result, kShortTextLimit);
}

std::string CurrentTownEntry() {
    return TownName() + "@" + TownNum();
}
