// Condition icons from the icon theme, with the shipped set behind it.
#include "tray/ConditionIcon.h"

#include <QFile>

namespace {

QString ShippedIconPath(const QString& name) {
    return QStringLiteral(":/weather/") + name + QStringLiteral(".svg");
}

} // namespace

QIcon ConditionIcon(const QString& name) {
    if (name.isEmpty()) {
        return {};
    }
    Q_INIT_RESOURCE(WeatherIcons);
    const QString shipped = ShippedIconPath(name);
    if (QIcon::hasThemeIcon(name)) {
        return QIcon::fromTheme(name);
    }
    return QFile::exists(shipped) ? QIcon(shipped) : QIcon();
}

QString DayOrNightIconName(const QString& name, bool night) {
    const QString nightName = name + QStringLiteral("-night");
    if (!night || name.endsWith(QStringLiteral("-night"))) {
        return name;
    }
    Q_INIT_RESOURCE(WeatherIcons);
    return QIcon::hasThemeIcon(nightName) || QFile::exists(ShippedIconPath(nightName)) ? nightName
                                                                                       : name;
}
