// org.freedesktop.portal.Settings: Read(namespace, key) answers the value wrapped in one more
// variant; SettingChanged tells of every later change. color-scheme is 0 (no preference),
// 1 (prefer dark) or 2 (prefer light).
#include "platform/DesktopColorScheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
constexpr uint kPrefersDark = 1;
constexpr uint kPrefersLight = 2;

QVariant Unwrapped(QVariant value) {
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

} // namespace

TDesktopColorScheme::TDesktopColorScheme(QObject* owner) : QObject(owner) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                SLOT(SettingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kGroup << kKey;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                const QDBusPendingReply<QDBusVariant> reply = *call;
                // No portal, or one without the setting: the palette decides, as before.
                if (!reply.isError()) {
                    Take(reply.argumentAt(0));
                }
                call->deleteLater();
            });
}

void TDesktopColorScheme::SettingChanged(const QString& group, const QString& key,
                                         const QDBusVariant& value) {
    if (group == kGroup && key == kKey) {
        Take(value.variant());
    }
}

void TDesktopColorScheme::Take(const QVariant& value) {
    const uint scheme = Unwrapped(value).toUInt();
    const std::optional<bool> prefersDark =
        scheme == kPrefersDark ? std::optional(true)
                               : (scheme == kPrefersLight ? std::optional(false) : std::nullopt);
    if (prefersDark != prefersDark_) {
        prefersDark_ = prefersDark;
        emit Changed();
    }
}
