// The weather profile file: INI values of the current profile and the towns block.
#include "TempAppFolder.h"

#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "storage/StorageErrors.h"

#include <string>
#include <vector>

namespace {

class ProfileFile : public TempAppFolder {
protected:
    void SetUp() override {
        TempAppFolder::SetUp();
        std::filesystem::create_directory(Folder() / "profiles");
        SetCurrentProfile("test");
    }
    std::filesystem::path Profile() const { return Folder() / "profiles" / "test.bzp"; }
};

TEST_F(ProfileFile, PathIsInTheProfilesFolderAndTheFileIsCreatedEmpty) {
    SetCurrentProfile("New");
    EXPECT_EQ(ProfileFilePath(), (Folder() / "profiles" / "New.bzp").string());
    EXPECT_TRUE(std::filesystem::exists(Folder() / "profiles" / "New.bzp"));
    EXPECT_EQ(std::filesystem::file_size(Folder() / "profiles" / "New.bzp"), 0u);
}

TEST_F(ProfileFile, PathIsReturnedWhenTheFileCannotBeCreated) {
    std::filesystem::remove(Folder() / "profiles");
    EXPECT_EQ(ProfileFilePath(), Profile().string());
    EXPECT_FALSE(std::filesystem::exists(Profile()));
}

TEST_F(ProfileFile, ReadingAProfileWithoutFileCreatesItAndGivesTheDefault) {
    SetCurrentProfile("missing");
    EXPECT_EQ(ReadProfileValue("QUERY", "STRING", "dflt"), "dflt");
    EXPECT_TRUE(std::filesystem::exists(Folder() / "profiles" / "missing.bzp"));
}

TEST_F(ProfileFile, ValuesReadBackAndMissingOnesGiveTheDefault) {
    WriteProfileValue("QUERY", "STRING", "http://h/q?id=@townnum@");
    WriteProfileValue("XML", "TownNum", "27612");
    EXPECT_EQ(ReadProfileValue("query", "string", ""), "http://h/q?id=@townnum@");
    EXPECT_EQ(ReadProfileValue("XML", "TOWNNUM", ""), "27612");
    EXPECT_EQ(ReadProfileValue("XML", "TownName", "none"), "none");
    EXPECT_EQ(ReadFile(Profile()),
              "[QUERY]\r\nSTRING=http://h/q?id=@townnum@\r\n[XML]\r\nTownNum=27612\r\n");
}

TEST_F(ProfileFile, WriteWithoutProfilesFolderGivesTheError) {
    std::filesystem::remove(Folder() / "profiles");
    try {
        WriteProfileValue("XML", "TownNum", "1");
        ADD_FAILURE() << "no error";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(error.what(), "Unable to write to " + Profile().string());
    }
}

} // namespace
