// Polite fetching in the applet, against the loopback server: the kept reading at start-up,
// revalidation and 304, fresh answers without a request, a service that asks to wait, a
// deprecated answer, the wake-up from sleep (logind on a private system bus, and the clock
// check) and the fetch it brings.
#include "ShellFixture.h"

#include "RequestLog.h"

#include "app/ClockText.h"
#include "app/UpdateScheduler.h"
#include "net/Download.h"
#include "platform/ResumeWatch.h"
#include "storage/AnswerStore.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

class PoliteFetch : public ShellTest {
protected:
    // The served profile asking /served with the given query for the test's answer (27612.xml).
    void WriteServedQuery(const std::string& query) {
        WriteServedProfile();
        SetCurrentProfile("Test");
        SetQuery(query);
    }
    void SetQuery(const std::string& query) {
        WriteProfileValue("QUERY", "STRING",
                          server_->BaseUrl() + "/served?file=@townnum@.xml&" + query);
    }
    std::string Requests() const { return RequestLog(server_->BaseUrl()); }
    int RequestCount() const { return ::RequestCount(server_->BaseUrl()); }
    // The kept answer of the profile's query.
    std::optional<StoredAnswer> Kept() const {
        return LoadStoredAnswer(RequestedUrl(ReadProfileValue("QUERY", "STRING", "")));
    }
    // Ends the form as Exit would leave it, so that the next one starts afresh.
    void Restart() {
        form_.reset();
        WeatherFetchRunning = false;
    }
};

// The second start shows the kept reading, with the time it was received, before its request
// goes out; the request then carries the validator, and the 304 keeps the values.
TEST_F(PoliteFetch, RestartShowsTheKeptReadingAtOnceAndRevalidatesIt) {
    WriteServedQuery("etag=%22k1%22");
    CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    ASSERT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));
    const auto kept = Kept();
    ASSERT_TRUE(kept);
    Restart();

    auto held = CreateFormWithFetchHeld();
    EXPECT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));
    EXPECT_EQ(LabelText("MoistValLabel"), "64 %");
    const QDateTime received = QDateTime::fromSecsSinceEpoch(kept->receivedAt);
    EXPECT_EQ(LabelText("UpdateValLabel"), UpdatedText(received));
    EXPECT_EQ(form_->TrayIcon->Text(), "-4");
    EXPECT_EQ(RequestCount(), 1) << "nothing asked before the kept reading showed";

    form_->SetClock([] { return QDateTime(QDate(2026, 12, 15), QTime(7, 5)); });
    held.unlock();
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_EQ(RequestCount(), 2);
    EXPECT_THAT(Requests(), HasSubstr("If-None-Match: \"k1\""));
    EXPECT_FALSE(StatusShown());
    EXPECT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));
    EXPECT_EQ(LabelText("UpdateValLabel"), UpdatedText(QDateTime(QDate(2026, 12, 15), QTime(7, 5))))
        << "a 304 is an update now";
}

// An answer fresh for an hour: the restart asks nothing; the menu's command does.
TEST_F(PoliteFetch, AFreshAnswerCausesNoRequestUntilTheUserAsks) {
    WriteServedQuery("etag=%22k2%22&header=Cache-Control:%20max-age=3600");
    CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    Restart();

    CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_EQ(RequestCount(), 1);
    EXPECT_FALSE(StatusShown());
    EXPECT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));
    form_->Scheduler().CheckUpdateTime(); // neither a listed time nor a retry: nothing
    form_->Updateweatherinfo1->trigger();
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_EQ(RequestCount(), 2);
    EXPECT_THAT(Requests(), HasSubstr("If-None-Match: \"k2\""));
}

TEST_F(PoliteFetch, ADamagedKeptAnswerIsNeverShownAndIsReplaced) {
    WriteServedQuery("etag=%22k3%22");
    CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    Restart();
    const std::filesystem::path file =
        std::filesystem::directory_iterator(Folder() / "cache")->path();
    std::string text = ReadFile(file);
    WriteFile(file, text.substr(0, text.size() - 10));

    auto held = CreateFormWithFetchHeld();
    EXPECT_EQ(LabelText("TempValLabel"), "") << "nothing shown from a damaged file";
    held.unlock();
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));
    EXPECT_THAT(Requests(), testing::Not(HasSubstr("If-None-Match")));
    EXPECT_TRUE(Kept()) << "the next answer replaces it";
}

