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
#include "tray/ConditionIcon.h"
#include "tray/TrayShows.h"
#include "ui/CustUnit.h"
#include "ui_MainUnit.h"

#include <QAction>
#include <utility>

void TMainForm::StartWeatherFetch(FetchReason reason) {
    // The flag is set here, when the thread is created, so that a second start arriving before
    // the thread's first step (a double click performing Update weather) is refused.
    if (WeatherFetchRunning.exchange(true)) {
        return;
    }
    auto* thread = new TGetXMLThread(this, reason);
    thread->Start([this, thread] {
        WeatherThreadTerminated(thread->WeatherStatus(), thread->HttpStatus(),
                                thread->WeatherEnded());
    });
    emit WeatherFetchStarted(thread);
}

void TMainForm::BeginWeatherFetch() {
    SetTrayTextBeforeFetch(TrayIcon->Text());
    fetch_.WeatherBegins();
    ShowFetchState();
}

void TMainForm::WeatherFetchEnded(int32_t weatherStatus, long httpStatus, bool forecastFollows) {
    scheduler_->Start();
    scheduler_->WeatherFetchEnded(weatherStatus <= StatusOk);
    // Without a network backend nothing tells of the network's return.
    WatchNetwork();
    CheckReading();
    fetch_.WeatherEnds(weatherStatus, httpStatus, TownsFetchRunning);
    if (forecastFollows) {
        fetch_.ForecastBegins();
    }
    ShowFetchState();
    ApplyMenuFont();
}

void TMainForm::WeatherThreadTerminated(int32_t weatherStatus, long httpStatus, bool weatherEnded) {
    if (!weatherEnded) {
        WeatherFetchEnded(weatherStatus, httpStatus, false);
    }
    fetch_.ForecastEnds();
    ShowFetchState();
    WeatherFetchRunning = false;
    ApplyMenuFont();
    if (std::exchange(fetchAgain_, false)) {
        StartWeatherFetch();
    }
}

void TMainForm::BeginTownsFetch() {
    SetTrayTextBeforeFetch(TrayIcon->Text());
    fetch_.TownsBegins();
    ShowFetchState();
}

void TMainForm::EndTownsFetch(int32_t townsStatus) {
    CheckReading();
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

    ShowStatusLine(view);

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
            // The text underneath is the view's, so that no other town's text comes back.
            TrayIcon->SetText(QString::fromStdString(view.trayText));
            TrayIcon->SetIcon(CommonImageList.at(0));
            break;
        case TrayPicture::Text:
        case TrayPicture::StaleText:
            TrayIcon->SetText(QString::fromStdString(view.trayText),
                              view.tray == TrayPicture::StaleText);
            break;
        }
    }
    shown_ = view;
    ShowTrayToolTip();
}

void TMainForm::ShowTrayCondition(const QString& icon, const std::string& words) {
    conditionIcon_ = icon;
    conditionWords_ = QString::fromStdString(words);
    ApplyTrayCondition();
}

void TMainForm::ApplyTrayCondition() {
    const TrayShows shows = StoredTrayShows();
    // The picture is looked up only when the tray is to show it.
    TrayIcon->SetCondition(
        shows, shows == TrayShows::Temperature ? QIcon() : ConditionIcon(conditionIcon_),
        conditionWords_);
}
