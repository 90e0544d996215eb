// The texts file chosen from the user's languages: the locale variables read as gettext reads
// them, and the applet's own Local.ini before the shipped translations.
#include "TempAppFolder.h"

#include "storage/Global.h"
#include "storage/TextsFileChoice.h"

#include <gtest/gtest.h>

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
        const auto exists = [&c](const std::filesystem::path& path) {
            return c.files.contains(path.lexically_relative("/").string());
        };
        EXPECT_EQ(ChooseTextsFile("/app", "/data", c.languages, exists), c.expected) << c.name;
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

} // namespace
