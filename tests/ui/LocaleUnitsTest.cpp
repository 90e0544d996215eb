// A first start's units: those of the locale's measurement system, stored as the settings
// dialog stores them; a stored choice is never overwritten.
#include "TempAppFolder.h"

#include "app/LocaleUnits.h"
#include "storage/Global.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using LocaleUnitsTest = TempAppFolder;

TEST_F(LocaleUnitsTest, FirstStartStoresTheLocalesUnits) {
    const struct {
        const char* locale;
        const char* temperature;
        const char* pressure;
        const char* windSpeed;
    } cases[] = {
        {"en_US", "1", "2", "2"}, // °F, inHg, mph
        {"en_GB", "0", "3", "2"}, // °C, hPa, mph
        {"de_DE", "0", "3", "0"}, // °C, hPa, m/s
        {"ru_RU", "0", "3", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        std::filesystem::remove(Folder() / "Breezel.ini");
        EXPECT_TRUE(StoreLocaleUnits(QLocale(QString::fromLatin1(c.locale))));
        EXPECT_EQ(ReadSetting("MEASURE", "TEMPERATURE", SettingsFile), c.temperature);
        EXPECT_EQ(ReadSetting("MEASURE", "PRESSURE", SettingsFile), c.pressure);
        EXPECT_EQ(ReadSetting("MEASURE", "WINDSPEED", SettingsFile), c.windSpeed);
    }
}

TEST_F(LocaleUnitsTest, AStoredUnitKeepsTheUsersChoice) {
    WriteFile(Folder() / "Breezel.ini", "[MEASURE]\r\nWINDSPEED=0\r\n");
    EXPECT_FALSE(StoreLocaleUnits(QLocale(QStringLiteral("en_US"))));
    EXPECT_EQ(ReadFile(Folder() / "Breezel.ini"), "[MEASURE]\r\nWINDSPEED=0\r\n");
}

} // namespace
