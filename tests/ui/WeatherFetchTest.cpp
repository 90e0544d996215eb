// The weather fetch from start-up to the screen, against the loopback HTTP server.
#include "ShellFixture.h"

#include "net/Download.h"
#include "net/DownloadTestSeams.h"

namespace {

class WeatherFetch : public ShellTest {
protected:
    // Chooses Exit from the tray menu while the event loop runs: what the loop returns, or 1
    // when it goes on for 20 s.
    static int ExitFromTheMenu(TMainForm& form) {
        QTimer::singleShot(0, form.Exit1, &QAction::trigger);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(20000);
        return QApplication::exec();
    }

    // After an Exit or abandoned downloads: the form goes and downloads may run again.
    void StartOver() {
        form_.reset();
        ResumeDownloadsForTests();
        WeatherFetchRunning = false;
    }
};

TEST_F(WeatherFetch, ShowsConnectingThenTheValuesInWindowAndTray) {
    WriteServedProfile();
    auto held = CreateFormWithFetchHeld();
    TMainForm& form = *form_;
    form.SetClock([] { return QDateTime(QDate(2026, 12, 15), QTime(7, 5, 9)); });

    ASSERT_TRUE(WaitUntil([&] { return StatusShown(); }));
    EXPECT_EQ(LabelText("ErrorPanel"), Sentence(StatusConnecting)); // "Updating…"
    EXPECT_TRUE(WeatherFetchRunning);
    EXPECT_TRUE(form.TrayIcon->CycleIcons());
    EXPECT_TRUE(form.Exit1->isEnabled()) << "Exit abandons a download";
    EXPECT_FALSE(form.Updateweatherinfo1->isEnabled());
    EXPECT_TRUE(form.Addyouropinion1->isEnabled());

    held.unlock();
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_FALSE(StatusShown());
    EXPECT_EQ(LabelText("TownNameLabel"), "Moscow");
    EXPECT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));
    EXPECT_EQ(LabelText("CloudsValLabel"), "Cloudy");
    EXPECT_EQ(LabelText("MoistValLabel"), "64 %");
    EXPECT_EQ(LabelText("PressureValLabel"), "747 Torr (mmHg)");
    EXPECT_EQ(LabelText("WindValLabel"), "4 m/s");
    EXPECT_EQ(LabelText("UpdateValLabel"),
              UpdatedText(QDateTime(QDate(2026, 12, 15), QTime(7, 5))));
    EXPECT_EQ(form.TrayIcon->Text(), "-4");
    EXPECT_FALSE(form.TrayIcon->CycleIcons());
    EXPECT_TRUE(form.Exit1->isEnabled());
    EXPECT_TRUE(form.Updateweatherinfo1->isEnabled());
    const auto* scheduler = form.findChild<QTimer*>(QStringLiteral("UpdateCheckTimer"));
    ASSERT_NE(scheduler, nullptr);
    EXPECT_TRUE(scheduler->isActive());
    EXPECT_EQ(scheduler->interval(), 60000);
}

TEST_F(WeatherFetch, SecondStartBeforeTheThreadsFirstStepIsRefused) {
    WriteServedProfile();
    int started = 0;
    auto held = CreateFormWithFetchHeld();
    QObject::connect(form_.get(), &TMainForm::WeatherFetchStarted, [&] { ++started; });
    // The thread has not run its first step: Update weather is still enabled, as it is when a
    // double click performs it right after the settings dialog started a fetch.
    ASSERT_TRUE(form_->Updateweatherinfo1->isEnabled());
    form_->Updateweatherinfo1->trigger();
    held.unlock();
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_EQ(started, 0);
    form_->Updateweatherinfo1->trigger();
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_EQ(started, 1);
}

