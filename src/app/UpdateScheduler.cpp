// The once-a-minute check that fetches the weather at the profile's update times.
#include "app/UpdateScheduler.h"

#include "app/AppState.h"
#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "storage/UpdateTimes.h"
#include "ui/AppErrors.h"

#include <QTimer>

#include <algorithm>
#include <array>

namespace {

// Minutes from a failed fetch to its retry: the first retries come soon, for a short outage;
// the last delay then repeats until a retry succeeds or a listed update time comes.
constexpr std::array kRetryDelayMinutes{1, 2, 5, 10, 15};

} // namespace

TUpdateScheduler::TUpdateScheduler(QObject* owner)
    : QObject(owner), clock_([] { return QDateTime::currentDateTime(); }) {}

void TUpdateScheduler::SetInterval(int milliseconds) {
    interval_ = milliseconds;
}

void TUpdateScheduler::SetClock(std::function<QDateTime()> clock) {
    clock_ = std::move(clock);
}

void TUpdateScheduler::Start() {
    if (UpdateCheckTimer != nullptr) {
        return;
    }
    UpdateCheckTimer = new QTimer(this);
    UpdateCheckTimer->setObjectName(QStringLiteral("UpdateCheckTimer"));
    UpdateCheckTimer->setInterval(interval_);
    connect(UpdateCheckTimer, &QTimer::timeout, this,
            [this] { RunGuarded([this] { CheckUpdateTime(); }); });
    UpdateCheckTimer->start();
}

void TUpdateScheduler::CheckUpdateTime() {
    if (!WeatherFetchRunning && !TownsFetchRunning) {
        emit LostEndCheckDue();
    }
    const char separator = GetRegionalSettings().timeSeparator;
    const std::string midnight = std::string("00") + separator + "00";
    const std::string times = ReadProfileValue("UPDATES", "UPDATES", midnight);
    // One reading of the clock for hour and minute, so that a tick at hh:59:59.999 cannot
    // compare the old hour with the new minute.
    const QTime now = Now().time();
    if (ListsUpdateTime(times, separator, now.hour(), now.minute())) {
        failures_ = 0; // the listed fetch (or the one running) stands in for the retries
        if (!WeatherFetchRunning) {
            emit UpdateTimeReached();
        }
        return;
    }
    if (failures_ > 0 && Now() >= retryAt_ && !WeatherFetchRunning && !TownsFetchRunning) {
        emit RetryDue();
    }
}

void TUpdateScheduler::WeatherFetchEnded(bool succeeded) {
    if (succeeded) {
        failures_ = 0;
        return;
    }
    const int delay =
        kRetryDelayMinutes[std::min<std::size_t>(failures_, kRetryDelayMinutes.size() - 1)];
    ++failures_;
    retryAt_ = Now().addSecs(delay * 60);
}
