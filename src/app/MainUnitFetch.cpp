// Starting the weather and towns-list fetches, and the menu, tray and status panel as downloads
// begin and end.
#include "app/AppState.h"
#include "app/ClockText.h"
#include "app/GetTownListThreadUnit.h"
#include "app/GetXMLThreadUnit.h"
#include "app/MainUnit.h"
#include "app/UpdateScheduler.h"
#include "platform/TextTrayIcon.h"
#include "storage/Global.h"
#include "storage/TextTables.h"
#include "ui/CustUnit.h"
#include "ui_MainUnit.h"

#include <QAction>

void TMainForm::StartWeatherFetch(FetchReason reason) {
    // The flag is set here, when the thread is created, so that a second start arriving before
    // the thread's first step (a double click performing Update weather) is refused.
    if (WeatherFetchRunning.exchange(true)) {
        return;
    }
    auto* thread = new TGetXMLThread(this, reason);
    thread->Start([this, thread] {
        WeatherThreadTerminated(thread->WeatherStatus(), thread->WeatherEnded());
    });
    emit WeatherFetchStarted(thread);
}

void TMainForm::BeginWeatherFetch() {
    SetTrayTextBeforeFetch(TrayIcon->Text());
    fetch_.WeatherBegins();
    ShowFetchState();
}

void TMainForm::WeatherFetchEnded(int32_t weatherStatus, bool forecastFollows) {
    scheduler_->Start();
    scheduler_->WeatherFetchEnded(weatherStatus <= StatusOk);
    fetch_.WeatherEnds(weatherStatus, TownsFetchRunning);
    if (forecastFollows) {
        fetch_.ForecastBegins();
    }
    ShowFetchState();
    ApplyMenuFont();
}

void TMainForm::WeatherThreadTerminated(int32_t weatherStatus, bool weatherEnded) {
    if (!weatherEnded) {
        WeatherFetchEnded(weatherStatus, false);
    }
    fetch_.ForecastEnds();
    ShowFetchState();
    WeatherFetchRunning = false;
    ApplyMenuFont();
}

void TMainForm::BeginTownsFetch() {
    SetTrayTextBeforeFetch(TrayIcon->Text());
    fetch_.TownsBegins();
    ShowFetchState();
}

void TMainForm::EndTownsFetch(int32_t townsStatus) {
    fetch_.TownsEnds(townsStatus, WeatherFetchRunning, TrayTextBeforeFetch().toStdString());
    ShowFetchState();
}

void TMainForm::StartTownsFetch(const QString& search) {
    // Set when the thread is created, so that a second request cannot start a second download.
    if (TownsFetchRunning.exchange(true)) {
        return;
    }
    BeginTownsFetch();
    auto* thread = new TGetTownsListThread(this, search.toStdString());
    thread->Start([this, thread] { TownsThreadTerminated(thread->TownsStatus()); });
}

void TMainForm::TownsThreadTerminated(int32_t townsStatus) {
    EndTownsFetch(townsStatus);
    TownsFetchRunning = false;
    if (CustForm != nullptr && CustForm->isVisible()) {
        CustForm->TownsFetchFinished();
    }
}

void TMainForm::ShowFetchState() {
    const FetchView& view = fetch_.View();
    Updateweatherinfo1->setEnabled(view.updateEnabled);

    QLabel* panel = ui_->ErrorPanel;
    panel->setVisible(view.status > StatusOk);
    if (view.status > StatusOk) {
        const bool known = view.status < static_cast<int32_t>(ErrorMessages.size());
        QString message = known ? QString::fromStdString(ErrorMessages[view.status]) : QString();
        if (waitUntil_ > 0 && view.status != StatusConnecting) {
            message = QString::fromStdString(ServiceWaitText)
                          .arg(HoursAndMinutes(QDateTime::fromSecsSinceEpoch(waitUntil_)));
        }
        // A failure keeps the last good reading of this profile and town in sight.
        const std::string last = view.status == StatusConnecting
                                     ? std::string()
                                     : LastReadingLine(lastReading_, CurrentProfile(), TownNum());
        if (!last.empty()) {
            message += QLatin1Char('\n') + QString::fromStdString(last);
        }
        panel->setText(message);
        panel->setGeometry(2, 2, width() - 4, height() - 4);
    }

    if (view.tray != shown_.tray || view.trayText != shown_.trayText) {
        switch (view.tray) {
        case TrayPicture::Start:
            break;
        case TrayPicture::Animation:
            TrayIcon->SetCycleIcons(true);
            break;
        case TrayPicture::Stopped:
            TrayIcon->SetCycleIcons(false);
            break;
        case TrayPicture::Warning:
            TrayIcon->SetCycleIcons(false);
            TrayIcon->SetIcon(CommonImageList.at(0));
            break;
        case TrayPicture::Text:
            TrayIcon->SetText(QString::fromStdString(view.trayText));
            break;
        }
    }
    shown_ = view;
    ShowTrayToolTip();
}
