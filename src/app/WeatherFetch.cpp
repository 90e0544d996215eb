// Starting a weather fetch thread and giving the menu and the tray back when it ends.
#include "app/AppErrors.h"
#include "app/AppState.h"
#include "app/MainUnit.h"
#include "net/GetXMLThreadUnit.h"
#include "platform/TextTrayIcon.h"

#include <QAction>
#include <QTimer>

namespace {
constexpr int kUpdateCheckInterval = 60'000;
} // namespace

void TMainForm::StartWeatherFetch() {
    // The flag is set here, when the thread is created, so that a second start arriving before
    // the thread's first step (a double click performing Update weather) is refused.
    if (WeatherFetchRunning.exchange(true)) {
        return;
    }
    auto* thread = new TGetXMLThread(this);
    connect(thread, &QThread::finished, this, [this, thread] {
        WeatherThreadTerminated(thread->WeatherStatus());
        RunGuarded([thread] { thread->RethrowError(); });
        thread->deleteLater();
    });
    WeatherThread = thread;
    thread->start();
    emit WeatherFetchStarted();
}

void TMainForm::WeatherThreadTerminated(int32_t weatherStatus) {
    if (UpdateCheckTimer == nullptr) {
        UpdateCheckTimer = new QTimer(this);
        UpdateCheckTimer->setObjectName(QStringLiteral("UpdateCheckTimer"));
        UpdateCheckTimer->setInterval(kUpdateCheckInterval);
        connect(UpdateCheckTimer, &QTimer::timeout, this,
                [this] { RunGuarded([this] { CheckUpdateTime(); }); });
        UpdateCheckTimer->start();
    }
    // While a towns-list download runs, its end gives Exit and the tray back.
    if (!TownsFetchRunning) {
        Exit1->setEnabled(true);
        TrayIcon->SetCycleIcons(false);
        SetStatus(weatherStatus);
    }
    Updateweatherinfo1->setEnabled(true);
    WeatherFetchRunning = false;
    ApplyMenuFont();
}
