// The time zone's town: looked up through the profile's "TIMEZONES" section in its towns
// block, and stored as the profile's town.
#include "towns/TimeZoneTown.h"

#include "ProfileFixture.h"

#include "storage/Global.h"
#include "storage/ProfileFile.h"

#include <gtest/gtest.h>

namespace {

class TimeZoneTownTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        WriteFile(Folder() / "profiles" / "Test.bzp",
                  "[XML]\r\nPARENT_TAG=product\r\n"
                  "[TIMEZONES]\r\n"
                  "Europe/Berlin=Berlin, DE\r\n"
                  "America/Indiana/Indianapolis=Indianapolis, US\r\n"
                  "Europe/Paris=Paris, FR\r\n"
                  "[STATIONS]\r\nCOUNT=3\r\n"
                  "marker1\r\n"
                  "ST0=Bergen, NO@lat=60.392&lon=5.3242\r\n"
                  "ST1=Berlin, DE@lat=52.5244&lon=13.4105\r\n"
                  "ST2=Indianapolis, US@lat=39.7684&lon=-86.158\r\n"
                  "marker2\r\n");
    }
    void TearDown() override {
        SetTownNum("");
        SetTownName("");
        ProfileFixture::TearDown();
    }
};

TEST_F(TimeZoneTownTest, EntryOfTheZonesTown) {
    const struct {
        std::string_view zone;
        std::string_view entry;
    } cases[] = {
        {"Europe/Berlin", "Berlin, DE@lat=52.5244&lon=13.4105"},
        {"America/Indiana/Indianapolis", "Indianapolis, US@lat=39.7684&lon=-86.158"},
        {"Europe/Paris", ""}, // named, but not in the towns block
        {"Asia/Tokyo", ""},   // not named
        {"Europe", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeZoneTownEntry(c.zone), c.entry) << c.zone;
    }
}

TEST_F(TimeZoneTownTest, SelectingStoresTheTownInTheProfileAndTheProcess) {
    ASSERT_TRUE(SelectTimeZoneTown("Europe/Berlin"));
    EXPECT_EQ(TownNum(), "lat=52.5244&lon=13.4105");
    EXPECT_EQ(TownName(), "Berlin, DE");
    EXPECT_EQ(ReadProfileValue("XML", "TownNum", ""), "lat=52.5244&lon=13.4105");
    EXPECT_EQ(ReadProfileValue("XML", "TownName", ""), "Berlin, DE");
    std::vector<std::string> towns;
    LoadTownsList(towns);
    EXPECT_EQ(towns.size(), 3u); // the towns block stays whole
}

TEST_F(TimeZoneTownTest, NoTownForTheZoneChangesNothing) {
    const std::string before = ReadFile(Folder() / "profiles" / "Test.bzp");
    EXPECT_FALSE(SelectTimeZoneTown("Europe/Paris"));
    EXPECT_FALSE(SelectTimeZoneTown("UTC"));
    EXPECT_EQ(TownNum(), "");
    EXPECT_EQ(TownName(), "");
    EXPECT_EQ(ReadFile(Folder() / "profiles" / "Test.bzp"), before);
}

} // namespace
