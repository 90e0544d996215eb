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

// The scheduler alone with a clock the test moves; retries counted.
class FetchRetry : public UpdateScheduler {
protected:
    void SetUp() override {
        UpdateScheduler::SetUp();
        WriteUpdates("UPDATES=06:30");
        scheduler_.SetClock([this] { return now_; });
        QObject::connect(&scheduler_, &TUpdateScheduler::RetryDue, [this] { ++retries_; });
    }
    void CheckAfter(int seconds) {
        now_ = now_.addSecs(seconds);
        scheduler_.CheckUpdateTime();
    }

    QDateTime now_{QDate(2026, 12, 15), QTime(8, 0, 40)};
    int retries_ = 0;
};

// Each failure is retried after 1, 2, 5, 10 and then every 15 minutes, counted from the
// failure; a success ends the series.
TEST_F(FetchRetry, FailuresAreRetriedAfterGrowingDelaysUntilOneSucceeds) {
    scheduler_.WeatherFetchEnded(false);
    int expected = 0;
    for (int minutes : {1, 2, 5, 10, 15, 15, 15}) {
        CheckAfter(minutes * 60 - 1);
        EXPECT_EQ(retries_, expected) << "too early, " << minutes << " min";
        CheckAfter(1);
        EXPECT_EQ(retries_, ++expected) << "due after " << minutes << " min";
        scheduler_.WeatherFetchEnded(false);
    }
    scheduler_.WeatherFetchEnded(true);
    CheckAfter(3600);
    EXPECT_EQ(retries_, expected);
    EXPECT_EQ(due_, 0);
}

// Never two at once, none while a towns download runs: a due retry waits for a later tick.
TEST_F(FetchRetry, DueRetryWaitsWhileADownloadRuns) {
    scheduler_.WeatherFetchEnded(false);
    WeatherFetchRunning = true;
    CheckAfter(60);
    WeatherFetchRunning = false;
    TownsFetchRunning = true;
    CheckAfter(60);
    EXPECT_EQ(retries_, 0);
    TownsFetchRunning = false;
    CheckAfter(60);
    EXPECT_EQ(retries_, 1);
}

// The next listed time fetches in the retries' place and ends their series.
TEST_F(FetchRetry, ListedTimeEndsTheRetries) {
    now_ = QDateTime(QDate(2026, 12, 15), QTime(6, 28, 40));
    scheduler_.WeatherFetchEnded(false);
    CheckAfter(120); // 06:30:40, also a retry's time
    EXPECT_EQ(due_, 1);
    EXPECT_EQ(retries_, 0);
    CheckAfter(3600);
    EXPECT_EQ(retries_, 0);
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

// A failed fetch is retried as an ordinary fetch, which then shows the weather.
TEST_F(FormScheduler, FailedFetchIsRetriedByTheMinuteCheck) {
    WriteServedProfile();
    const std::string servedProfile = ReadFile(Folder() / "profiles" / "Test.bzp");
    SetCurrentProfile("Test");
    WriteProfileValue("QUERY", "STRING", server_->BaseUrl() + "/status/503");
    QDateTime now(QDate(2026, 12, 15), QTime(9, 0, 10));
    TMainForm& form = CreateForm();
    form.SetClock([&] { return now; });
    ASSERT_TRUE(WaitForFetchEnd());
    ASSERT_EQ(LabelText("ErrorPanel"),
              "The service answered with an error (HTTP 503). Retrying at 09:02.");

    WriteFile(Folder() / "profiles" / "Test.bzp", servedProfile); // the service is back
    int started = 0;
    QObject::connect(&form, &TMainForm::WeatherFetchStarted, [&] { ++started; });
    now = now.addSecs(30);
    form.Scheduler().CheckUpdateTime();
    EXPECT_EQ(started, 0) << "not before a minute has passed";
    now = now.addSecs(60);
    form.Scheduler().CheckUpdateTime();
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_FALSE(StatusShown());
    EXPECT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));
    EXPECT_EQ(LabelText("UpdateValLabel"),
              UpdatedText(QDateTime(QDate(2026, 12, 15), QTime(9, 1))));
    now = now.addSecs(3600);
    form.Scheduler().CheckUpdateTime();
    EXPECT_EQ(started, 1) << "a success ends the retries";
}

TEST_F(FormScheduler, TickGivesBackTheTrayAfterALostDownloadEnd) {
    WriteServedProfile();
    TMainForm& form = CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    ASSERT_EQ(form.TrayIcon->Text(), "-4");
    form.BeginWeatherFetch(); // a download whose end never comes
    ASSERT_TRUE(form.TrayIcon->CycleIcons());
    int started = 0;
    QObject::connect(&form, &TMainForm::WeatherFetchStarted, [&] { ++started; });
    form.SetClock([] { return QDateTime(QDate(2026, 12, 15), QTime(11, 11)); });
    form.Scheduler().CheckUpdateTime();
    EXPECT_FALSE(form.TrayIcon->CycleIcons());
    EXPECT_EQ(form.TrayIcon->Text(), "-4");
    EXPECT_EQ(started, 0);
}

} // namespace
