// Fixture for tests of the main form: a temporary app folder with a settings file and the
// test profile, the loopback HTTP server serving tests/fixtures/ui, and helpers that run the
// event loop until a condition holds.
#pragma once

#include "FixtureProcess.h"
#include "TempAppFolder.h"
#include "TextTablesScope.h"

#include "app/AppState.h"
#include "app/GetXMLThreadUnit.h"
#include "app/MainUnit.h"
#include "net/DownloadTestSeams.h"
#include "platform/TextTrayIcon.h"
#include "storage/FileLocks.h"
#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "storage/TextTables.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QGraphicsEffect>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// Runs the event loop until the condition holds or the time is up; returns the condition.
inline bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 10000) {
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Runs the event loop for the given time.
inline void RunEvents(int milliseconds) {
    WaitUntil([] { return false; }, milliseconds);
}

// Sets the system menu font, which the info window's labels follow, for one scope.
class MenuFontScope {
public:
    explicit MenuFontScope(const QString& family) : saved_(QApplication::font("QMenu")) {
        QFont font = saved_;
        font.setFamily(family);
        QApplication::setFont(font, "QMenu");
    }
    ~MenuFontScope() { QApplication::setFont(saved_, "QMenu"); }

private:
    QFont saved_;
};

class ShellTest : public TempAppFolder {
protected:
    void SetUp() override {
        TempAppFolder::SetUp();
        SetRegionalSettings({'.', ':'});
    }

    void TearDown() override {
        if (form_) {
            // A fetch still running (after a failed check) ends before the form goes.
            WaitUntil(
                [this] { return !WeatherFetchRunning || form_->Updateweatherinfo1->isEnabled(); });
            form_.reset();
        }
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(widget) != nullptr) {
                delete widget;
            }
        }
        WeatherFetchRunning = false;
        TownsFetchRunning = false;
        ResumeDownloadsForTests();
        server_.reset();
        TempAppFolder::TearDown();
    }

    // Starts the loopback server and writes Breezel.ini and profiles/Test.bzp pointing at it.
    void WriteServedProfile() {
        server_.emplace(FixtureProcess::HttpServer({"--root", BREEZEL_FIXTURES_DIR "/ui"}));
        std::string profile = ReadFile(BREEZEL_FIXTURES_DIR "/ui/Test.bzp");
        const std::string placeholder = "@BASE_URL@";
        profile.replace(profile.find(placeholder), placeholder.size(), server_->BaseUrl());
        WriteFile(Folder() / "profiles" / "Test.bzp", profile);
        // The test profile's own units, so that no locale's are chosen at start.
        WriteFile(Folder() / "Breezel.ini", "[PROFILES]\r\nDEFAULT=Test\r\n[MEASURE]\r\n"
                                            "TEMPERATURE=0\r\nPRESSURE=0\r\nWINDSPEED=0\r\n");
    }

    // The served test profile with a forecast read from `query` (empty: the weather answer).
    void WriteForecastProfile(const std::string& query) {
        WriteServedProfile();
        SetCurrentProfile("Test");
        WriteProfileValue("FORECAST", "QUERY", query.empty() ? "" : server_->BaseUrl() + query);
        WriteProfileValue("FORECAST", "FORMAT", "JSON");
        WriteProfileValue("FORECAST", "SHAPE", "ARRAYS");
        WriteProfileValue("FORECAST", "LIST_TAG", "daily");
        WriteProfileValue("FORECAST", "TIME_TAG", "time");
        WriteProfileValue("FORECAST", "HIGH_TAG", "max");
        WriteProfileValue("FORECAST", "LOW_TAG", "min");
        WriteProfileValue("FORECAST", "CODE_TAG", "code");
        SetCurrentProfile("");
    }

    TMainForm& CreateForm() {
        form_ = std::make_unique<TMainForm>();
        return *form_;
    }

    // Creates the form while its first fetch is held before its download: the fetch thread
    // reads the profile under the profile file's lock, which the returned guard holds.
    std::unique_lock<std::recursive_mutex> CreateFormWithFetchHeld() {
        // The lock of the profile that Breezel.ini selects, which the form is yet to read: the
        // current profile's name may still be another test's.
        SetCurrentProfile(ReadSetting("PROFILES", "DEFAULT", SettingsFile));
        std::unique_lock hold(FileLock(ProfileFilePath()));
        CreateForm();
        return hold;
    }

    bool WaitForFetchEnd() {
        return WaitUntil([this] { return !WeatherFetchRunning; });
    }

    QString LabelText(const char* name) const {
        const auto* label = form_->findChild<QLabel*>(QString::fromLatin1(name));
        return label != nullptr ? label->text() : QStringLiteral("<no label %1>").arg(name);
    }
    bool StatusShown() const {
        return !form_->findChild<QLabel*>(QStringLiteral("ErrorPanel"))->isHidden();
    }
    bool TrayShowsWarning() const {
        return form_->TrayIcon->CurrentIcon().cacheKey() == form_->CommonImageList.at(0).cacheKey();
    }
    // The time and the date as "Updated" shows them: the date in the locale's short format.
    static QString UpdatedText(const QDateTime& time) {
        return time.toString(QStringLiteral("hh:mm ")) +
               QLocale::system().toString(time.date(), QLocale::ShortFormat);
    }
    // What the status line says happened, before any advice.
    static QString Sentence(int code) {
        return QString::fromStdString(StatusLine.happened.at(code));
    }
    // The values of the reading shown faded, as after a failure.
    bool ValuesDimmed() const {
        return !form_->findChild<QLabel*>(QStringLiteral("TempValLabel"))->isEnabled();
    }

    // Each test starts from the built-in texts; every form's creation loads Local.ini again.
    TextTablesScope textTables_;
    std::unique_ptr<TMainForm> form_;
    std::optional<FixtureProcess> server_;
};
