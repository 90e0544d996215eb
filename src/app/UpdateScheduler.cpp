// The once-a-minute check that fetches the weather at the profile's update times.
#include "app/UpdateScheduler.h"

#include "app/AppState.h"
#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "storage/UpdateTimes.h"
#include "ui/AppErrors.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

// Minutes from a failed fetch to its retry: the first retries come soon, for a short outage;
// the last delay then repeats until a retry succeeds or a listed update time comes.
constexpr std::array kRetryDelayMinutes{1, 2, 5, 10, 15};

// A wall clock that ran this much further than the monotonic one means the system slept.
constexpr qint64 kClockJumpMs = 2 * 60 * 1000;
constexpr int kClockCheckIntervalMs = 10 * 1000;
// After a wake-up, time for the network to come up before the fetch (within 15 s in all).
constexpr int kWakeSettleMs = 3 * 1000;

qint64 MonotonicNow() {
    static QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

} // namespace

TUpdateScheduler::TUpdateScheduler(QObject* owner)
    : QObject(owner), clock_([] { return QDateTime::currentDateTime(); }),
      monotonicClock_(MonotonicNow) {
    WakeTimer = new QTimer(this);
    WakeTimer->setObjectName(QStringLiteral("WakeTimer"));
    WakeTimer->setSingleShot(true);
    WakeTimer->setInterval(kWakeSettleMs);
    connect(WakeTimer, &QTimer::timeout, this, [this] {
        if (!WeatherFetchRunning) {
            emit WakeFetchDue();
        }
    });
}

void TUpdateScheduler::SetInterval(int milliseconds) {
    interval_ = milliseconds;
}

void TUpdateScheduler::SetClock(std::function<QDateTime()> clock) {
    clock_ = std::move(clock);
}

void TUpdateScheduler::SetMonotonicClock(std::function<qint64()> clock) {
    monotonicClock_ = std::move(clock);
    lastClocks_.reset();
}

void TUpdateScheduler::Start() {
    if (UpdateCheckTimer != nullptr) {
        return;
    }
    ClockCheckTimer = new QTimer(this);
    ClockCheckTimer->setObjectName(QStringLiteral("ClockCheckTimer"));
    ClockCheckTimer->setInterval(kClockCheckIntervalMs);
    ClockCheckTimer->setTimerType(Qt::VeryCoarseTimer);
    connect(ClockCheckTimer, &QTimer::timeout, this, &TUpdateScheduler::CheckClockJump);
    ClockCheckTimer->start();
    CheckClockJump();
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

std::pair<qint64, qint64> TUpdateScheduler::Clocks() const {
    return {Now().toMSecsSinceEpoch(), monotonicClock_()};
}

void TUpdateScheduler::CheckClockJump() {
    const std::pair<qint64, qint64> clocks = Clocks();
    const auto last = std::exchange(lastClocks_, clocks);
    if (!last) {
        return;
    }
    const qint64 wallStep = clocks.first - last->first;
    const qint64 monotonicStep = clocks.second - last->second;
    if (wallStep - monotonicStep > kClockJumpMs) {
        Resumed();
    }
}

void TUpdateScheduler::Resumed() {
    failures_ = 0;
    // The clocks are compared from the wake-up on, so that the next clock check does not take
    // the sleep that logind told of for a second one.
    lastClocks_ = Clocks();
    WakeTimer->start();
}

void TUpdateScheduler::NetworkOnline() {
    if (failures_ > 0) {
        Resumed();
    }
}
