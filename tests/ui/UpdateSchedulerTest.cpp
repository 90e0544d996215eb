// The once-a-minute check: alone with its own clock and a short interval, and wired into the
// form, where it starts fetches and repairs the menu and tray.
#include "ShellFixture.h"

#include "app/UpdateScheduler.h"

namespace {

// The scheduler alone, over a profile whose update times the test writes.
class UpdateScheduler : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        SetCurrentProfile("Test");
        QObject::connect(&scheduler_, &TUpdateScheduler::UpdateTimeReached, [this] { ++due_; });
        QObject::connect(&scheduler_, &TUpdateScheduler::LostEndCheckDue,
                         [this] { ++lostEndChecks_; });
    }
    void TearDown() override {
        SetCurrentProfile("");
        ShellTest::TearDown();
    }
    void WriteUpdates(const std::string& updates) {
        WriteFile(Folder() / "profiles" / "Test.bzp", "[UPDATES]\r\n" + updates + "\r\n");
    }
    void CheckAt(int hour, int minute) {
        scheduler_.SetClock(
            [=] { return QDateTime(QDate(2026, 12, 15), QTime(hour, minute, 40)); });
        scheduler_.CheckUpdateTime();
    }

    TUpdateScheduler scheduler_{nullptr};
    int due_ = 0;
    int lostEndChecks_ = 0;
};

TEST_F(UpdateScheduler, SignalsAtListedMinutesOnly) {
    WriteUpdates("UPDATES=06:30,18:00");
    CheckAt(6, 30);
    EXPECT_EQ(due_, 1);
    CheckAt(6, 31);
    CheckAt(18, 1);
    EXPECT_EQ(due_, 1);
    CheckAt(18, 0);
    EXPECT_EQ(due_, 2);
    EXPECT_EQ(lostEndChecks_, 4) << "every tick without a download looks for a lost end";
}

TEST_F(UpdateScheduler, MissingListMeansMidnight) {
    WriteUpdates("OTHER=06:30");
    CheckAt(12, 0);
    EXPECT_EQ(due_, 0);
    CheckAt(0, 0);
    EXPECT_EQ(due_, 1);
}

TEST_F(UpdateScheduler, ListedMinuteWhileAWeatherFetchRunsStartsNothing) {
    WriteUpdates("UPDATES=06:30");
    WeatherFetchRunning = true;
    CheckAt(6, 30);
    EXPECT_EQ(due_, 0);
    EXPECT_EQ(lostEndChecks_, 0);
    WeatherFetchRunning = false;
    TownsFetchRunning = true;
    CheckAt(6, 30);
    EXPECT_EQ(due_, 1) << "a towns download does not hold back a weather fetch";
    EXPECT_EQ(lostEndChecks_, 0);
}

TEST_F(UpdateScheduler, TimerTicksAtItsIntervalAndIsCreatedOnce) {
    WriteUpdates("UPDATES=06:30");
    scheduler_.SetClock([] { return QDateTime(QDate(2026, 12, 15), QTime(6, 30)); });
    scheduler_.SetInterval(20);
    scheduler_.Start();
    scheduler_.Start();
    EXPECT_EQ(scheduler_.findChildren<QTimer*>(QStringLiteral("UpdateCheckTimer")).size(), 1);
    EXPECT_TRUE(WaitUntil([this] { return due_ >= 2; }));
}

// Wired into the form: the first fetch's end starts the check; a due time starts a fetch.
using FormScheduler = ShellTest;

TEST_F(FormScheduler, FirstFetchStartsTheMinuteCheckThatStartsFetches) {
    WriteServedProfile();
    TMainForm& form = CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    const auto* timer = form.findChild<QTimer*>(QStringLiteral("UpdateCheckTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 60000);
    int started = 0;
    QObject::connect(&form, &TMainForm::WeatherFetchStarted, [&] { ++started; });
    form.SetClock([] { return QDateTime(QDate(2026, 12, 15), QTime(6, 30)); });
    form.Scheduler().CheckUpdateTime();
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_EQ(form.findChildren<QTimer*>(QStringLiteral("UpdateCheckTimer")).size(), 1)
        << "later fetches create no second timer";
}

TEST_F(FormScheduler, TickGivesBackMenuAndTrayAfterALostDownloadEnd) {
    WriteServedProfile();
    TMainForm& form = CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    ASSERT_EQ(form.TrayIcon->Text(), "-4");
    form.BeginWeatherFetch(); // a download whose end never comes
    ASSERT_FALSE(form.Exit1->isEnabled());
    ASSERT_TRUE(form.TrayIcon->CycleIcons());
    int started = 0;
    QObject::connect(&form, &TMainForm::WeatherFetchStarted, [&] { ++started; });
    form.SetClock([] { return QDateTime(QDate(2026, 12, 15), QTime(11, 11)); });
    form.Scheduler().CheckUpdateTime();
    EXPECT_TRUE(form.Exit1->isEnabled());
    EXPECT_FALSE(form.TrayIcon->CycleIcons());
    EXPECT_EQ(form.TrayIcon->Text(), "-4");
    EXPECT_EQ(started, 0);
}

} // namespace