// 429 with Retry-After: the status tells until when; routine fetches leave the service alone
// and the reading stays.
TEST_F(PoliteFetch, AServiceThatAsksToWaitIsToldAndLeftAlone) {
    WriteServedQuery("etag=%22k4%22");
    TMainForm& form = CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    WriteProfileValue("QUERY", "STRING",
                      server_->BaseUrl() + "/served?code=429&header=Retry-After:%20600");
    const QDateTime asked = QDateTime::currentDateTime();
    form.Updateweatherinfo1->trigger();
    ASSERT_TRUE(WaitForFetchEnd());
    ASSERT_TRUE(StatusShown());
    const QString until = HoursAndMinutes(asked.addSecs(600));
    EXPECT_THAT(LabelText("ErrorPanel").toStdString(),
                HasSubstr("The service asked to wait until " + until.toStdString()));
    EXPECT_TRUE(ValuesDimmed());
    EXPECT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));
    EXPECT_EQ(RequestCount(), 2);

    form.StartWeatherFetch(FetchReason::Routine); // a retry or a listed time
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_EQ(RequestCount(), 2) << "no request before the time the service named";
    EXPECT_THAT(LabelText("ErrorPanel").toStdString(), HasSubstr("until " + until.toStdString()));
}

TEST_F(PoliteFetch, ADeprecatedAnswerShowsItsValuesWithAWarning) {
    WriteServedQuery("code=203");
    CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));
    const std::string tooltip = BuildWeatherTooltip(form_->ShownTexts()).Text();
    EXPECT_THAT(tooltip, HasSubstr("Deprecated by the service: the profile needs updating"));
    // The window says it in the status line above the values, which stay in full colour.
    ASSERT_TRUE(StatusShown());
    EXPECT_EQ(LabelText("ErrorPanel"), "Deprecated by the service: the profile needs updating");
    EXPECT_FALSE(ValuesDimmed());
    EXPECT_EQ(tooltip.find("Deprecated"), tooltip.rfind("Deprecated")) << "said once: " << tooltip;
    EXPECT_TRUE(form_->windowTitle().startsWith(LabelText("TownNameLabel")))
        << form_->windowTitle().toStdString();
}

// The scheduler alone, with wall and monotonic clocks the test moves.
class WakeUp : public PoliteFetch {
protected:
    void SetUp() override {
        PoliteFetch::SetUp();
        scheduler_.SetClock([this] { return wall_; });
        scheduler_.SetMonotonicClock([this] { return monotonic_; });
        QObject::connect(&scheduler_, &TUpdateScheduler::WakeFetchDue, [this] { ++wakeFetches_; });
        QObject::connect(&scheduler_, &TUpdateScheduler::UpdateTimeReached,
                         [this] { ++listedFetches_; });
        SetCurrentProfile("Test");
        WriteFile(Folder() / "profiles" / "Test.bzp", "[UPDATES]\r\nUPDATES=06:30,18:00\r\n");
    }
    void Pass(qint64 wallSeconds, qint64 monotonicSeconds) {
        wall_ = wall_.addSecs(wallSeconds);
        monotonic_ += monotonicSeconds * 1000;
        scheduler_.CheckClockJump();
        scheduler_.CheckUpdateTime();
    }

    TUpdateScheduler scheduler_{nullptr};
    QDateTime wall_{QDate(2026, 12, 15), QTime(5, 0, 30)};
    qint64 monotonic_ = 1'000'000;
    int wakeFetches_ = 0;
    int listedFetches_ = 0;
};

// A night asleep: the wall clock runs 14 hours, the monotonic one 10 seconds. One fetch follows
// within seconds; 06:30 and 18:00, missed while asleep, are not fetched one by one.
TEST_F(WakeUp, AClockJumpOfMoreThanTwoMinutesBringsOneFetch) {
    scheduler_.CheckClockJump(); // the first check only notes the clocks
    Pass(10, 10);
    Pass(119, 1); // under two minutes apart: a clock set right, not a sleep
    RunEvents(3500);
    EXPECT_EQ(wakeFetches_, 0);
    Pass(14 * 3600, 10);
    ASSERT_TRUE(WaitUntil([this] { return wakeFetches_ > 0; }, 15000));
    RunEvents(500);
    EXPECT_EQ(wakeFetches_, 1);
    EXPECT_EQ(listedFetches_, 0);
}

// logind tells of the wake-up first; the clock check that follows sees the same sleep in the
// clocks and brings no second fetch.
TEST_F(WakeUp, LogindsWakeUpAndTheClockJumpOfTheSameSleepBringOneFetch) {
    scheduler_.CheckClockJump();
    wall_ = wall_.addSecs(14 * 3600);
    monotonic_ += 10'000;
    scheduler_.Resumed();
    ASSERT_TRUE(WaitUntil([this] { return wakeFetches_ > 0; }, 15000));
    Pass(10, 10);
    RunEvents(3500);
    EXPECT_EQ(wakeFetches_, 1);
    EXPECT_EQ(listedFetches_, 0);
}

