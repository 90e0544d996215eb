// Towns lists: the text, XML and JSON forms, the "No data" fallback, town entries.
#include "towns/TownsList.h"

#include "ProfileFixture.h"

#include "net/FetchStatus.h"
#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "storage/TextTables.h"
#include "towns/TownChoiceNames.h"
#include "towns/TownsListCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SplitTownEntryTest, IdAndName) {
    struct Case {
        std::string_view entry;
        std::string_view id;
        std::string_view name;
    };
    const Case cases[] = {
        {"Oslo@12", "12", "Oslo"},
        // The last "@" separates: a name stored with an "@" of its own keeps it.
        {"Oslo@12@3", "3", "Oslo@12"},
        {"Evil@lat=0&lon=0@lat=52.5&lon=13.4", "lat=52.5&lon=13.4", "Evil@lat=0&lon=0"},
        {"@", "", ""},
        {"", "", ""},
        {"Oslo@", "", "Oslo"},
        {"@12", "12", ""},
        {"St. 1 Petersburg 26", "126", "St.  Petersburg "},
        {"No data", "", "No data"},
        {"M\u00FCnchen 10865", "10865", "M\u00FCnchen "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitTownEntry(c.entry, TownEntryId), c.id) << c.entry;
        EXPECT_EQ(SplitTownEntry(c.entry, TownEntryName), c.name) << c.entry;
        EXPECT_EQ(SplitTownEntry(c.entry, 0), "") << c.entry;
        EXPECT_EQ(SplitTownEntry(c.entry, 3), "") << c.entry;
    }
}

TEST(SplitTownEntryTest, PartsAreCutTo255Characters) {
    const std::string longName(300, 'a');
    EXPECT_EQ(SplitTownEntry(longName + "@1", TownEntryName), std::string(255, 'a'));
    EXPECT_EQ(SplitTownEntry(longName + "1", TownEntryName), std::string(255, 'a'));
    EXPECT_EQ(SplitTownEntry("x@" + std::string(300, '7'), TownEntryId), std::string(255, '7'));
    // Characters are counted, not bytes.
    std::string wide;
    for (int i = 0; i < 300; ++i) {
        wide += "\u00FC";
    }
    const std::string cut = SplitTownEntry(wide + "@1", TownEntryName);
    EXPECT_EQ(cut.size(), 2 * 255u);
}

class TownsListTest : public ProfileFixture {
protected:
    static void UseTextForm() { WriteProfileValue("STATIONS", "MEASURE", "0"); }
    static void UseXmlForm(std::string_view nameTag, std::string_view idTag) {
        WriteProfileValue("STATIONS", "MEASURE", "1");
        WriteProfileValue("STATIONS", "NAME_TAG", nameTag);
        WriteProfileValue("STATIONS", "ID_TAG", idTag);
    }
    static void UseJsonForm(std::string_view listTag, std::string_view nameTag,
                            std::string_view idTag) {
        UseXmlForm(nameTag, idTag);
        WriteProfileValue("STATIONS", "MEASURE", "2");
        WriteProfileValue("STATIONS", "LIST_TAG", listTag);
    }
    // "text"; "xml" with the tags n and i; "json" with the member n and the id `jsonIdTag`.
    static void UseNamedForm(std::string_view form, std::string_view jsonIdTag) {
        if (form == "text") {
            UseTextForm();
        } else if (form == "xml") {
            UseXmlForm("n", "i");
        } else {
            UseJsonForm("", "n", jsonIdTag);
        }
    }
};

