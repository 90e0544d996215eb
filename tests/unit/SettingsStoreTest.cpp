// The INI helpers of the main settings file and the texts file.
#include "FileSizeLimit.h"
#include "TempAppFolder.h"

#include "storage/Global.h"
#include "storage/StorageErrors.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::string_literals;
using SettingsStore = TempAppFolder;

struct ReadCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    std::string expected;
};

TEST_F(SettingsStore, ReadsValuesByTheIniConventions) {
    const std::string longValue(3000, 'v');
    const std::string longUtf8 = std::string(2046, 'a') + "\u00B0\u00B0";
    const std::vector<ReadCase> cases = {
        {"plain", "[Proxy]\r\nUse=1\r\n", "Proxy", "Use", "1"},
        {"key in other case", "[Proxy]\r\nUse=1\r\n", "PROXY", "USE", "1"},
        {"typed by hand in lower case", "[proxy]\r\nuse=1\r\n", "Proxy", "Use", "1"},
        {"blanks around name and value", "[ Proxy ]\r\n  Addr  =  host  \r\n", "Proxy", "Addr",
         "host"},
        {"text after the first =", "[Q]\r\nSTRING=a=b=c\r\n", "Q", "STRING", "a=b=c"},
        {"double quotes removed", "[A]\r\nK=\"  two  \"\r\n", "A", "K", "  two  "},
        {"single quotes removed", "[A]\r\nK='x'\r\n", "A", "K", "x"},
        {"one pair only", "[A]\r\nK=\"\"x\"\"\r\n", "A", "K", "\"x\""},
        {"unmatched quotes kept", "[A]\r\nK=\"x'\r\n", "A", "K", "\"x'"},
        {"empty value", "[A]\r\nK=\r\n", "A", "K", ""},
        {"missing key", "[A]\r\nK=1\r\n", "A", "L", "0"},
        {"missing section", "[A]\r\nK=1\r\n", "B", "K", "0"},
        {"key of another section", "[A]\r\nK=1\r\n[B]\r\n", "B", "K", "0"},
        {"key before any section", "K=1\r\n[A]\r\n", "A", "K", "0"},
        {"first of two", "[A]\r\nK=1\r\nK=2\r\n", "A", "K", "1"},
        {"LF line ends", "[A]\nX=0\nK=lf\n", "A", "K", "lf"},
        {"CR line ends", "[A]\rX=0\rK=cr\r", "A", "K", "cr"},
        {"no final line end", "[A]\r\nK=last", "A", "K", "last"},
        {"no sections at all", "K=1\r\nnoise\r\n", "A", "K", "0"},
        {"binary bytes around", "\0\xff[A]\x01\r\n[A]\r\nK=\x7f\x80z\r\n"s, "A", "K", "\x7f\x80z"},
        {"long value cut to 2047", "[A]\r\nK=" + longValue + "\r\n", "A", "K",
         std::string(2047, 'v')},
        {"cut never splits a character", "[A]\r\nK=" + longUtf8 + "\r\n", "A", "K",
         std::string(2046, 'a') + "\u00B0"},
        {"byte order mark before the first section", "\xEF\xBB\xBF[A]\r\nK=1\r\n", "A", "K", "1"},
        {"marker lines are not keys", "[S]\r\nmarker1\r\nST0=x@1\r\nmarker2\r\n", "S", "ST0",
         "x@1"},
    };
    for (const auto& c : cases) {
        WriteFile(Folder() / "Breezel.ini", c.file);
        EXPECT_EQ(ReadSetting(c.section, c.key, SettingsFile), c.expected) << c.name;
    }
}

