// Comma text: quoting on write, blanks, quotes and empty entries on read.
#include "storage/CommaText.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<std::string>;

TEST(CommaTextTest, JoinQuotesEntriesWithBlanksCommasOrQuotes) {
    EXPECT_EQ(JoinCommaText({}), "");
    EXPECT_EQ(JoinCommaText({"07:00", "13:30"}), "07:00,13:30");
    EXPECT_EQ(JoinCommaText({"a b", "c,d", "say \"hi\"", ""}), R"("a b","c,d","say ""hi""",)");
}

TEST(CommaTextTest, SplitReadsWhatJoinWritesAndHandWrittenLists) {
    const struct {
        std::string_view text;
        Entries entries;
    } cases[] = {
        {"", {}},
        {"07:00,13:30", {"07:00", "13:30"}},
        {" 07:00 , 13:30 ", {"07:00", "13:30"}},
        {"07:00 13:30", {"07:00", "13:30"}},
        {R"("a b","c,d","say ""hi""",)", {"a b", "c,d", "say \"hi\"", ""}},
        {"a,,b", {"a", "", "b"}},
        {"\"unclosed", {"unclosed"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitCommaText(c.text), c.entries) << c.text;
    }
    const Entries entries = {"x y", "", "\"", "06:00"};
    EXPECT_EQ(SplitCommaText(JoinCommaText(entries)), entries);
}

} // namespace
