// TUpdateScheduler: once a minute, after the first weather fetch, asks the form to make up for
// a lost download end and fetches the weather at the times of day the current profile lists.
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
    // when one is the clock's hour and minute and no weather fetch runs.
    void CheckUpdateTime();

signals:
    void LostEndCheckDue();
    void UpdateTimeReached();

private:
    int interval_ = 60'000;
    QTimer* UpdateCheckTimer = nullptr;
    std::function<QDateTime()> clock_;
};
