// Town search: the typed name in the towns query, and the towns found joining a stored list.
#include "net/SearchQuery.h"
#include "towns/TownsList.h"
#include "towns/TownsMerge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SearchQueryTest, PutsThePercentEncodedNameIntoThePlaceholder) {
    struct Case {
        std::string name;
        std::string encoded;
    };
    const Case cases[] = {
        {"Berlin", "Berlin"},
        {"New York", "New%20York"},
        {"A&name=B#x", "A%26name%3DB%23x"},
        {"S\u00E3o Paulo", "S%C3%A3o%20Paulo"},
        {"Z\u00FCrich", "Z%C3%BCrich"},
        {"\u041A\u0438\u0440\u0438\u0448\u0438", "%D0%9A%D0%B8%D1%80%D0%B8%D1%88%D0%B8"},
        {"a+b/c?d%e", "a%2Bb%2Fc%3Fd%25e"},
        {"-._~", "-._~"},
        {"", ""},
        {std::string(200, 'x'), std::string(200, 'x')},
        {std::string(200, ' '),
         [] {
             std::string blanks;
             for (int i = 0; i < 200; ++i) {
                 blanks += "%20";
             }
             return blanks;
         }()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchQuery("http://h/s?name=@query@&count=20", c.name),
                  "http://h/s?name=" + c.encoded + "&count=20")
            << c.name;
    }
    EXPECT_EQ(SearchQuery("http://h/@QUERY@/@Query@", "a b"), "http://h/a%20b/a%20b");
    EXPECT_TRUE(HasSearchPlaceholder("http://h/s?name=@Query@"));
    EXPECT_FALSE(HasSearchPlaceholder("http://h/s?name=Berlin&q=@query"));
    EXPECT_EQ(SearchQuery("http://h/s?name=Berlin", "x"), "http://h/s?name=Berlin");
}

// The world block stays whole; a town found again (same id) is replaced by the found entry.
TEST(MergeFoundTownsTest, FoundTownsJoinTheBlockAndReplaceTheirId) {
    std::vector<std::string> world;
    for (int n = 0; n < 8800; ++n) {
        world.push_back("Town " + std::to_string(n) + ", XX@lat=" + std::to_string(n) + "&lon=1");
    }
    world.push_back("London, GB@lat=51.5085&lon=-0.1257");
    const std::vector<std::string> found = {
        "London, England, GB@lat=51.5085&lon=-0.1257",
        "Kirishi, Leningrad Oblast, RU@lat=59.4474&lon=32.0205"};
    const std::vector<std::string> merged = MergeFoundTowns(world, found);
    ASSERT_EQ(merged.size(), 8802u);
    EXPECT_EQ(std::vector<std::string>(merged.begin(), merged.begin() + 8800),
              std::vector<std::string>(world.begin(), world.begin() + 8800));
    EXPECT_EQ(merged[8800], found[0]);
    EXPECT_EQ(merged[8801], found[1]);
    EXPECT_EQ(MergeFoundTowns(world, {}), world);
}

// An answer that lists one town twice (same id) adds it once, as first listed.
TEST(MergeFoundTownsTest, AnIdFoundTwiceIsAddedOnce) {
    const std::vector<std::string> stored = {"Oslo@lat=59.9&lon=10.7"};
    const std::vector<std::string> found = {
        "Berlin, DE@lat=52.5&lon=13.4", "Oslo, NO@lat=59.9&lon=10.7", "Berlin@lat=52.5&lon=13.4",
        "Oslo, NO@lat=59.9&lon=10.7"};
    EXPECT_EQ(
        MergeFoundTowns(stored, found),
        (std::vector<std::string>{"Berlin, DE@lat=52.5&lon=13.4", "Oslo, NO@lat=59.9&lon=10.7"}));
}

} // namespace
