// TUpdateScheduler: once a minute, after the first weather fetch, asks the form to make up for
// a lost download end and fetches the weather at the times of day the current profile lists;
// after a failed fetch it asks for retries, 1, 2, 5 and 10 minutes apart and then every 15,
// until one succeeds or a listed time comes.
#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>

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

    // Creates UpdateCheckTimer and starts it; later calls change nothing.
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

signals:
    void LostEndCheckDue();
    void UpdateTimeReached();
    void RetryDue();

private:
    int interval_ = 60'000;
    QTimer* UpdateCheckTimer = nullptr;
    std::function<QDateTime()> clock_;
    // Failed fetches in the current series (0: none), and when the next retry is due.
    int failures_ = 0;
    QDateTime retryAt_;
};
