// Notices the system waking up from sleep: logind's PrepareForSleep(false) on the system bus.
// Without a system bus or logind nothing is listened to (the scheduler's clock check still
// notices a sleep by the wall clock jumping ahead of the monotonic one).
#pragma once

#include <QDBusConnection>
#include <QObject>

class ResumeWatch : public QObject {
    Q_OBJECT
public:
    // Listens on `bus` (the applet passes the system bus) for logind's signal; the name need
    // not be owned yet, so a logind that starts later is heard too.
    ResumeWatch(const QDBusConnection& bus, QObject* parent);

    // Whether the bus is connected and the signal subscribed.
    bool Listening() const { return listening_; }

signals:
    void Resumed();

private slots:
    void PrepareForSleep(bool starting);

private:
    bool listening_ = false;
};
