// Tag extraction: first occurrences, prefix matching, closing-tag fallbacks, attributes.
#include "extract/XMLParser.h"

#include "NamedCase.h"

#include <gtest/gtest.h>

namespace {

using support::PrintTo;

struct TagValueCase {
    const char* name;
    std::string_view document;
    std::string_view parent;
    std::string_view tag;
    std::string_view attribute;
    std::string_view expected;
};

class GetTagValueTest : public ::testing::TestWithParam<TagValueCase> {};

TEST_P(GetTagValueTest, CutsOutTheValue) {
    const TagValueCase& c = GetParam();
    EXPECT_EQ(GetTagValue(c.document, c.parent, c.tag, c.attribute, '"'), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GetTagValueTest,
    ::testing::Values(
        TagValueCase{"EmptyDocument", "", "", "temp", "", ""},
        TagValueCase{"EmptyDocumentWithParent", "", "fact", "temp", "x", ""},
        TagValueCase{"ElementText", "<temp>21</temp>", "", "temp", "", "21"},
        TagValueCase{"TextIsNotTrimmed", "<temp> 21\n</temp>", "", "temp", "", " 21\n"},
        TagValueCase{"BlankAfterNameIsDropped", R"(<temp unit="C">21</temp>)", "", "temp", "",
                     R"(unit="C">21)"},
        TagValueCase{"Attribute", R"(<temp unit="C">21</temp>)", "", "temp", "unit", "C"},
        TagValueCase{"FirstElementWins", "<t>1</t><t>2</t>", "", "t", "", "1"},
        TagValueCase{"MissingTag", "<temp>21</temp>", "", "wind", "", ""},
        TagValueCase{"CaseSensitive", "<Temp>21</Temp>", "", "temp", "", ""},
        TagValueCase{"InsideParent", "<temp>1</temp><fact><temp>2</temp></fact>", "fact", "temp",
                     "", "2"},
        TagValueCase{"BeforeParentNotFound", "<temp>1</temp><fact>x</fact>", "fact", "temp", "",
                     ""},
        TagValueCase{"AfterParentCloseNotFound", "<fact>x</fact><temp>3</temp>", "fact", "temp", "",
                     ""},
        TagValueCase{"ParentNeverClosed", "<fact><temp>2</temp>", "fact", "temp", "", ""},
        TagValueCase{"ParentCloseBeforeParent", "</fact><fact><temp>2</temp>", "fact", "temp", "",
                     ""},
        TagValueCase{"MissingParent", "<temp>2</temp>", "fact", "temp", "", ""},
        // The one character after the parent's name stays in the scope.
        TagValueCase{"CharAfterParentNameStays", "<fact<temp>7</temp></fact>", "fact", "temp", "",
                     "7"},
        TagValueCase{"ParentByPrefix", "<factor><temp>5</temp></factor><fact><temp>6</temp></fact>",
                     "fact", "temp", "", "5"},
        // "</temperature>" is no closing tag of "temp": the text runs on to "</temp>".
        TagValueCase{"TagByPrefix", "<temperature>30</temperature><temp>5</temp>", "", "temp", "",
                     "rature>30</temperature><temp>5"},
        TagValueCase{"NoClosingTagEndsAtBracket", "<temp>21<x>", "", "temp", "", "21<x"},
        TagValueCase{"NoClosingTagNoBracket", "<temp>21", "", "temp", "", ""},
        TagValueCase{"TagAtEndOfDocument", "<temp", "", "temp", "", ""},
        TagValueCase{"SelfClosed", R"(<T a="1"/>)", "", "T", "", R"(a="1"/)"},
        TagValueCase{"SelfClosedAttribute", R"(<T a="1"/>)", "", "T", "a", "1"},
        TagValueCase{"SelfClosedRunsToLaterClosingTag", R"(<t a="1"/><x>2</x><t>3</t>)", "", "t",
                     "", R"(a="1"/><x>2</x><t>3)"},
        TagValueCase{"AttributeBySuffix", R"(<temp tmin="1" min="2"/>)", "", "temp", "min", "1"},
        TagValueCase{"SingleQuotesNotFound", "<wind speed='5'/>", "", "wind", "speed",
                     "speed='5'/"},
        TagValueCase{"MissingAttributeGivesElementText", R"(<wind dir="N">3</wind>)", "", "wind",
                     "speed", R"(dir="N">3)"},
        TagValueCase{"AttributeWithoutClosingQuote", R"(<wind speed="5>)", "", "wind", "speed", ""},
        TagValueCase{"AttributeOfChildElement", R"(<temp><v x="4"/></temp>)", "", "temp", "x",
                     "4"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GetTagValueTest, OtherQuoteCharacter) {
    EXPECT_EQ(GetTagValue("<wind speed='5'/>", "", "wind", "speed", '\''), "5");
}

struct TagPairsCase {
    const char* name;
    std::string_view document;
    std::string_view expected;
};

class GetTagPairsTest : public ::testing::TestWithParam<TagPairsCase> {};

TEST_P(GetTagPairsTest, ListsThePairs) {
    EXPECT_EQ(GetTagPairs(GetParam().document, "n", "i"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GetTagPairsTest,
    ::testing::Values(
        TagPairsCase{"EmptyDocument", "", ""},
        TagPairsCase{"TwoPairs", "<n>A</n><i>1</i><n>B</n><i>2</i>", "A@1\nB@2\n"},
        TagPairsCase{"TagsWithAttributesNotMatched", R"(<n lang="en">A</n><i>1</i>)", ""},
        TagPairsCase{"ValueRunsToNextBracket", "<n>Oslo<i>3</i>", "Oslo<i@3\n"},
        TagPairsCase{"StopsAtMissingTag", "<n>A</n><i>1</i><n>B</n>", "A@1\n"},
        TagPairsCase{"SecondTagFirst", "<i>1</i><n>A</n>", "A@1\n"},
        TagPairsCase{"EmptyValues", "<n></n><i></i>", "@\n"},
        TagPairsCase{"ValueWithAtAndLineBreak", "<n>A@B\nC</n><i>1</i>", "A@B\nC@1\n"},
        // The closing tag is searched in the whole rest, also before the opening tag.
        TagPairsCase{"ClosingTagBeforeOpeningTag", "</n><n>A</n><i>1</i>", "@1\n"},
        TagPairsCase{"SurroundingMarkup",
                     "<list>\n <town><n>Oslo</n><i>12</i></town>\n <town><n>Bergen</n>"
                     "<i>56</i></town>\n</list>",
                     "Oslo@12\nBergen@56\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