// After a good reading, each failure keeps the whole reading in sight, faded under a status
// line that says what happened and what to do; the tray keeps the temperature, faded and marked.
TEST_F(WeatherFetch, FailureKeepsTheReadingUnderAStatusLine) {
    const struct {
        const char* name;
        const char* query; // the profile's query after the good reading; nullptr: server gone
        const char* status;
    } cases[] = {
        {"no connection", nullptr, "No connection. Retrying at 14:22."},
        {"service error", "/status/500",
         "The service answered with an error (HTTP 500). "
         "Retrying at 14:22."},
        {"refused query", "/status/404",
         "The service answered with an error (HTTP 404). "
         "Check the profile."},
        {"not weather", "/files/maintenance.html",
         "The service sent something that is not weather data. Check the profile."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteServedProfile();
        TMainForm& form = CreateForm();
        form.SetClock([] { return QDateTime(QDate(2026, 12, 15), QTime(14, 20, 9)); });
        ASSERT_TRUE(WaitForFetchEnd());
        const QLabel* temperature = form.findChild<QLabel*>(QStringLiteral("TempValLabel"));
        const int readingTop = temperature->y();
        const QString updated = LabelText("UpdateValLabel");

        if (c.query == nullptr) {
            server_.reset(); // nothing listens on the profile's port any more
        } else {
            WriteProfileValue("QUERY", "STRING", server_->BaseUrl() + c.query);
        }
        form.Updateweatherinfo1->trigger();
        ASSERT_TRUE(WaitForFetchEnd());
        EXPECT_TRUE(StatusShown());
        EXPECT_EQ(LabelText("ErrorPanel"), QString::fromUtf8(c.status));
        EXPECT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));
        EXPECT_EQ(LabelText("MoistValLabel"), "64 %");
        EXPECT_EQ(LabelText("UpdateValLabel"), updated) << "the reading's own time";
        EXPECT_TRUE(ValuesDimmed());
        // The line stands above the reading, which moves down to make room for it.
        const QLabel* panel = form.findChild<QLabel*>(QStringLiteral("ErrorPanel"));
        EXPECT_LE(panel->geometry().bottom(), temperature->y());
        EXPECT_GT(temperature->y(), readingTop);
        EXPECT_FALSE(TrayShowsWarning());
        EXPECT_EQ(form.TrayIcon->Text(), "-4");
        EXPECT_TRUE(form.TrayIcon->TextStale());
        EXPECT_TRUE(form.Exit1->isEnabled());
        EXPECT_TRUE(form.Updateweatherinfo1->isEnabled());
        form_.reset();
    }
}

// A failure for another town than the reading's shows nothing of the old town: no values, no
// tray temperature. The next success shows everything in full again.
TEST_F(WeatherFetch, FailureForAnotherTownDropsTheOldReading) {
    WriteServedProfile();
    TMainForm& form = CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    ASSERT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));

    SetTownNum("27613"); // no answer for it: 404
    SetTownName("Kazan");
    form.Updateweatherinfo1->trigger();
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_EQ(LabelText("ErrorPanel"),
              "The service answered with an error (HTTP 404). Check the profile.");
    for (const char* value : {"TempValLabel", "CloudsValLabel", "UpdateValLabel"}) {
        EXPECT_EQ(LabelText(value), "") << value;
    }
    EXPECT_EQ(form.ShownTexts().town, "Kazan");
    EXPECT_TRUE(TrayShowsWarning());
    EXPECT_EQ(form.TrayIcon->Text(), "");

    SetTownNum("27612");
    SetTownName("Moscow");
    form.Updateweatherinfo1->trigger();
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_FALSE(StatusShown());
    EXPECT_FALSE(ValuesDimmed());
    EXPECT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));
    EXPECT_EQ(form.TrayIcon->Text(), "-4");
    EXPECT_FALSE(form.TrayIcon->TextStale());
}

// A fetch that fails before any succeeded has no reading: the sentence covers the window.
TEST_F(WeatherFetch, FailureBeforeAnySuccessShowsTheSentenceAlone) {
    WriteServedProfile();
    server_.reset();
    CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_TRUE(LabelText("ErrorPanel").startsWith(Sentence(StatusNoConnection) + " Retrying at "));
    const QLabel* panel = form_->findChild<QLabel*>(QStringLiteral("ErrorPanel"));
    EXPECT_EQ(panel->height(), form_->height() - 4);
    EXPECT_TRUE(TrayShowsWarning());
}

TEST_F(WeatherFetch, EndingWhileATownsDownloadRunsLeavesTheTrayToIt) {
    WriteServedProfile();
    TownsFetchRunning = true;
    TMainForm& form = CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));
    EXPECT_TRUE(form.Updateweatherinfo1->isEnabled());
    EXPECT_TRUE(form.TrayIcon->CycleIcons());
    EXPECT_EQ(form.TrayIcon->Text(), "") << "the tray text waits for the towns download's end";
    TownsFetchRunning = false;
}

