// Times of day in the user's notation.
#include "app/ClockText.h"

#include "storage/Global.h"

QString HoursAndMinutes(const QDateTime& time) {
    const QChar separator = QLatin1Char(GetRegionalSettings().timeSeparator);
    return time.toString(QStringLiteral("hh")) + separator + time.toString(QStringLiteral("mm"));
}
