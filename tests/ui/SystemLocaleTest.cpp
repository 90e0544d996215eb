// Regional settings read from a locale.
#include "platform/SystemLocale.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct LocaleCase {
    const char* locale;
    char decimalSeparator;
    char timeSeparator;
};

TEST(RegionalSettingsOf, TakesTheLocalesSeparatorsOrFallsBack) {
    const LocaleCase cases[] = {
        {"C", '.', ':'},     {"en_US", '.', ':'},
        {"de_DE", ',', ':'}, {"fi_FI", ',', '.'}, // "H.mm"
        {"fr_CA", ',', ':'},                      // "HH 'h' mm": a blank is no separator
        {"ar_EG", '.', ':'},                      // Arabic decimal separator is not ASCII
    };
    for (const LocaleCase& c : cases) {
        const RegionalSettings settings =
            RegionalSettingsOf(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(settings.decimalSeparator, c.decimalSeparator) << c.locale;
        EXPECT_EQ(settings.timeSeparator, c.timeSeparator) << c.locale;
    }
}

} // namespace