TEST_F(TownsListTest, TextForm) {
    struct Case {
        std::string_view document;
        std::string_view expected;
    };
    const Case cases[] = {
        {R"("Oslo@12" "Bergen@56")", "Oslo@12\nBergen@56\n"},
        {R"(["Moscow 276","Kiev 333"])", "Moscow @276\nKiev @333\n"},
        {R"("Oslo@1" "Bergen@2)", "Oslo@1\n"},
        {R"("" "Oslo@1")", "Oslo@1\n"},
        // Quotes pair up in order: the third quote opens an empty item, the fourth is lost.
        {R"("Oslo@1"""Bergen@2")", "Oslo@1\n"},
        {"\"Line\nBreak 5\"", "Line Break @5\n"},
        {"  \r\n\"Oslo@12\"\r\n\t", "Oslo@12\n"},
        {R"("")", "No data"},
        {"Oslo@12", "No data"},
        {"\"Oslo@12", "No data"},
        {"", "No data"},
        {" \n\t ", "No data"},
    };
    UseTextForm();
    for (const auto& c : cases) {
        EXPECT_EQ(ParseTownsList(c.document), c.expected) << c.document;
    }
}

TEST_F(TownsListTest, TextFormIsTheDefault) {
    EXPECT_EQ(ParseTownsList(R"("Oslo@12")"), "Oslo@12\n");
}

TEST_F(TownsListTest, TextFormSample) {
    UseTextForm();
    EXPECT_EQ(ParseTownsList(SampleDocument("towns-text.txt")),
              "Moscow @27612\nKiev @33345\nOslo@1492\nSt. Petersburg @26063\n"
              "Nizhny Novgorod@27553\n");
}

TEST_F(TownsListTest, XmlFormSample) {
    UseXmlForm("name", "id");
    EXPECT_EQ(ParseTownsList(SampleDocument("towns-xml.xml")),
              "Moscow@27612\nKiev@33345\nOslo@1492\nSt. Petersburg@26063\n");
}

TEST_F(TownsListTest, XmlFormPassesPairsOn) {
    UseXmlForm("n", "i");
    EXPECT_EQ(ParseTownsList("<n>A</n><i>1</i><n>C</n><i>2</i>"), "A@1\nC@2\n");
    EXPECT_EQ(ParseTownsList(R"(<n lang="en">A</n><i>1</i>)"), "No data");
    EXPECT_EQ(ParseTownsList(""), "No data");
    UseXmlForm("", "");
    EXPECT_EQ(ParseTownsList("<n>A</n><i>1</i>"), "No data");
}

// A town named "Evil@lat=0&lon=0" must not take over its own id: in every form the entry
// holds one "@", the name's turning into a blank and the id's into "%40".
TEST_F(TownsListTest, AnAtSignNeverMovesTheSeparator) {
    struct Case {
        const char* form;
        std::string_view document;
        std::string_view entry;
    };
    const Case cases[] = {
        {"text", R"("Evil@lat=0&lon=0@lat=52.5&lon=13.4")", "Evil lat=0&lon=0@lat=52.5&lon=13.4"},
        {"xml", "<n>Evil@lat=0&lon=0</n><i>lat=52.5&lon=13.4</i>",
         "Evil lat=0&lon=0@lat=52.5&lon=13.4"},
        {"xml", "<n>A</n><i>user@host</i>", "A@user%40host"},
        {"json", R"([{"n":"Evil@lat=0&lon=0","la":52.5,"lo":13.4}])",
         "Evil lat=0&lon=0@lat=52.5&lon=13.4"},
        {"json", R"([{"n":"@@","la":1,"lo":2}])", "  @lat=1&lon=2"},
    };
    for (const Case& c : cases) {
        UseNamedForm(c.form, "lat={la:4}&lon={lo:4}");
        const std::string entry = ParseTownsList(c.document);
        EXPECT_EQ(entry, std::string(c.entry) + "\n") << c.form << ": " << c.document;
        const std::string_view expected = c.entry;
        EXPECT_EQ(SplitTownEntry(entry.substr(0, entry.size() - 1), TownEntryId),
                  expected.substr(expected.rfind('@') + 1))
            << c.document;
    }
}

TEST_F(TownsListTest, UnknownOrUnreadableFormGivesTheFallback) {
    for (std::string_view form : {"3", "-1", "text", ""}) {
        WriteProfileValue("STATIONS", "MEASURE", form);
        EXPECT_EQ(ParseTownsList(R"("Oslo@12" <n>A</n><i>1</i>)"), "No data") << form;
    }
}

// A geocoding answer: the ids are the forecast query's parameters, numbers as written.
TEST_F(TownsListTest, JsonFormSampleThroughTemplates) {
    UseJsonForm("results", "{name}, {admin1}, {country_code}",
                "latitude={latitude}&longitude={longitude}");
    const std::string entries = ParseTownsList(SampleDocument("towns-geocoding.json"));
    EXPECT_EQ(entries, "Oslo, Oslo, NO@latitude=59.91273&longitude=10.74609\n"
                       "Bergen, Vestland, NO@latitude=60.39299&longitude=5.32415\n"
                       "London, GB@latitude=51.50853&longitude=-0.12574\n"
                       "Isla de la Juventud, Isla de la Juventud, CU"
                       "@latitude=21.70000&longitude=-82.83333\n");

    // The entries survive the towns block unchanged, and the ids stay whole.
    WriteFile(Folder() / "profiles" / "Test.bzp", "[STATIONS]\r\nmarker1\r\nmarker2\r\n");
    std::vector<std::string> lines;
    for (std::size_t from = 0, end; (end = entries.find('\n', from)) != std::string::npos;
         from = end + 1) {
        lines.push_back(entries.substr(from, end - from));
    }
    SaveTownsList(lines);
    std::vector<std::string> loaded;
    LoadTownsList(loaded);
    EXPECT_EQ(loaded, lines);
    EXPECT_EQ(SplitTownEntry(loaded[2], TownEntryId), "latitude=51.50853&longitude=-0.12574");
    EXPECT_EQ(SplitTownEntry(loaded[2], TownEntryName), "London, GB");
}

TEST_F(TownsListTest, JsonForm) {
    struct Case {
        std::string_view document;
        std::string_view listTag;
        std::string_view nameTag;
        std::string_view idTag;
        std::string_view expected;
    };
    const Case cases[] = {
        {R"([{"n":"Oslo","i":12},{"n":"Bergen","i":"56"}])", "", "n", "i", "Oslo@12\nBergen@56\n"},
        {R"({"data":{"towns":[{"n":"A","c":{"id":1}}]}})", "data.towns", "n", "c.id", "A@1\n"},
        {R"({"meta":{"n":"x"},"deep":{"towns":[{"n":"A","i":1}]}})", "towns", "n", "i", "A@1\n"},
        {R"({"towns":{"a":{"n":"A","i":1},"b":{"n":"B","i":2}}})", "towns", "n", "i", "A@1\nB@2\n"},
        {R"([["Oslo",12]])", "", "{0} ({1})", "1", "Oslo (12)@12\n"},
        {R"([{"n":"A","i":1}])", "", "{n", "{i}}", "{n@1}\n"},
        {R"([{"n":"A","lat":-0.50}])", "", "n", "{lat},{lon}", "A@-0.50\n"},
        // Text between two placeholders stands only between two present parts.
        {R"([{"n":"A","c":"X"}])", "", "{n}, {r}, {c}", "{c}", "A, X@X\n"},
        {R"([{"r":"R","c":"X"}])", "", "{n}, {r}, {c}", "{c}", "R, X@X\n"},
        {R"([{"n":"A","r":"R","i":1}])", "", "{n}, {r}, {c}", "id={i}", "A, R@id=1\n"},
        // "{member:N}" rounds a number to N decimals without trailing zeros.
        {R"([{"n":"A","la":51.50853,"lo":-81.23300}])", "", "n", "{la:4}&{lo:4}",
         "A@51.5085&-81.233\n"},
        {R"([{"n":"A","la":-0.00001,"lo":7.6}])", "", "n", "{la:4},{lo:0}", "A@0,8\n"},
        {R"([{"n":"A","i:4":1}])", "", "n", "{i:4}", "No data"},
        {R"([{"n":"A@B","i":1}])", "", "n", "i", "A B@1\n"},
        // A list cut short gives the towns read to their end.
        {R"({"results":[{"n":"A","i":1},{"n":"B","i":2)", "results", "n", "i", "A@1\n"},
        {R"({"results":[{"n":"A","i":1},{"n":"B)", "results", "n", "i", "A@1\n"},
        {R"({"results":[{"n":"A","i":1}]})", "towns", "n", "i", "No data"},
        {R"({"results":[]})", "results", "n", "i", "No data"},
        {R"({"results":7})", "results", "n", "i", "No data"},
        {R"("Oslo@12" <n>A</n><i>1</i>)", "", "n", "i", "No data"},
        {R"([{"n":"A","i":1}] x)", "", "n", "i", "A@1\n"},
        {"", "", "n", "i", "No data"},
    };
    for (const auto& c : cases) {
        UseJsonForm(c.listTag, c.nameTag, c.idTag);
        EXPECT_EQ(ParseTownsList(c.document), c.expected) << c.document;
    }
}

// What a JSON list puts into an id is percent-encoded, and a member to be rounded must be a
// number: no value can add a parameter to the weather query or cut it off.
TEST_F(TownsListTest, JsonIdValuesCannotChangeTheQuery) {
    struct Case {
        std::string_view document;
        std::string_view idTag;
        std::string_view expected;
    };
    const Case cases[] = {
        {R"([{"n":"A","la":"52.5&units=imperial","lo":13.4}])", "lat={la:4}&lon={lo:4}", "No data"},
        {R"([{"n":"A","la":true,"lo":13.4},{"n":"B","la":1,"lo":2}])", "lat={la:4}&lon={lo:4}",
         "B@lat=1&lon=2\n"},
        {R"([{"n":"A","la":52.5,"lo":13.4}])", "lat={la:4}&lon={lo:4}", "A@lat=52.5&lon=13.4\n"},
        {R"([{"n":"A","c":"x#frag"}])", "q={c}", "A@q=x%23frag\n"},
        {R"([{"n":"A","c":"../../hang?x=1"}])", "c", "A@..%2F..%2Fhang%3Fx%3D1\n"},
        {R"([{"n":"A","c":"London,GB"}])", "{c}&units=metric", "A@London%2CGB&units=metric\n"},
        {R"([{"n":"A","c":"M\u00fcnchen"}])", "c", "A@M%C3%BCnchen\n"},
    };
    for (const auto& c : cases) {
        UseJsonForm("", "n", c.idTag);
        EXPECT_EQ(ParseTownsList(c.document), c.expected) << c.document;
    }
}

TEST_F(TownsListTest, JsonFormDeepNestingGivesTheFallback) {
    UseJsonForm("", "n", "i");
    EXPECT_EQ(ParseTownsList(std::string(1'000'000, '[')), "No data");
    EXPECT_EQ(ParseTownsList(R"([{"n":"A","i":1},)" + std::string(1'000'000, '[')), "A@1\n");
}

// Entries without a name or an id are no towns; a list without towns is a failure.
TEST_F(TownsListTest, EntriesWithoutNameOrIdAreSkipped) {
    struct Case {
        TownsListForm form;
        std::string_view document;
        std::vector<std::string> towns;
    };
    const Case cases[] = {
        {{0, "", "", ""}, R"("@1" "Oslo@" "@" "12" "Bergen@56")", {"Bergen@56"}},
        {{1, "", "n", "i"}, "<n></n><i>1</i><n>A</n><i></i><n>B</n><i>2</i>", {"B@2"}},
        {{2, "", "n", "i"}, R"([{"n":"","i":1},{"n":"A"},{"i":3},0,"x",{"n":"B","i":2}])", {"B@2"}},
        {{2, "", "n", "i"}, "[0,0,0,0]", {}},
        {{2, "results", "name", "id"}, R"({"generationtime_ms":0.1})", {}},
    };
    for (const auto& c : cases) {
        const TownsListResult list = ReadTownsList(c.document, c.form);
        EXPECT_EQ(list.towns, c.towns) << c.document;
        EXPECT_EQ(list.status, c.towns.empty() ? StatusNoData : StatusOk) << c.document;
    }
}

// At most kMaxTownsCount towns: one more refuses the whole list with status 7.
TEST_F(TownsListTest, ALongerListIsRefusedWhole) {
    for (const bool json : {false, true}) {
        std::string fits = json ? "[" : "";
        for (std::size_t n = 0; n < kMaxTownsCount; ++n) {
            fits += json ? R"({"n":"T","i":)" + std::to_string(n) + "},"
                         : "\"T@" + std::to_string(n) + "\" ";
        }
        const std::string over = fits + (json ? R"({"n":"U","i":0}])" : R"("U@0")");
        if (json) {
            fits.back() = ']';
        }
        const TownsListForm form{json ? 2 : 0, "", "n", "i"};
        const TownsListResult accepted = ReadTownsList(fits, form);
        EXPECT_EQ(accepted.status, StatusOk);
        EXPECT_EQ(accepted.towns.size(), kMaxTownsCount);
        const TownsListResult refused = ReadTownsList(over, form);
        EXPECT_EQ(refused.status, StatusBadQuery);
        EXPECT_TRUE(refused.towns.empty());
    }
}

// A list of bare values is refused once it holds more JSON values than any accepted list may,
// before it fills memory.
TEST_F(TownsListTest, JsonListOfTooManyValuesIsRefused) {
    const TownsListForm form{2, "", "n", "i"};
    std::string zeros = "[0";
    for (std::size_t n = 0; n < kMaxTownsCount * 32; ++n) {
        zeros += ",0";
    }
    zeros += ']';
    EXPECT_EQ(ReadTownsList(zeros, form).status, StatusBadQuery);
    EXPECT_EQ(ParseTownsList(zeros), "No data");
}

// The progress display counts each list's items while it arrives; however the text is split
// into blocks, the count is the same.
TEST(TownsListCounterTest, CountsItemsBlockByBlock) {
    struct Case {
        TownsListForm form;
        std::string_view document;
        std::size_t count;
    };
    const Case cases[] = {
        {{0, "", "", ""}, R"(["Oslo@12", "", "Bergen@56", "Kiev 333"] "open)", 3},
        {{1, "", "name", "id"}, "<t><name>A</name><id>1</id></t><name>B</name><names>", 2},
        {{2, "", "n", "i"}, R"([{"n":"A,]","i":[1,2]}, 0, "x\"]", [3]])", 4},
        {{2, "results", "name", "id"},
         R"({"meta":{"results":1},"results":[{"name":"Oslo"},{"name":"Bergen"}],"x":[1,2]})",
         2},
        {{2, "data.towns", "n", "i"}, R"({"data":{"towns":{"a":{"n":"A"},"b":{"n":"B"}}}})", 2},
        {{2, "results", "name", "id"}, R"({"generationtime_ms":0.1})", 0},
        {{2, "", "n", "i"}, "[0,0,0,0,0", 5},
        {{3, "", "n", "i"}, R"("Oslo@12")", 0},
    };
    for (const auto& c : cases) {
        for (const std::size_t piece : {c.document.size(), std::size_t{1}, std::size_t{7}}) {
            TownsListCounter counter(c.form);
            for (std::size_t at = 0; at < c.document.size(); at += piece) {
                counter.Feed(c.document.substr(at, piece));
            }
            EXPECT_EQ(counter.Count(), c.count) << c.document << " in pieces of " << piece;
            EXPECT_EQ(counter.Fed(), c.document.size());
        }
    }
}

// A line break inside a name would make fake towns of its parts: every control character of
// a name or an id becomes a blank, in each form, and a name keeps at most 255 characters.
TEST_F(TownsListTest, ControlCharactersBecomeBlanksAndNamesAreCut) {
    const std::string longName(300, 'a');
    const std::string cutName(255, 'a');
    struct Case {
        const char* form;
        std::string document;
        std::string expected;
    };
    const Case cases[] = {
        {"text",
         "\"Oslo\r\nFake\t@1\x7f"
         "2\"",
         "Oslo  Fake @1 2\n"},
        {"text", "\"" + longName + "@1\"", cutName + "@1\n"},
        {"xml", "<n>Oslo\nFake\x01</n><i>1\n2</i>", "Oslo Fake @1 2\n"},
        {"xml", "<n>" + longName + "</n><i>1</i>", cutName + "@1\n"},
        // A JSON id is percent-encoded whole, control characters included.
        {"json", R"([{"n":"Oslo\nFake\u0085\u0000","i":"1\r2"}])", "Oslo Fake  @1%0D2\n"},
        {"json", "[{\"n\":\"" + longName + "\",\"i\":1}]", cutName + "@1\n"},
        // Characters are counted, not bytes; a text character that only looks like C1 stays.
        {"json", R"([{"n":"M\u00FCnchen\u00A0X","i":1}])", "M\u00FCnchen\u00A0X@1\n"},
    };
    for (const Case& c : cases) {
        UseNamedForm(c.form, "i");
        EXPECT_EQ(ParseTownsList(c.document), c.expected) << c.form << ": " << c.document;
    }
}

TEST_F(TownsListTest, FallbackIsTheCurrentStatusText) {
    const std::string saved = ErrorMessages[13];
    ErrorMessages[13] = "Keine Daten";
    EXPECT_EQ(ParseTownsList(""), "Keine Daten");
    ErrorMessages[13] = saved;
}

TEST(CurrentTownEntryTest, NameAtId) {
    SetTownName("Oslo");
    SetTownNum("12");
    EXPECT_EQ(CurrentTownEntry(), "Oslo@12");
    SetTownName("");
    SetTownNum("");
    EXPECT_EQ(CurrentTownEntry(), "@");
}

} // namespace

// The names a search's towns are offered under: the coordinates (or else the id) only where
// two names are the same.
TEST(TownChoiceNamesTest, OnlyTownsOfTheSameNameShowWhereTheyAre) {
    EXPECT_EQ(TownChoiceNames({"Berlin, Land Berlin, DE@lat=52.5244&lon=13.4105",
                               "Berlin, New Hampshire, US@lat=44.4687&lon=-71.1851",
                               "Berlin, Wisconsin, US@latitude=43.968&longitude=-88.9434",
                               "Berlin, Wisconsin, US@latitude=43.9&longitude=-88.9",
                               "Paris, FR@2988507", "Paris, FR@4717560"}),
              (std::vector<std::string>{"Berlin, Land Berlin, DE", "Berlin, New Hampshire, US",
                                        "Berlin, Wisconsin, US (43.968, -88.9434)",
                                        "Berlin, Wisconsin, US (43.9, -88.9)",
                                        "Paris, FR (2988507)", "Paris, FR (4717560)"}));
}