TEST_F(WeatherFetch, UnreadableProxySettingEndsTheFetchAndIsShown) {
    WriteServedProfile();
    WriteFile(Folder() / "Breezel.ini", "[PROFILES]\r\nDEFAULT=Test\r\n[Proxy]\r\nUse=maybe\r\n");
    TMainForm& form = CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_EQ(LabelText("ErrorPanel"), Sentence(StatusConnecting));
    EXPECT_TRUE(TrayShowsWarning());
    EXPECT_TRUE(form.Exit1->isEnabled());
    QStringList shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* message = qobject_cast<QMessageBox*>(widget)) {
            shown << message->text();
        }
    }
    EXPECT_EQ(shown, QStringList{"'maybe' is not a valid boolean value"});
}

TEST_F(WeatherFetch, WithoutATownNoRequestIsMadeAndStatus11Shows) {
    struct Case {
        const char* name;
        bool served; // else no settings file and no profile at all
    };
    for (const Case c :
         {Case{"first start, no files", false}, Case{"one-character town id", true}}) {
        SCOPED_TRACE(c.name);
        if (c.served) {
            WriteServedProfile();
            const auto profile = Folder() / "profiles" / "Test.bzp";
            std::string text = ReadFile(profile);
            text.replace(text.find("TownNum=27612"), 13, "TownNum=7");
            WriteFile(profile, text);
        }
        TMainForm& form = CreateForm();
        EXPECT_FALSE(WeatherFetchRunning);
        EXPECT_TRUE(StatusShown());
        EXPECT_EQ(LabelText("ErrorPanel"), "No town is chosen. Choose a town in the settings.");
        EXPECT_TRUE(TrayShowsWarning());
        EXPECT_TRUE(form.Exit1->isEnabled());
        EXPECT_EQ(form.findChild<QTimer*>(QStringLiteral("UpdateCheckTimer")), nullptr);
        if (c.served) {
            RunEvents(300); // time for a request that should not come
            EXPECT_EQ(DownloadUrl(false, "", server_->BaseUrl() + "/last-request", false).text, "")
                << "the service was asked";
        }
        form_.reset();
    }
}

TEST_F(WeatherFetch, DestroyingTheFormMidFetchLeavesTheThreadToEndAlone) {
    WriteServedProfile();
    struct Case {
        const char* name;
        bool waitForFirstSteps; // else the form goes before the thread's first step has run
    };
    for (const Case c : {Case{"during the download", true}, Case{"before the first step", false}}) {
        SCOPED_TRACE(c.name);
        QPointer<TGetXMLThread> thread;
        CreateForm();
        ASSERT_TRUE(WaitForFetchEnd());
        QObject::connect(form_.get(), &TMainForm::WeatherFetchStarted,
                         [&](TGetXMLThread* started) { thread = started; });
        {
            // The fetch thread waits for the profile file before its download.
            std::unique_lock hold(FileLock(ProfileFilePath()));
            form_->Updateweatherinfo1->trigger();
            ASSERT_FALSE(thread.isNull());
            if (c.waitForFirstSteps) {
                ASSERT_TRUE(WaitUntil([this] { return StatusShown(); }));
            }
            form_.reset();
        }
        WeatherFetchRunning = false;
        // The thread's next step finds no form: the body ends, and the thread deletes itself.
        EXPECT_TRUE(WaitUntil([&] { return thread.isNull(); }));
    }
}

TEST_F(WeatherFetch, ExitEndsTheEventLoopWhenNoDownloadRuns) {
    TMainForm& form = CreateForm();
    EXPECT_EQ(ExitFromTheMenu(form), 0);
    EXPECT_TRUE(WeatherFetchRunning) << "no fetch may start during shutdown";
}

