// Arbitrary documents as towns lists in both forms: no crash, no hang, and the result is
// either town entries each ending in a line feed, with no other control character, or the
// fallback text alone.
#include "FuzzSupport.h"

#include "storage/ProfileFile.h"
#include "storage/TextTables.h"
#include "towns/TownsList.h"

#include <algorithm>

namespace {

// Profiles "text" and "xml", written once for the whole run.
void WriteProfiles() {
    static const bool written = [] {
        ScratchAppFolder();
        SetCurrentProfile("text");
        WriteProfileValue("STATIONS", "MEASURE", "0");
        SetCurrentProfile("xml");
        WriteProfileValue("STATIONS", "MEASURE", "1");
        WriteProfileValue("STATIONS", "NAME_TAG", "n");
        WriteProfileValue("STATIONS", "ID_TAG", "i");
        return true;
    }();
    (void)written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    WriteProfiles();
    if (size == 0) {
        return 0;
    }
    SetCurrentProfile(bytes[0] % 2 == 0 ? "text" : "xml");
    const std::string document(reinterpret_cast<const char*>(bytes) + 1, size - 1);

    const std::string list = ParseTownsList(document);
    Check(list == ErrorMessages[13] || list.ends_with('\n'), "entries end in a line feed");
    Check(std::none_of(list.begin(), list.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\n'; }),
          "no control character but the line feeds");
    return 0;
}
