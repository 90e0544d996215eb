// TUpdateScheduler: once a minute, after the first weather fetch, asks the form to make up for
// a lost download end and fetches the weather at the times of day the current profile lists;
// after a failed fetch it asks for retries, 1, 2, 5 and 10 minutes apart and then every 15,
// until one succeeds or a listed time comes. After the system wakes from sleep, or when the
// network comes back after a failed fetch, it asks for one fetch a few seconds later (the
// listed times missed meanwhile are not made up one by one); a fresh kept answer then stands
// in for the request.
#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>
#include <optional>
#include <utility>

class QTimer;

class TUpdateScheduler : public QObject {
    Q_OBJECT
public:
    explicit TUpdateScheduler(QObject* owner);

    // The time between checks (60 000 ms by default). Takes effect at Start.
    void SetInterval(int milliseconds);
    // The clock behind the update times and the time of the last display (tests set their own).
    void SetClock(std::function<QDateTime()> clock);
    QDateTime Now() const { return clock_(); }
    // A clock in milliseconds that runs steadily and stands still while the system sleeps
    // (CLOCK_MONOTONIC by default; tests set their own).
    void SetMonotonicClock(std::function<qint64()> clock);

    // Creates UpdateCheckTimer and ClockCheckTimer and starts them; later calls change nothing.
    void Start();

    // The check, run by each tick: with no download running it first signals
    // LostEndCheckDue; then it reads the profile's update times and signals UpdateTimeReached
    // when one is the clock's hour and minute and no weather fetch runs, which also ends a
    // series of retries; otherwise it signals RetryDue when a retry's time has come and no
    // download runs (a retry that falls due while one runs waits for a later tick).
    void CheckUpdateTime();

    // Told by the form when a weather fetch has ended: a failure schedules the next retry
    // (counted from now), a success ends the series.
    void WeatherFetchEnded(bool succeeded);
    // When the next retry is due; invalid while no retry is scheduled.
    QDateTime NextRetry() const { return failures_ > 0 ? retryAt_ : QDateTime(); }

    // Run every 10 seconds: when the wall clock has moved more than 2 minutes further than the
    // monotonic one since the last check, the system slept (or the clock was set): as Resumed.
    void CheckClockJump();
    // The system woke from sleep: WakeFetchDue follows after a few seconds, when the network has
    // had time to come up; a series of retries ends (the wake fetch stands in for it). The
    // clock check measures from here, so the same sleep does not bring a second fetch.
    void Resumed();
    // The network reaches the internet again: after a failed fetch, as Resumed.
    void NetworkOnline();

signals:
    void LostEndCheckDue();
    void UpdateTimeReached();
    void RetryDue();
    // A fetch is due after a wake-up or the network's return; none is if one runs by then.
    void WakeFetchDue();

private:
    // Wall and monotonic time now, in milliseconds.
    std::pair<qint64, qint64> Clocks() const;

    int interval_ = 60'000;
    QTimer* UpdateCheckTimer = nullptr;
    QTimer* ClockCheckTimer = nullptr;
    QTimer* WakeTimer = nullptr;
    std::function<QDateTime()> clock_;
    std::function<qint64()> monotonicClock_;
    // Wall and monotonic time at the last clock check; none before the first.
    std::optional<std::pair<qint64, qint64>> lastClocks_;
    // Failed fetches in the current series (0: none), and when the next retry is due.
    int failures_ = 0;
    QDateTime retryAt_;
};