// A forecast server that never answers or drips never holds the current values: they, the
// tray text and the tooltip show as soon as the weather answer is read, while the forecast's
// download goes on.
TEST_F(WeatherFetch, StuckForecastNeverHoldsTheCurrentValues) {
    for (const char* forecast : {"/hang", "/drip?interval=100"}) {
        SCOPED_TRACE(forecast);
        WriteForecastProfile(forecast);
        TMainForm& form = CreateForm();
        ASSERT_TRUE(WaitUntil([&] { return form.TrayIcon->Text() == "-4"; }));
        EXPECT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));
        EXPECT_TRUE(
            form.TrayIcon->ToolTip().startsWith(QString::fromUtf8("Moscow: \u22124 \u00B0C")));
        EXPECT_FALSE(StatusShown());
        EXPECT_FALSE(form.TrayIcon->CycleIcons());
        EXPECT_TRUE(WeatherFetchRunning) << "the forecast still downloads";
        EXPECT_FALSE(form.Updateweatherinfo1->isEnabled());
        EXPECT_TRUE(form.Exit1->isEnabled());
        TFetchThread::AbandonAll(std::chrono::seconds(10));
        StartOver();
    }
}

// Exit works whatever a download does: the transfer is abandoned (its stall limit is a minute),
// its thread ends without showing or storing anything, and the event loop ends.
TEST_F(WeatherFetch, ExitAbandonsAStuckDownload) {
    const struct {
        const char* name;
        const char* weather; // the weather query's path; nullptr: the served answer
        const char* forecast;
        const char* temperature; // shown when Exit comes
    } cases[] = {
        {"weather never answers", "/hang", "", ""},
        {"forecast drips", nullptr, "/drip?interval=100", "\u22124 \u00B0C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteForecastProfile(c.forecast);
        if (c.weather != nullptr) {
            SetCurrentProfile("Test");
            WriteProfileValue("QUERY", "STRING", server_->BaseUrl() + c.weather);
            SetCurrentProfile("");
        }
        TMainForm& form = CreateForm();
        ASSERT_TRUE(WaitUntil([&] {
            return DownloadUrl(false, "", server_->BaseUrl() + "/last-request", false)
                .text.starts_with("GET " + std::string(c.weather ? c.weather : c.forecast));
        }));
        const std::string profile = ReadFile(Folder() / "profiles" / "Test.bzp");
        EXPECT_EQ(ExitFromTheMenu(form), 0);
        EXPECT_EQ(LabelText("TempValLabel"), QString::fromUtf8(c.temperature));
        EXPECT_EQ(ReadFile(Folder() / "profiles" / "Test.bzp"), profile);
        StartOver();
    }
}

// First start: a profile without a town takes its town of the system's time zone, stores it
// and fetches at once; a zone that the profile does not name leaves status 11.
TEST_F(WeatherFetch, FirstStartTakesTheTownOfTheTimeZone) {
    const struct {
        const char* zone;
        const char* townNum; // nullptr: no town picked
    } cases[] = {{"Europe/Moscow", "27612"}, {":Asia/Tokyo", nullptr}};
    const QByteArray savedZone = qgetenv("TZ");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        WriteServedProfile();
        const auto profile = Folder() / "profiles" / "Test.bzp";
        std::string text = ReadFile(profile);
        for (const std::string line : {"TownNum=27612\n", "TownName=Moscow\n"}) {
            text.erase(text.find(line), line.size());
        }
        WriteFile(profile, text + "[TIMEZONES]\nEurope/Moscow=Moscow\nAsia/Tokyo=Tokyo\n"
                                  "[STATIONS]\nCOUNT=2\nmarker1\nST0=Kazan@27595\n"
                                  "ST1=Moscow@27612\nmarker2\n");
        qputenv("TZ", c.zone);
        CreateForm();
        if (c.townNum != nullptr) {
            ASSERT_TRUE(WaitForFetchEnd());
            EXPECT_FALSE(StatusShown());
            EXPECT_EQ(LabelText("TownNameLabel"), "Moscow");
            EXPECT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));
        } else {
            EXPECT_FALSE(WeatherFetchRunning);
            EXPECT_EQ(LabelText("ErrorPanel"),
                      Sentence(StatusNoTown) + " " + QString::fromStdString(StatusLine.chooseTown));
        }
        EXPECT_EQ(ReadProfileValue("XML", "TownNum", "none"), c.townNum ? c.townNum : "none");
        EXPECT_EQ(TownNum(), c.townNum ? c.townNum : "");
        form_.reset();
        SetTownNum("");
        SetTownName("");
    }
    if (savedZone.isNull()) {
        qunsetenv("TZ");
    } else {
        qputenv("TZ", savedZone);
    }
}

} // namespace
