// The places in Breezel.ini: written in one go beside the other settings, read back in order,
// slots that cannot be a place skipped, and never more than ten.
#include "FileSizeLimit.h"
#include "TempAppFolder.h"

#include "storage/Global.h"
#include "storage/Places.h"
#include "storage/StorageErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PlacesStore = TempAppFolder;

TEST_F(PlacesStore, WrittenPlacesReadBackInOrderBesideTheOtherSettings) {
    WriteFile(Folder() / "Breezel.ini", "[PROFILES]\r\nDEFAULT=Demo\r\n");
    const std::vector<Place> places = {
        {"Demo", "Moscow", "27612"},
        {"Open-Meteo", "Berlin, Land Berlin, DE", "lat=52.52&lon=13.41"}};
    WritePlaces(places);
    EXPECT_EQ(ReadPlaces(), places);
    EXPECT_EQ(ReadSetting("PROFILES", "DEFAULT", SettingsFile), "Demo");

    // Fewer places empty the slots after them.
    WritePlaces({places[1]});
    EXPECT_EQ(ReadPlaces(), std::vector<Place>{places[1]});
    EXPECT_EQ(FindPlace(ReadPlaces(), "Open-Meteo", "lat=52.52&lon=13.41"), 0);
    EXPECT_EQ(FindPlace(ReadPlaces(), "Demo", "27612"), -1);
}

TEST_F(PlacesStore, SlotsThatCannotBeAPlaceAreSkippedAndTheEleventhIsNeverStored) {
    WriteFile(Folder() / "Breezel.ini",
              "[places]\r\nprofile1=Demo\r\ntownname1=Oslo\r\ntownnum1=12\r\n"
              "Profile2=Demo\r\nTownName2=No id\r\n"
              "Profile3=../outside\r\nTownName3=Escape\r\nTownNum3=1\r\n"
              "Profile4=Demo\r\nTownNum4=5\r\n"
              "Profile11=Demo\r\nTownNum11=11\r\n");
    EXPECT_EQ(ReadPlaces(), (std::vector<Place>{{"Demo", "Oslo", "12"}, {"Demo", "", "5"}}));

    std::vector<Place> many;
    for (int n = 1; n <= 12; ++n) {
        many.push_back({"Demo", "Town " + std::to_string(n), std::to_string(n)});
    }
    WritePlaces(many);
    const std::vector<Place> kept = ReadPlaces();
    ASSERT_EQ(kept.size(), kMaxPlaces);
    EXPECT_EQ(kept.back().townNum, "10");
}

TEST_F(PlacesStore, AFailedWriteLeavesTheFileAsItWas) {
    const std::string before = "[PLACES]\r\nProfile1=Demo\r\nTownName1=Oslo\r\nTownNum1=12\r\n";
    WriteFile(Folder() / "Breezel.ini", before);
    {
        const FileSizeLimit limit(before.size());
        EXPECT_THROW(WritePlaces({{"Demo", "Moscow", "27612"}}), IniWriteError);
    }
    EXPECT_EQ(ReadFile(Folder() / "Breezel.ini"), before);
}

} // namespace
