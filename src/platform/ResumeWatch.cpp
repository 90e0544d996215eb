// logind's sleep signal through QtDBus.
#include "platform/ResumeWatch.h"

namespace {

constexpr char kLogindService[] = "org.freedesktop.login1";
constexpr char kLogindPath[] = "/org/freedesktop/login1";
constexpr char kLogindManager[] = "org.freedesktop.login1.Manager";

} // namespace

ResumeWatch::ResumeWatch(const QDBusConnection& bus, QObject* parent) : QObject(parent) {
    if (!bus.isConnected()) {
        return;
    }
    // QtDBus delivers bus signals to slots named by signature only. With the service named,
    // only its owner's signals come through, whoever else sends one with this name.
    QDBusConnection connection(bus);
    listening_ =
        connection.connect(QString::fromLatin1(kLogindService), QString::fromLatin1(kLogindPath),
                           QString::fromLatin1(kLogindManager), QStringLiteral("PrepareForSleep"),
                           this, SLOT(PrepareForSleep(bool)));
}

void ResumeWatch::PrepareForSleep(bool starting) {
    if (!starting) {
        emit Resumed();
    }
}
