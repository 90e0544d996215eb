// The desktop's light or dark preference, from the XDG desktop portal's setting
// org.freedesktop.appearance color-scheme, followed as it changes.
#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QVariant>
#include <optional>

class TDesktopColorScheme : public QObject {
    Q_OBJECT
public:
    // Asks the portal on the session bus without waiting; until it answers (and where there is
    // no portal, or it states no preference) PrefersDark() is empty.
    explicit TDesktopColorScheme(QObject* owner);

    std::optional<bool> PrefersDark() const { return prefersDark_; }

signals:
    void Changed();

private slots:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void Take(const QVariant& value);

    std::optional<bool> prefersDark_;
};
