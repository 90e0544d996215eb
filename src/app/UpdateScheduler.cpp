// The once-a-minute check that fetches the weather at the profile's update times.
#include "app/AppState.h"
#include "app/MainUnit.h"
#include "app/UpdateTimes.h"
#include "platform/TextTrayIcon.h"
#include "storage/Global.h"
#include "storage/ProfileFile.h"

#include <QAction>

void TMainForm::CheckUpdateTime() {
    // Makes up for a download whose end did not give the menu and the tray back.
    if (!WeatherFetchRunning && !TownsFetchRunning && !Exit1->isEnabled()) {
        Exit1->setEnabled(true);
        TrayIcon->SetCycleIcons(false);
        TrayIcon->SetText(TrayTextBeforeFetch());
    }
    const char separator = GetRegionalSettings().timeSeparator;
    const std::string midnight = std::string("00") + separator + "00";
    const std::string times = ReadProfileValue("UPDATES", "UPDATES", midnight);
    // One reading of the clock for hour and minute, so that a tick at hh:59:59.999 cannot
    // compare the old hour with the new minute.
    const QTime now = Now().time();
    if (ListsUpdateTime(times, separator, now.hour(), now.minute()) && !WeatherFetchRunning) {
        StartWeatherFetch();
    }
}
