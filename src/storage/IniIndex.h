// Where the sections of an INI text stand, so that a look-up reads only its own sections
// instead of splitting the whole text again (a profile's towns block can hold a million lines).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IniIndex {
public:
    // Indexes the text, which must outlive the index.
    explicit IniIndex(std::string_view text);

    // The value of the key's first line in any section of that name (names compared without
    // regard to ASCII letter case), as a read returns it; std::nullopt when missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Every key line of the sections of that name, in file order: key and value.
    std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;

private:
    struct Section {
        std::string_view name;
        std::string_view body; // the lines after the header, up to the next header
    };
    template <class Visit> void VisitKeyLines(std::string_view section, Visit&& visit) const;

    std::vector<Section> sections_;
};