// Each read sees the file as it is on disk now, even when it was rewritten in place with
// the same size and its modification time set back.
TEST_F(SettingsStore, ReadSeesEveryChangeOnDisk) {
    const auto file = Folder() / "Breezel.ini";
    for (const char* value : {"a", "b", "c"}) {
        const auto before = std::filesystem::exists(file)
                                ? std::filesystem::last_write_time(file)
                                : std::filesystem::file_time_type::clock::now();
        {
            std::fstream out(
                file, std::ios::in | std::ios::out | std::ios::binary |
                          (std::filesystem::exists(file) ? std::ios::openmode{} : std::ios::trunc));
            out << "[A]\r\nK=" << value << "\r\n";
        }
        std::filesystem::last_write_time(file, before);
        EXPECT_EQ(ReadSetting("A", "K", SettingsFile), value);
        EXPECT_EQ(ReadSetting("A", "K", SettingsFile), value);
    }
}

// A link to the settings file stays a link: writes go to its target.
TEST_F(SettingsStore, WritesThroughALinkToItsTarget) {
    std::filesystem::create_directory(Folder() / "elsewhere");
    WriteFile(Folder() / "elsewhere" / "real.ini", "[A]\r\nK=1\r\n");
    std::filesystem::create_symlink("elsewhere/real.ini", Folder() / "Breezel.ini");
    std::filesystem::create_symlink(Folder() / "elsewhere" / "new.ini", Folder() / "Local.ini");

    WriteSetting("A", "L", "2", SettingsFile);
    WriteSetting("B", "M", "3", LocalTextsFile); // a link whose target does not exist yet
    EXPECT_TRUE(std::filesystem::is_symlink(Folder() / "Breezel.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(Folder() / "Local.ini"));
    EXPECT_EQ(ReadFile(Folder() / "elsewhere" / "real.ini"), "[A]\r\nK=1\r\nL=2\r\n");
    EXPECT_EQ(ReadFile(Folder() / "elsewhere" / "new.ini"), "[B]\r\nM=3\r\n");
}

TEST_F(SettingsStore, MissingFileReadsZero) {
    EXPECT_EQ(ReadSetting("PROFILES", "DEFAULT", SettingsFile), "0");
    EXPECT_EQ(ReadSetting("ErrorMess", "Err1", LocalTextsFile), "0");
}

TEST_F(SettingsStore, SelectorsAddressTheirOwnFiles) {
    WriteSetting("A", "K", "settings", SettingsFile);
    WriteSetting("A", "K", "texts", LocalTextsFile);
    EXPECT_EQ(ReadFile(Folder() / "Breezel.ini"), "[A]\r\nK=settings\r\n");
    EXPECT_EQ(ReadFile(Folder() / "Local.ini"), "[A]\r\nK=texts\r\n");
}

struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

TEST_F(SettingsStore, WritesKeepEveryOtherLine) {
    const std::string longLine(200000, 'x');
    const std::vector<WriteCase> cases = {
        {"creates the file", "", "Proxy", "Use", "1", "[Proxy]\r\nUse=1\r\n"},
        {"replaces the value on its line, keeps the key's spelling",
         "[proxy]\r\n use =0\r\nAddr=h\r\n", "Proxy", "USE", "1",
         "[proxy]\r\n use =1\r\nAddr=h\r\n"},
        {"new key after the section's last non-blank line", "[A]\r\nX=1\r\n\r\n\r\n[B]\r\nY=2\r\n",
         "A", "K", "v", "[A]\r\nX=1\r\nK=v\r\n\r\n\r\n[B]\r\nY=2\r\n"},
        {"new key after a marker line", "[S]\r\nQ=1\r\nmarker1\r\nST0=a@1\r\nmarker2\r\n", "S",
         "COUNT", "1", "[S]\r\nQ=1\r\nmarker1\r\nST0=a@1\r\nmarker2\r\nCOUNT=1\r\n"},
        {"new key into an empty section", "[A]\r\n\r\n[B]\r\n", "A", "K", "v",
         "[A]\r\nK=v\r\n\r\n[B]\r\n"},
        {"new section at the end", "; note\r\n[A]\r\nX=1", "B", "K", "v",
         "; note\r\n[A]\r\nX=1\r\n[B]\r\nK=v\r\n"},
        {"file without sections", "junk\r\nK=1\r\n", "A", "K", "v",
         "junk\r\nK=1\r\n[A]\r\nK=v\r\n"},
        {"values written unchanged", "", "A", "K", " \"q\" = ;x ", "[A]\r\nK= \"q\" = ;x \r\n"},
        {"LF and CR line ends become CR LF", "[A]\nX=1\rY=2", "A", "X", "3",
         "[A]\r\nX=3\r\nY=2\r\n"},
        {"binary lines kept", "\x00\xfe\r\n[A]\r\nK=1\r\n\x01\x02"s, "A", "K", "2",
         "\x00\xfe\r\n[A]\r\nK=2\r\n\x01\x02\r\n"s},
        {"byte order mark kept", "\xEF\xBB\xBF[A]\r\nK=1\r\n", "a", "k", "2",
         "\xEF\xBB\xBF[A]\r\nK=2\r\n"},
        {"very long line kept", "[A]\r\n" + longLine + "\r\n[B]\r\n", "A", "K", "v",
         "[A]\r\n" + longLine + "\r\nK=v\r\n[B]\r\n"},
        {"line breaks in a value become blanks", "", "A", "K", "a\r\n[B]\nc",
         "[A]\r\nK=a  [B] c\r\n"},
    };
    for (const auto& c : cases) {
        const auto file = Folder() / "Breezel.ini";
        std::filesystem::remove(file);
        if (!c.before.empty()) {
            WriteFile(file, c.before);
        }
        WriteSetting(c.section, c.key, c.value, SettingsFile);
        EXPECT_EQ(ReadFile(file), c.after) << c.name;
    }
}

TEST_F(SettingsStore, WrittenValueReadsBackUnderAnyLetterCase) {
    WriteSetting("Proxy", "Use", "1", SettingsFile);
    WriteSetting("Proxy", "Addr", "proxy.example", SettingsFile);
    EXPECT_EQ(ReadSetting("PROXY", "USE", SettingsFile), "1");
    EXPECT_EQ(ReadSetting("proxy", "addr", SettingsFile), "proxy.example");
}

TEST_F(SettingsStore, LongProfileNameIsCutTo255CharactersInCurrentProfile) {
    std::string name;
    for (int i = 0; i < 300; ++i) {
        name += "\u00E9";
    }
    WriteSetting("PROFILES", "DEFAULT", name, SettingsFile);
    SetCurrentProfile(ReadSetting("PROFILES", "DEFAULT", SettingsFile));
    EXPECT_EQ(CurrentProfile(), name.substr(0, 2 * 255));
}

TEST_F(SettingsStore, WriteSettingBoolWritesOneOrZero) {
    WriteSettingBool("Proxy", "Use", true, SettingsFile);
    EXPECT_EQ(ReadSetting("Proxy", "Use", SettingsFile), "1");
    WriteSettingBool("Proxy", "Use", false, SettingsFile);
    EXPECT_EQ(ReadSetting("Proxy", "Use", SettingsFile), "0");
}

// A path that cannot be written even by root: the app folder is really a file.
TEST_F(SettingsStore, UnwritableFolderGivesTheErrorAndChangesNothing) {
    const auto notAFolder = Folder() / "file";
    WriteFile(notAFolder, "content");
    SetAppFolder(notAFolder);
    EXPECT_THAT([] { WriteSetting("A", "K", "v", SettingsFile); },
                testing::ThrowsMessage<IniWriteError>("Unable to write to " +
                                                      (notAFolder / "Breezel.ini").string()));
    EXPECT_EQ(ReadFile(notAFolder), "content");
}

// Permissions do not bind root, so the write runs in a child process that, under root, first
// becomes an ordinary user.
TEST_F(SettingsStore, ReadOnlyFolderGivesTheErrorAndChangesNothing) {
    const auto file = Folder() / "Breezel.ini";
    WriteFile(file, "[A]\r\nK=old\r\n");
    using std::filesystem::perms;
    std::filesystem::permissions(Folder(), perms::owner_read | perms::owner_exec |
                                               perms::others_read | perms::others_exec);
    std::filesystem::permissions(file, perms::owner_read | perms::owner_write | perms::others_read);
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(2);
        }
        try {
            WriteSetting("A", "K", "new", SettingsFile);
            ::_exit(1);
        } catch (const IniWriteError&) {
            ::_exit(0);
        } catch (...) {
            ::_exit(3);
        }
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    std::filesystem::permissions(Folder(), perms::owner_all);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written, 2: could not drop root, 3: another error";
    EXPECT_EQ(ReadFile(file), "[A]\r\nK=old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 1);
}

// A write that fails midway (here: the file size limit, which binds root too) leaves the
// previous file whole and no temporary file behind.
TEST_F(SettingsStore, FailedWriteLeavesThePreviousFileWhole) {
    const auto file = Folder() / "Breezel.ini";
    WriteFile(file, "[A]\r\nK=old\r\n");
    {
        FileSizeLimit limit(64);
        EXPECT_THROW(WriteSetting("A", "K", std::string(100, 'n'), SettingsFile), IniWriteError);
    }
    EXPECT_EQ(ReadFile(file), "[A]\r\nK=old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 1);
}

TEST_F(SettingsStore, ReplacedFileKeepsItsPermissions) {
    const auto file = Folder() / "Breezel.ini";
    WriteFile(file, "[A]\r\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    WriteSetting("A", "K", "v", SettingsFile);
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

std::string KeyName(int writer, int index) {
    std::string key = "K";
    key += std::to_string(writer);
    key += '_';
    key += std::to_string(index);
    return key;
}

// A temporary file left by a writer that was killed goes with the next write of its file;
// those of running processes and of other files stay.
TEST_F(SettingsStore, WriteRemovesTemporariesOfEndedProcessesOnly) {
    const pid_t ended = fork();
    if (ended == 0) {
        _exit(0);
    }
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const std::string dead = std::to_string(ended);
    const std::string alive = std::to_string(getppid());
    for (const std::string& name :
         {"Breezel.ini.tmp" + dead + "-3", "Breezel.ini.tmp" + alive + "-1",
          "Local.ini.tmp" + dead + "-1", "Breezel.ini.tmp" + dead + "-x"}) {
        WriteFile(Folder() / name, "left over");
    }
    WriteSetting("A", "K", "1", SettingsFile);
    EXPECT_FALSE(std::filesystem::exists(Folder() / ("Breezel.ini.tmp" + dead + "-3")));
    EXPECT_TRUE(std::filesystem::exists(Folder() / ("Breezel.ini.tmp" + alive + "-1")));
    EXPECT_TRUE(std::filesystem::exists(Folder() / ("Local.ini.tmp" + dead + "-1")));
    EXPECT_TRUE(std::filesystem::exists(Folder() / ("Breezel.ini.tmp" + dead + "-x")));
}

// Two processes writing one settings file at the same time lose none of each other's keys.
TEST_F(SettingsStore, TwoProcessesLoseNoKey) {
    constexpr int kKeys = 60;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    const int writer = child == 0 ? 1 : 0;
    for (int i = 0; i < kKeys; ++i) {
        WriteSetting("S", KeyName(writer, i), "v", SettingsFile);
    }
    if (child == 0) {
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int w = 0; w < 2; ++w) {
        for (int i = 0; i < kKeys; ++i) {
            EXPECT_EQ(ReadSetting("S", KeyName(w, i), SettingsFile), "v") << w << " " << i;
        }
    }
}

TEST_F(SettingsStore, ConcurrentWritersLoseNoKey) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < 25; ++i) {
                WriteSetting("S", KeyName(t, i), "v", SettingsFile);
                EXPECT_EQ(ReadSetting("S", KeyName(t, 0), SettingsFile), "v");
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 25; ++i) {
            EXPECT_EQ(ReadSetting("S", KeyName(t, i), SettingsFile), "v");
        }
    }
}

} // namespace
