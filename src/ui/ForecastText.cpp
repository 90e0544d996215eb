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
    for (const std::string* part : {&day.condition, &day.precipitation, &day.probability}) {
        if (!part->empty()) {
            text += QStringLiteral("  ") + QString::fromStdString(*part);
        }
    }
    return text;
}
