// The texts file chosen from the user's languages: the locale variables read as gettext reads
// them, and the applet's own Local.ini before the shipped translations.
#include "TempAppFolder.h"

#include "storage/FileLimits.h"
#include "storage/Global.h"
#include "storage/TextsFileChoice.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Languages = std::vector<std::string>;

struct LanguagesCase {
    const char* name;
    LocaleVariables variables;
    Languages expected;
};

TEST(PreferredLanguages, FollowGettextsOrder) {
    const LanguagesCase cases[] = {
        {"nothing set", {}, {}},
        {"LANG alone, codeset dropped", {"", "", "", "de_DE.UTF-8"}, {"de_DE", "de"}},
        {"territory then language", {"", "", "", "de_AT.UTF-8"}, {"de_AT", "de"}},
        {"modifier dropped", {"", "", "", "de_DE.UTF-8@euro"}, {"de_DE", "de"}},
        {"bare language", {"", "", "", "ru"}, {"ru"}},
        {"C and POSIX name no language", {"", "", "", "C.UTF-8"}, {}},
        {"POSIX", {"", "POSIX", "", "de_DE.UTF-8"}, {}},
        {"LC_ALL before LC_MESSAGES and LANG",
         {"", "ru_RU.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"},
         {"ru_RU", "ru"}},
        {"LC_MESSAGES before LANG", {"", "", "de_DE.UTF-8", "en_US.UTF-8"}, {"de_DE", "de"}},
        {"LANGUAGE first, its list in order",
         {"fr_CA:de", "", "", "ru_RU.UTF-8"},
         {"fr_CA", "fr", "de", "ru_RU", "ru"}},
        {"empty entries skipped, no language twice",
         {":de::de_DE:", "", "", "de_DE.UTF-8"},
         {"de", "de_DE"}},
        {"a path is no language", {"../../etc:de/x", "", "", "ru"}, {"ru"}},
        // Under the C locale gettext ignores LANGUAGE; C.UTF-8 is a locale of its own.
        {"LANGUAGE ignored under LC_ALL=C", {"de", "C", "", "ru_RU.UTF-8"}, {}},
        {"LANGUAGE ignored under POSIX", {"de", "", "POSIX", ""}, {}},
        {"LANGUAGE ignored without any locale", {"de", "", "", ""}, {}},
        {"LANGUAGE under C.UTF-8", {"de", "", "", "C.UTF-8"}, {"de"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PreferredLanguages(c.variables), c.expected) << c.name;
    }
}

struct ChoiceCase {
    const char* name;
    Languages languages;
    std::set<std::string>
        files; // relative to "/"; "app" is the applet's folder, "data" the installed
    const char* expected;
};

TEST(ChooseTextsFile, OwnFileThenFirstShippedLanguageThenEnglish) {
    const std::set<std::string> shipped = {"app/translations/de/Local.ini",
                                           "app/translations/en/Local.ini",
                                           "data/translations/ru/Local.ini"};
    auto with = [&shipped](std::initializer_list<std::string> more) {
        std::set<std::string> files = shipped;
        files.insert(more);
        return files;
    };
    const ChoiceCase cases[] = {
        {"the user's own file wins", {"de"}, with({"app/Local.ini"}), "/app/Local.ini"},
        {"first language with a translation",
         {"fr", "de", "ru"},
         shipped,
         "/app/translations/de/Local.ini"},
        {"territory falls back to the language",
         {"de_AT", "de"},
         shipped,
         "/app/translations/de/Local.ini"},
        {"territory's own translation first",
         {"de_AT", "de"},
         with({"data/translations/de_AT/Local.ini"}),
         "/data/translations/de_AT/Local.ini"},
        {"installed data when the folder lacks it",
         {"ru"},
         shipped,
         "/data/translations/ru/Local.ini"},
        {"the applet's folder before the installed data",
         {"ru"},
         with({"app/translations/ru/Local.ini"}),
         "/app/translations/ru/Local.ini"},
        {"no language matches: English", {"fr"}, shipped, "/app/translations/en/Local.ini"},
        {"no language at all: English", {}, shipped, "/app/translations/en/Local.ini"},
        {"no file anywhere: the own (missing) one", {"de"}, {}, "/app/Local.ini"},
    };
    for (const auto& c : cases) {
        const auto usable = [&c](const std::filesystem::path& path) {
            return c.files.contains(path.lexically_relative("/").string());
        };
        EXPECT_EQ(ChooseTextsFile("/app", "/data", c.languages, usable), c.expected) << c.name;
    }
}

// Reads take the chosen translation; writes still go to the folder's own Local.ini, which
// then wins.
class TextsFileOfTheApplet : public TempAppFolder {
protected:
    void TearDown() override {
        SetUserLanguages({});
        TempAppFolder::TearDown();
    }
};

TEST_F(TextsFileOfTheApplet, ReadsTheTranslationUntilTheFolderHasItsOwn) {
    WriteFile(Folder() / "translations" / "de" / "Local.ini", "[MainForm]\r\nExit1=Beenden\r\n");
    WriteFile(Folder() / "translations" / "en" / "Local.ini", "[MainForm]\r\nExit1=Exit\r\n");
    SetUserLanguages({"de_DE", "de"});
    EXPECT_EQ(ReadSetting("MainForm", "Exit1", LocalTextsFile), "Beenden");
    SetUserLanguages({"fr"});
    EXPECT_EQ(ReadSetting("MainForm", "Exit1", LocalTextsFile), "Exit");

    WriteSetting("MainForm", "About1", "Info", LocalTextsFile);
    EXPECT_EQ(ReadFile(Folder() / "Local.ini"), "[MainForm]\r\nAbout1=Info\r\n");
    EXPECT_EQ(ReadSetting("MainForm", "About1", LocalTextsFile), "Info");
    EXPECT_EQ(ReadSetting("MainForm", "Exit1", LocalTextsFile), "0");
}

// A translation that cannot be read as texts (too large, binary, a FIFO, a device, a dangling
// link, a folder) is passed over for the next language, then English; nothing blocks. The
// folder's own Local.ini is passed over the same way.
TEST_F(TextsFileOfTheApplet, BrokenTranslationsFallBackAlongTheLanguages) {
    const std::filesystem::path german = Folder() / "translations" / "de" / "Local.ini";
    WriteFile(Folder() / "translations" / "ru" / "Local.ini",
              "[MainForm]\r\nExit1=\u0412\u044B\u0445\u043E\u0434\r\n");
    WriteFile(Folder() / "translations" / "en" / "Local.ini", "[MainForm]\r\nExit1=Exit\r\n");
    const std::string text = "[MainForm]\r\nExit1=Beenden\r\n";
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"too large",
         [&text](const auto& path) {
             WriteFile(path, text + std::string(kTextsFileLimit, ';'));
         }},
        {"binary",
         [&text](const auto& path) {
             WriteFile(path, text + std::string(3, '\0'));
         }},
        {"FIFO",
         [](const auto& path) {
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         }},
        {"link to /dev/zero",
         [](const auto& path) {
             std::filesystem::create_symlink("/dev/zero", path);
         }},
        {"dangling link",
         [](const auto& path) {
             std::filesystem::create_symlink(path.string() + ".gone", path);
         }},
        {"folder",
         [](const auto& path) {
             std::filesystem::create_directory(path);
         }},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(german);
        std::filesystem::create_directories(german.parent_path());
        c.make(german);
        SetUserLanguages({"de", "ru"});
        EXPECT_EQ(ReadSetting("MainForm", "Exit1", LocalTextsFile),
                  "\u0412\u044B\u0445\u043E\u0434")
            << c.name;
        SetUserLanguages({"de"});
        EXPECT_EQ(ReadSetting("MainForm", "Exit1", LocalTextsFile), "Exit") << c.name;

        std::filesystem::remove_all(Folder() / "Local.ini");
        c.make(Folder() / "Local.ini");
        EXPECT_EQ(ReadSetting("MainForm", "Exit1", LocalTextsFile), "Exit") << "own " << c.name;
        std::filesystem::remove_all(Folder() / "Local.ini");
    }
    // The same file whole and plain is read.
    std::filesystem::remove_all(german);
    WriteFile(german, text);
    EXPECT_EQ(ReadSetting("MainForm", "Exit1", LocalTextsFile), "Beenden");
}

} // namespace
