// Names that may and may not be made the current profile.
#include "storage/ProfileName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IsPlainProfileName, AcceptsFileNamesAndRefusesPathsAndReservedCharacters) {
    const struct {
        std::string name;
        bool plain;
    } cases[] = {
        {"Demo", true},
        {"My weather 2", true},
        {"a..b", true},
        {".hidden", true},
        {"\xD0\x9F\xD0\xBE\xD0\xB3\xD0\xBE\xD0\xB4\xD0\xB0", true}, // Cyrillic
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"/etc/passwd", false},
        {"sub/Demo", false},
        {"sub\\Demo", false},
        {"C:Demo", false},
        {"a\tb", false},
        {"a\x7f", false},
        {std::string("a\0b", 3), false},
        {"what?", false},
        {"star*", false},
        {"pipe|", false},
        {"<tag>", false},
        {"\"quoted\"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsPlainProfileName(c.name), c.plain) << '"' << c.name << '"';
    }
}

} // namespace
