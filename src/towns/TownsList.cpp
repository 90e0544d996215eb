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

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Text form: every stretch between a pair of double quotes is a town; what stands outside
// the quotes is ignored, and an opening quote that is never closed ends the list.
void AppendQuotedTowns(std::string_view text, std::string& result) {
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
        if (!item.empty()) {
            AppendTownEntry(result, SplitTownEntry(item, TownEntryName),
                            SplitTownEntry(item, TownEntryId));
        }
        pos = closing + 1;
    }
}

} // namespace

std::string ParseTownsList(std::string_view document) {
    std::string result;
    // The list is parsed while it is still downloading; whatever goes wrong ends the parse
    // quietly and keeps the entries found so far.
    try {
        const std::string_view text = TrimBlanksAndControls(document);
        const auto form = ParseInteger(ReadProfileValue("STATIONS", "MEASURE", "0"));
        if (form == kTextForm) {
            AppendQuotedTowns(text, result);
        } else if (form == kXmlForm) {
            ForEachTagPair(text, ReadProfileValue("STATIONS", "NAME_TAG", ""),
                           ReadProfileValue("STATIONS", "ID_TAG", ""),
                           [&result](std::string_view name, std::string_view id) {
                               AppendTownEntry(result, name, id);
                           });
        } else if (form == kJsonForm) {
            result = JsonTownEntries(text, ReadProfileValue("STATIONS", "LIST_TAG", ""),
                                     ReadProfileValue("STATIONS", "NAME_TAG", ""),
                                     ReadProfileValue("STATIONS", "ID_TAG", ""));
        }
    } catch (const std::exception&) {
    }
    return result.empty() ? ErrorMessages[StatusNoData] : result;
}

std::string SplitTownEntry(std::string_view entry, int part) {
    std::string result;
    const std::size_t at = entry.find('@');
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
