// Profile values held in memory: what the profile editor writes, read back the way the profile
// file reads them, and the template a new profile starts from.
#pragma once

#include "storage/ProfileFile.h"

#include <string>
#include <vector>

// One profile value as the editor writes it.
struct EditedProfileValue {
    std::string section;
    std::string key;
    std::string value;
};

// A reader of `values` that finds section and key without regard to letter case, as the profile
// file does, and gives the default for any other key. It holds its own copy.
ProfileValueReader ReaderOf(const std::vector<EditedProfileValue>& values);

// The values a new profile starts from: a JSON service's usual member names, the common units
// and update times, and the start of the WMO weather codes' words, for the author to adapt.
const std::vector<EditedProfileValue>& NewProfileTemplate();
