// The weather profile file: INI values of the current profile and the towns block.
#include "FileSizeLimit.h"
#include "ProfileFixture.h"

#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "storage/ProfileName.h"
#include "storage/StorageErrors.h"

#include <gmock/gmock.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <string>
#include <vector>

namespace {

using testing::ThrowsMessage;
using Towns = std::vector<std::string>;

class ProfileFile : public ProfileFixture {
protected:
    std::filesystem::path Profile() const { return Folder() / "profiles" / "Test.bzp"; }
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
    EXPECT_THAT([] { WriteProfileValue("XML", "TownNum", "1"); },
                ThrowsMessage<IniWriteError>("Unable to write to " + Profile().string()));
}

struct LoadCase {
    const char* name;
    const char* file;
    Towns expected;
};

TEST_F(ProfileFile, LoadsTownLinesUpToCount) {
    const std::vector<LoadCase> cases = {
        {"block of two",
         "[STATIONS]\r\nCOUNT=2\r\nmarker1\r\nST0=Alpha@11\r\nST1=Beta@22\r\nmarker2\r\n",
         {"Alpha@11", "Beta@22"}},
        {"number below COUNT", "[STATIONS]\r\nCOUNT=12\r\nST10=Alpha@11\r\n", {"Alpha@11"}},
        {"number equal to COUNT", "[STATIONS]\r\nCOUNT=12\r\nST12=Alpha@11\r\n", {"Alpha@11"}},
        {"number above COUNT dropped", "[STATIONS]\r\nCOUNT=1\r\nST0=a@1\r\nST2=c@3\r\n", {"a@1"}},
        {"hexadecimal COUNT", "[STATIONS]\r\nCOUNT=0x10\r\nST16=a@1\r\nST17=b@2\r\n", {"a@1"}},
        {"COUNT not a number reads 0",
         "[STATIONS]\r\nCOUNT=many\r\nST0=a@1\r\nST1=b@2\r\n",
         {"a@1"}},
        {"missing COUNT reads 0", "marker1\r\nST0=a@1\r\nST1=b@2\r\nmarker2\r\n", {"a@1"}},
        {"line without = kept whole", "[STATIONS]\r\nCOUNT=5\r\nST3\r\n", {"ST3"}},
        {"text after the first =", "[STATIONS]\r\nCOUNT=1\r\nST1=a=b@1\r\n", {"a=b@1"}},
        {"number not decimal reads 0", "[STATIONS]\r\nCOUNT=0\r\nST1x=a@1\r\n", {"a@1"}},
        {"not town lines dropped",
         "[STATIONS]\r\nCOUNT=3\r\nSTX=Alpha@11\r\nst0=Alpha@11\r\nST=x\r\n ST0=y\r\n",
         {}},
        {"town lines anywhere, in file order",
         "[A]\r\nST1=hand@1\r\n[STATIONS]\r\nCOUNT=1\r\nmarker1\r\nST0=a@1\r\nmarker2\r\n",
         {"hand@1", "a@1"}},
        {"empty file", "", {}},
        {"LF and CR line ends, no final end",
         "[STATIONS]\nCOUNT=2\rST0=a@1\nST1=b@2",
         {"a@1", "b@2"}},
    };
    for (const auto& c : cases) {
        WriteFile(Profile(), c.file);
        Towns list = {"left over"};
        LoadTownsList(list);
        EXPECT_EQ(list, c.expected) << c.name;
    }
}

struct SaveCase {
    const char* name;
    const char* before;
    Towns list;
    const char* after;
};

TEST_F(ProfileFile, SavesTheBlockAtTheEnd) {
    const std::vector<SaveCase> cases = {
        {"replaces the block",
         "[STATIONS]\r\nCOUNT=1\r\nmarker1\r\nST0=old@1\r\nmarker2\r\n",
         {"Alpha@11", "Beta@22"},
         "[STATIONS]\r\nCOUNT=2\r\nmarker1\r\nST0=Alpha@11\r\nST1=Beta@22\r\nmarker2\r\n"},
        {"moves the block to the end, keeps the other lines",
         "[A]\r\nMARKER1\r\nST0=old@1\r\nMarker2\r\nK=1\r\n[B]\r\nL=2",
         {"n@1"},
         "[A]\r\nK=1\r\n[B]\r\nL=2\r\n[STATIONS]\r\nCOUNT=1\r\nmarker1\r\nST0=n@1\r\nmarker2\r\n"},
        {"empty list",
         "[STATIONS]\r\nmarker1\r\nST0=old@1\r\nmarker2\r\n",
         {},
         "[STATIONS]\r\nCOUNT=0\r\nmarker1\r\nmarker2\r\n"},
        {"marker2 above marker1 removes nothing",
         "marker2\r\n[STATIONS]\r\nmarker1\r\nST0=old@1\r\n",
         {"n@1"},
         "marker2\r\n[STATIONS]\r\nmarker1\r\nST0=old@1\r\nCOUNT=1\r\nmarker1\r\nST0=n@"
         "1\r\nmarker2\r\n"},
        {"markers compared whole",
         "marker1 \r\nmarker2\r\n",
         {"n@1"},
         "marker1 \r\nmarker2\r\n[STATIONS]\r\nCOUNT=1\r\n"},
        {"no markers: only COUNT changes",
         "[STATIONS]\r\nQUERY=http://h/\r\nCOUNT=7\r\n",
         {"n@1"},
         "[STATIONS]\r\nQUERY=http://h/\r\nCOUNT=1\r\n"},
        {"line breaks in an entry become blanks",
         "marker1\r\nmarker2\r\n",
         {"a\rST9=x\n@1"},
         "[STATIONS]\r\nCOUNT=1\r\nmarker1\r\nST0=a ST9=x @1\r\nmarker2\r\n"},
    };
    for (const auto& c : cases) {
        WriteFile(Profile(), c.before);
        SaveTownsList(c.list);
        EXPECT_EQ(ReadFile(Profile()), c.after) << c.name;
    }
}

TEST_F(ProfileFile, SavedListLoadsBack) {
    WriteFile(Profile(), "[QUERY]\r\nSTRING=x\r\nmarker1\r\nmarker2\r\n");
    Towns saved;
    for (int i = 0; i < 150; ++i) {
        saved.push_back("Town " + std::to_string(i) + "@" + std::to_string(1000 + i));
    }
    SaveTownsList(saved);
    Towns loaded;
    LoadTownsList(loaded);
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(ReadProfileValue("QUERY", "STRING", ""), "x");
}

// A towns download stores its list in the profile it was made for, not in the current one, and
// drops it when that profile has gone.
TEST_F(ProfileFile, SavesTownsIntoANamedProfileOnlyWhileItExists) {
    const std::string current = "[STATIONS]\r\nCOUNT=1\r\nmarker1\r\nST0=Oslo@12\r\nmarker2\r\n";
    WriteFile(Profile(), current);
    const auto other = Folder() / "profiles" / "Other.bzp";
    WriteFile(other, "[STATIONS]\r\nmarker1\r\nmarker2\r\n");
    EXPECT_TRUE(SaveProfileTownsList("Other", {"Alpha@1", "Beta@2"}));
    EXPECT_EQ(ReadFile(other), "[STATIONS]\r\nCOUNT=2\r\nmarker1\r\nST0=Alpha@1\r\n"
                               "ST1=Beta@2\r\nmarker2\r\n");
    EXPECT_EQ(ReadFile(Profile()), current);

    for (std::string_view gone : {"Gone", "../Test", ""}) {
        EXPECT_FALSE(SaveProfileTownsList(gone, {"Alpha@1"})) << gone;
    }
    EXPECT_FALSE(std::filesystem::exists(Folder() / "profiles" / "Gone.bzp"));
    EXPECT_EQ(ReadFile(Profile()), current);
}

TEST_F(ProfileFile, SecondBlockAfterMisorderedMarkersStillLoadsEveryTownLine) {
    WriteFile(Profile(), "marker2\r\nmarker1\r\nST0=old@1\r\n");
    SaveTownsList({"n@1", "m@2"});
    Towns loaded;
    LoadTownsList(loaded);
    EXPECT_EQ(loaded, (Towns{"old@1", "n@1", "m@2"}));
}

// Saving writes COUNT first, so an unreadable profile fails there, with the write error.
TEST_F(ProfileFile, UnreadableProfileGivesTheOpenErrorOnLoadAndTheWriteErrorOnSave) {
    std::filesystem::create_directory(Profile()); // a folder where the file should be
    EXPECT_THAT(
        [] {
            Towns list;
            LoadTownsList(list);
        },
        ThrowsMessage<FileOpenError>("Cannot open file \"" + Profile().string() +
                                     "\". Is a directory"));
    EXPECT_THAT([] { SaveTownsList({"n@1"}); },
                ThrowsMessage<IniWriteError>("Unable to write to " + Profile().string()));
    EXPECT_TRUE(std::filesystem::is_directory(Profile()));
}

TEST_F(ProfileFile, FailedRewriteGivesTheCreateErrorAndLeavesTheFileWhole) {
    const std::string before = "[STATIONS]\r\nCOUNT=1\r\nmarker1\r\nST0=old@1\r\nmarker2\r\n";
    WriteFile(Profile(), before);
    {
        FileSizeLimit limit(before.size() + 8); // room for a new COUNT, not for the new block
        EXPECT_THAT([] { SaveTownsList(Towns(20, "A long town name@123456")); },
                    ThrowsMessage<FileCreateError>("Cannot create file \"" + Profile().string() +
                                                   "\". File too large"));
    }
    EXPECT_EQ(ReadFile(Profile()), before); // COUNT still agrees with the block
}

// A save killed at any moment leaves COUNT and the block in agreement, and the temporary
// file it leaves goes with the next save.
TEST_F(ProfileFile, KilledSaveLeavesCountAndBlockInAgreement) {
    WriteFile(Profile(), "[STATIONS]\r\nCOUNT=0\r\nmarker1\r\nmarker2\r\n");
    for (int run = 0; run < 8; ++run) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int size = 1;; size = size % 300 + 1) {
                SaveTownsList(Towns(static_cast<std::size_t>(size), "Town@12345"));
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + run * 7));
        kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, nullptr, 0), child);

        Towns loaded;
        LoadTownsList(loaded);
        EXPECT_EQ(ReadProfileValue("STATIONS", "COUNT", ""), std::to_string(loaded.size()) + "")
            << "run " << run;
    }
    SaveTownsList({"Last@1"});
    for (const auto& entry : std::filesystem::directory_iterator(Folder() / "profiles")) {
        EXPECT_EQ(entry.path().filename(), "Test.bzp");
    }
}

