// Condition icons from the icon theme, with the shipped set behind it.
#include "tray/ConditionIcon.h"

#include <QDir>
#include <QFile>

namespace {

const QString kShippedFolder = QStringLiteral(":/weather/");
const QString kShippedSuffix = QStringLiteral(".svg");

QString ShippedIconPath(const QString& name) {
    return kShippedFolder + name + kShippedSuffix;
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

QStringList ShippedConditionIconNames() {
    Q_INIT_RESOURCE(WeatherIcons);
    QStringList names =
        QDir(kShippedFolder).entryList({QStringLiteral("*") + kShippedSuffix}, QDir::Files);
    for (QString& name : names) {
        name.chop(kShippedSuffix.size());
    }
    // Sorted without the suffix, so that each day picture comes before its night one.
    names.sort();
    return names;
}