// The network's return fetches only after a failure.
TEST_F(WakeUp, TheNetworksReturnFetchesAfterAFailureOnly) {
    scheduler_.NetworkOnline();
    RunEvents(3500);
    EXPECT_EQ(wakeFetches_, 0);
    scheduler_.WeatherFetchEnded(false);
    scheduler_.NetworkOnline();
    ASSERT_TRUE(WaitUntil([this] { return wakeFetches_ > 0; }, 15000));
}

// A private bus daemon configured like a system bus, listening in a folder of the test's own.
class PrivateSystemBus {
public:
    PrivateSystemBus() {
        const QString config = folder_.filePath(QStringLiteral("system.conf"));
        QFile file(config);
        file.open(QIODevice::WriteOnly);
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                   "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>system</type><listen>unix:path=" +
                   Socket().toUtf8() +
                   "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                   "<allow user=\"*\"/><allow own=\"*\"/><allow send_destination=\"*\"/>"
                   "<allow receive_sender=\"*\"/></policy></busconfig>\n");
        file.close();
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork")});
        WaitUntil([this] { return QFile::exists(Socket()); });
    }
    ~PrivateSystemBus() {
        daemon_.terminate();
        daemon_.waitForFinished(5000);
    }
    QString Address() const { return QStringLiteral("unix:path=") + Socket(); }

private:
    QString Socket() const { return folder_.filePath(QStringLiteral("bus")); }

    QTemporaryDir folder_;
    QProcess daemon_;
};

// logind's PrepareForSleep(false) from the owner of org.freedesktop.login1 is a wake-up; going
// to sleep, or the same signal from anyone else, is not.
TEST(ResumeWatchBus, HearsLogindWakingUpOnly) {
    PrivateSystemBus bus;
    // Private connections are closed before their last handle goes, or libdbus aborts.
    const auto closed = qScopeGuard([] {
        for (const char* name : {"watched", "logind", "stranger"}) {
            QDBusConnection::disconnectFromBus(QString::fromLatin1(name));
        }
    });
    QDBusConnection watched = QDBusConnection::connectToBus(bus.Address(), "watched");
    QDBusConnection logind = QDBusConnection::connectToBus(bus.Address(), "logind");
    QDBusConnection stranger = QDBusConnection::connectToBus(bus.Address(), "stranger");
    ASSERT_TRUE(watched.isConnected());
    ResumeWatch watch(watched, nullptr);
    ASSERT_TRUE(watch.Listening());
    int resumed = 0;
    QObject::connect(&watch, &ResumeWatch::Resumed, [&] { ++resumed; });

    ASSERT_TRUE(logind.registerService(QStringLiteral("org.freedesktop.login1")));
    const auto prepareForSleep = [](QDBusConnection& sender, bool starting) {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
        signal << starting;
        sender.send(signal);
    };
    RunEvents(300); // the watch learns the name's new owner
    prepareForSleep(stranger, false);
    prepareForSleep(logind, true);
    prepareForSleep(logind, false);
    EXPECT_TRUE(WaitUntil([&] { return resumed > 0; }));
    RunEvents(300);
    EXPECT_EQ(resumed, 1);
}

TEST(ResumeWatchBus, NoBusMeansNothingListened) {
    const ResumeWatch watch(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"),
                                                          QStringLiteral("none")),
                            nullptr);
    EXPECT_FALSE(watch.Listening());
    QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}

// Wired into the form: a wake-up fetches, and a fresh kept answer stands in for the request.
TEST_F(PoliteFetch, AWakeUpFetchesUnlessTheReadingIsFresh) {
    WriteServedQuery("etag=%22k5%22");
    TMainForm& form = CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    int started = 0;
    QObject::connect(&form, &TMainForm::WeatherFetchStarted, [&] { ++started; });
    form.Scheduler().Resumed();
    ASSERT_TRUE(WaitUntil([&] { return started == 1; }, 15000));
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_EQ(RequestCount(), 2);

    SetQuery("etag=%22k6%22&header=Cache-Control:%20max-age=3600");
    form.Updateweatherinfo1->trigger();
    ASSERT_TRUE(WaitForFetchEnd());
    const int requests = RequestCount();
    form.Scheduler().Resumed();
    ASSERT_TRUE(WaitUntil([&] { return started == 3; }, 15000));
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_EQ(RequestCount(), requests) << "the fresh reading needs no request";
}

} // namespace
