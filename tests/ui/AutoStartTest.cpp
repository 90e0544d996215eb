// The XDG autostart entry for executables whose paths need quoting.
#include "TempAppFolder.h"

#include "platform/AutoStart.h"

#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace {

class AutoStartTest : public TempAppFolder {
protected:
    void SetUp() override {
        TempAppFolder::SetUp();
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(Folder().string()));
    }
    void TearDown() override {
        qunsetenv("XDG_CONFIG_HOME");
        TempAppFolder::TearDown();
    }
};

TEST_F(AutoStartTest, ExecQuotesThePathSoThatItReadsBackWhole) {
    const struct {
        QString path;
        QString exec; // as it stands in the file
    } cases[] = {
        {"/opt/breezel/breezel", R"("/opt/breezel/breezel")"},
        {"/home/me/My Apps/breezel", R"("/home/me/My Apps/breezel")"},
        {R"(/tmp/a"b`c$d/breezel)", R"("/tmp/a\\"b\\`c\\$d/breezel")"},
        {R"(/tmp/back\slash/breezel)", R"("/tmp/back\\\\slash/breezel")"},
        {"/tmp/100%/breezel", R"("/tmp/100%%/breezel")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(DesktopExecValue(c.path), c.exec);
        ASSERT_TRUE(WriteAutoStartEntry(c.path));
        const std::string entry = ReadFile(AutoStartEntryPath().toStdString());
        EXPECT_EQ(entry.rfind("[Desktop Entry]\nType=Application\n", 0), 0u);
        EXPECT_NE(entry.find("\nExec=" + c.exec.toStdString() + "\n"), std::string::npos);
        EXPECT_TRUE(AutoStartRunsExecutable(c.path));
        EXPECT_FALSE(AutoStartRunsExecutable(c.path + "2"));
    }
    EXPECT_TRUE(RemoveAutoStartEntry());
    EXPECT_FALSE(QFile::exists(AutoStartEntryPath()));
    EXPECT_TRUE(RemoveAutoStartEntry()) << "nothing to remove is no failure";
}

TEST_F(AutoStartTest, OnlyTheMainGroupsExecCounts) {
    const QString path = "/opt/breezel/breezel";
    const struct {
        const char* name;
        std::string entry;
        bool runs;
    } cases[] = {
        {"unquoted with arguments", "[Desktop Entry]\nExec=/opt/breezel/breezel --x\n", true},
        {"blanks around =", "[Desktop Entry]\nExec = \"/opt/breezel/breezel\"\n", true},
        {"in another group", "[Desktop Action x]\nExec=/opt/breezel/breezel\n", false},
        {"another program", "[Desktop Entry]\nExec=/usr/bin/breezel\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(AutoStartEntryPath().toStdString(), c.entry);
        EXPECT_EQ(AutoStartRunsExecutable(path), c.runs);
    }
}

// The entry lies in the configuration folder the applet's folder is chosen from; without HOME
// that is the account's home folder, never the root ("//.config").
TEST_F(AutoStartTest, EntryLiesInTheUsersConfigurationFolder) {
    const QByteArray home = qgetenv("HOME");
    const passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    const std::string account = user->pw_dir;
    struct Case {
        const char* name;
        std::optional<const char*> configHome; // unset when none
        std::optional<std::string> homeVariable;
        std::string expected;
    };
    const Case cases[] = {
        {"configured", Folder().c_str(), home.toStdString(), Folder().string()},
        {"relative configuration", "relative", "/home/someone", "/home/someone/.config"},
        {"no configuration", std::nullopt, "/home/someone", "/home/someone/.config"},
        {"no HOME", std::nullopt, std::nullopt, account + "/.config"},
        {"empty HOME", std::nullopt, "", account + "/.config"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.configHome ? qputenv("XDG_CONFIG_HOME", *c.configHome) : qunsetenv("XDG_CONFIG_HOME");
        c.homeVariable ? qputenv("HOME", QByteArray::fromStdString(*c.homeVariable))
                       : qunsetenv("HOME");
        EXPECT_EQ(AutoStartEntryPath().toStdString(), c.expected + "/autostart/Breezel.desktop");
    }
    qputenv("HOME", home);
}

} // namespace