// Names that are not plain file names are refused like an empty one: no profile operation
// reaches a file outside the profiles folder.
TEST_F(ProfileFile, NameThatIsNoPlainFileNameStaysInTheProfilesFolder) {
    const auto outside = Folder() / "outside";
    std::filesystem::create_directories(outside / "a");
    const std::string refused[] = {"../x",      "../../x",     (outside / "abs").string(),
                                   "a/b",       "..",          ".",
                                   "",          "a\\b",        "a:b",
                                   "tab\tname", "line\nbreak", "q?"};
    for (const std::string& name : refused) {
        EXPECT_FALSE(IsPlainProfileName(name)) << name;
        SetCurrentProfile(name);
        EXPECT_EQ(ProfileFilePath(), (Folder() / "profiles" / ".bzp").string()) << name;
        WriteProfileValue("XML", "TownNum", "1");
        SaveTownsList({"a@1"});
    }
    for (const char* name : {"Open-Meteo", "MET Norway (yr.no)", "a..b", "Погода", " x "}) {
        EXPECT_TRUE(IsPlainProfileName(name)) << name;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder())) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    EXPECT_THAT(files, testing::ElementsAre(Folder() / "profiles" / ".bzp"));
}

TEST_F(ProfileFile, SelectedTownIsReadAndCut) {
    WriteProfileValue("XML", "TownNum", "27612");
    WriteProfileValue("XML", "TownName", std::string(300, 'n'));
    ReadSelectedTown();
    EXPECT_EQ(TownNum(), "27612");
    EXPECT_EQ(TownName(), std::string(255, 'n'));

    SetCurrentProfile("other");
    ReadSelectedTown();
    EXPECT_EQ(TownNum(), "");
    EXPECT_EQ(TownName(), "");
}

} // namespace
