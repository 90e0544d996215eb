// The picture of a weather condition, by its freedesktop.org icon name.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// The desktop icon theme's icon of that name, so that it matches the desktop; where the theme
// has none, the shipped one of the same name. A null icon for an empty name or one neither
// has. Nothing is read until the icon is first drawn.
QIcon ConditionIcon(const QString& name);

// The name with "-night" added where `night` and a night picture of it exists
// ("weather-clear" gives "weather-clear-night"); otherwise the name itself.
QString DayOrNightIconName(const QString& name, bool night);

// The names of the shipped pictures, in name order: the freedesktop.org weather names a
// profile can give to its cloudiness entries.
QStringList ShippedConditionIconNames();
