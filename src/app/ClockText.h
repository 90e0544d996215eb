// A time of day as the window shows it.
#pragma once

#include <QDateTime>
#include <QString>

// Hours and minutes with the user's time separator ("07:05").
QString HoursAndMinutes(const QDateTime& time);
