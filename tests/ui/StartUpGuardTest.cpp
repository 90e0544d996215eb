// Start-up guards: one applet per folder, and a stored profile name that would reach outside
// the profiles folder refused.
#include "ShellFixture.h"

#include "app/SingleInstance.h"

#include <QSysInfo>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using StartUpGuard = ShellTest;

TEST_F(StartUpGuard, SecondInstanceOnOneFolderIsRefusedUntilTheFirstEnds) {
    auto first = std::make_unique<TSingleInstance>(Folder());
    EXPECT_TRUE(first->Acquired());
    EXPECT_FALSE(TSingleInstance(Folder()).Acquired());
    first.reset();
    EXPECT_TRUE(TSingleInstance(Folder()).Acquired());
}

// A lock left behind by a power cut or a crash is taken over: its process is gone, or it
// names none. A lock naming a living applet still refuses.
TEST_F(StartUpGuard, LockOfNoLivingProcessIsTakenOver) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    ASSERT_GT(child, 0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string host = QSysInfo::machineHostName().toStdString();
    const std::string app = QCoreApplication::applicationName().toStdString();
    const std::string ended = std::to_string(child) + "\n" + app + "\n" + host + "\n";
    for (const std::string& content :
         {std::string(), std::string("\n\n\n"), std::string("garbage\x01\xff"), std::string("0\n"),
          std::string("-7\nBreezel\n"), ended}) {
        WriteFile(Folder() / "Breezel.lock", content);
        EXPECT_TRUE(TSingleInstance(Folder()).Acquired()) << '"' << content << '"';
    }

    const auto living = std::make_unique<TSingleInstance>(Folder());
    ASSERT_TRUE(living->Acquired());
    EXPECT_FALSE(TSingleInstance(Folder()).Acquired());
}

// An applet that is killed leaves its folder free at once: the lock ends with its process.
TEST_F(StartUpGuard, KilledAppletLeavesItsFolderFreeAtOnce) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        const TSingleInstance held(Folder());
        const char acquired = held.Acquired() ? '1' : '0';
        (void)!write(ready[1], &acquired, 1);
        pause();
        _exit(0);
    }
    ASSERT_GT(child, 0);
    char acquired = 0;
    ASSERT_EQ(read(ready[0], &acquired, 1), 1);
    EXPECT_EQ(acquired, '1');
    EXPECT_FALSE(TSingleInstance(Folder()).Acquired());
    kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_TRUE(TSingleInstance(Folder()).Acquired());
    close(ready[0]);
    close(ready[1]);
}

QString ErrorBoxText() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget)) {
            return box->text();
        }
    }
    return {};
}

// The applet starts as with no town and names the refused profile; no file is made outside
// the profiles folder.
TEST_F(StartUpGuard, ProfileNameThatIsNoPlainFileNameIsRefused) {
    const std::string escape = "breezel-escape-" + std::to_string(getpid());
    const auto outside = std::filesystem::temp_directory_path() / escape;
    // Relative to the profiles folder, an absolute path, and a subfolder.
    const std::string names[] = {"../../" + escape, outside.string(), "sub/" + escape};
    for (const std::string& name : names) {
        WriteFile(Folder() / "Breezel.ini", "[PROFILES]\r\nDEFAULT=" + name + "\r\n");
        CreateForm();
        EXPECT_TRUE(StatusShown()) << name;
        EXPECT_EQ(LabelText("ErrorPanel"),
                  Sentence(StatusNoTown) + " " + QString::fromStdString(StatusLine.chooseTown))
            << name;
        EXPECT_TRUE(TrayShowsWarning()) << name;
        EXPECT_FALSE(WeatherFetchRunning) << name;
        EXPECT_TRUE(ErrorBoxText().contains(QString::fromStdString(name))) << name;
        EXPECT_EQ(CurrentProfile(), "") << name;
        EXPECT_FALSE(std::filesystem::exists(outside.string() + ".bzp")) << name;
        EXPECT_FALSE(std::filesystem::exists(Folder() / "profiles" / "sub")) << name;
        TearDown();
        SetUp();
    }
}

} // namespace
