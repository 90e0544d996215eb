// Separators of a locale, the user's languages from the environment, and the system time zone.
// Qt gives no time separator directly: it is the first character after the hour in the
// locale's short time format ("HH:mm" gives ':', "H.mm" gives '.').
#include "platform/SystemLocale.h"

#include <QLocale>
#include <QTimeZone>
#include <cstdlib>
#include <optional>

namespace {

// A printable ASCII character other than the format's quote, which starts literal text.
std::optional<char> SingleAsciiCharacter(const QString& text) {
    if (text.size() == 1 && text.at(0).unicode() > ' ' && text.at(0).unicode() < 0x7F &&
        text.at(0) != QLatin1Char('\'')) {
        return static_cast<char>(text.at(0).unicode());
    }
    return std::nullopt;
}

std::optional<char> TimeSeparator(const QString& timeFormat) {
    const qsizetype hour = timeFormat.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    if (hour < 0) {
        return std::nullopt;
    }
    qsizetype after = hour;
    while (after < timeFormat.size() && timeFormat.at(after).toLower() == QLatin1Char('h')) {
        ++after;
    }
    return after < timeFormat.size() ? SingleAsciiCharacter(timeFormat.mid(after, 1))
                                     : std::nullopt;
}

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

RegionalSettings RegionalSettingsOf(const QLocale& locale) {
    RegionalSettings settings;
    settings.decimalSeparator =
        SingleAsciiCharacter(locale.decimalPoint()).value_or(settings.decimalSeparator);
    settings.timeSeparator =
        TimeSeparator(locale.timeFormat(QLocale::ShortFormat)).value_or(settings.timeSeparator);
    return settings;
}

RegionalSettings SystemRegionalSettings() {
    return RegionalSettingsOf(QLocale::system());
}

std::string SystemTimeZoneId() {
    return QTimeZone::systemTimeZoneId().toStdString();
}

LocaleVariables SystemLocaleVariables() {
    return {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}
