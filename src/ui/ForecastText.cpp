// Weekday names and row texts of forecast days.
#include "ui/ForecastText.h"

#include <QDate>
#include <QLocale>

QString ForecastWeekday(const CivilDate& date) {
    const QDate day(date.year, static_cast<int>(date.month), static_cast<int>(date.day));
    return QLocale::system().dayName(day.dayOfWeek(), QLocale::ShortFormat);
}

QString ForecastRowText(const ShownForecastDay& day) {
    QString text = ForecastWeekday(day.date) + QStringLiteral("  ") +
                   QString::fromStdString(ForecastTemperatures(day));
    if (!day.condition.empty()) {
        text += QStringLiteral("  ") + QString::fromStdString(day.condition);
    }
    return text;
}
