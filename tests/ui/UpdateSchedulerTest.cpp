// The update times: matching the clock against the profile's list, and the once-a-minute
// check that starts fetches and repairs the menu and tray.
#include "ShellFixture.h"

#include "app/UpdateTimes.h"

namespace {

struct MatchCase {
    const char* name;
    const char* list;
    char separator;
    int hour;
    int minute;
    bool expected;
};

TEST(UpdateTimes, MatchesHourAndMinuteAsExactTexts) {
    const MatchCase cases[] = {
        {"midnight default", "00:00", ':', 0, 0, true},
        {"first of two", "06:30,18:00", ':', 6, 30, true},
        {"second of two", "06:30,18:00", ':', 18, 0, true},
        {"other minute", "06:30,18:00", ':', 6, 31, false},
        {"one-digit hour", "9:30", ':', 9, 30, false},
        {"blank after the comma", "06:30, 18:00", ':', 18, 0, false},
        {"colon where the separator is a full stop", "06:30", '.', 6, 30, false},
        {"full stop separator", "06.30", '.', 6, 30, true},
        {"trailing comma", "06:30,", ':', 6, 30, true},
        {"empty item never matches", "06:30,", ':', 0, 0, false},
        {"item without separator", "0630,12:00", ':', 6, 30, false},
        {"shorter than four characters", "0:0", ':', 0, 0, false},
        {"empty list", "", ':', 0, 0, false},
        {"trailing blank", "06:30 ", ':', 6, 30, false},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(ListsUpdateTime(c.list, c.separator, c.hour, c.minute), c.expected) << c.name;
    }
}

class UpdateScheduler : public ShellTest {
protected:
    // The form after its first fetch, with the scheduler running and fetch starts counted.
    void CreateScheduledForm() {
        WriteServedProfile();
        CreateForm();
        ASSERT_TRUE(WaitForFetchEnd());
        ASSERT_NE(form_->findChild<QTimer*>(QStringLiteral("UpdateCheckTimer")), nullptr);
        QObject::connect(form_.get(), &TMainForm::WeatherFetchStarted, [this] { ++started_; });
    }
    void CheckAt(int hour, int minute) {
        form_->SetClock([=] { return QDateTime(QDate(2026, 12, 15), QTime(hour, minute, 40)); });
        form_->CheckUpdateTime();
    }

    int started_ = 0;
};

TEST_F(UpdateScheduler, FetchesAtListedMinutesOnly) {
    CreateScheduledForm();
    CheckAt(6, 30);
    EXPECT_EQ(started_, 1);
    ASSERT_TRUE(WaitForFetchEnd());
    CheckAt(6, 31);
    CheckAt(18, 1);
    EXPECT_EQ(started_, 1);
    CheckAt(18, 0);
    EXPECT_EQ(started_, 2);
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_EQ(form_->findChildren<QTimer*>(QStringLiteral("UpdateCheckTimer")).size(), 1)
        << "later fetches create no second timer";
}

TEST_F(UpdateScheduler, ListedMinuteWhileAFetchRunsStartsNothing) {
    CreateScheduledForm();
    std::unique_lock hold(FileLock(ProfileFilePath()));
    form_->Updateweatherinfo1->trigger();
    ASSERT_EQ(started_, 1);
    CheckAt(6, 30);
    EXPECT_EQ(started_, 1);
    hold.unlock();
    ASSERT_TRUE(WaitForFetchEnd());
}

TEST_F(UpdateScheduler, MissingListMeansMidnight) {
    CreateScheduledForm();
    WriteFile(Folder() / "profiles" / "Test.bzp",
              ReadFile(Folder() / "profiles" / "Test.bzp").replace(0, 1, "[NOT_UPDATES"));
    CheckAt(12, 0);
    EXPECT_EQ(started_, 0);
    CheckAt(0, 0);
    EXPECT_EQ(started_, 1);
    ASSERT_TRUE(WaitForFetchEnd());
}

TEST_F(UpdateScheduler, TickGivesBackMenuAndTrayAfterALostDownloadEnd) {
    CreateScheduledForm();
    SetTrayTextBeforeFetch(QStringLiteral("-4"));
    form_->Exit1->setEnabled(false);
    form_->TrayIcon->SetCycleIcons(true);
    CheckAt(11, 11);
    EXPECT_TRUE(form_->Exit1->isEnabled());
    EXPECT_FALSE(form_->TrayIcon->CycleIcons());
    EXPECT_EQ(form_->TrayIcon->Text(), "-4");
    EXPECT_EQ(started_, 0);
}

} // namespace
