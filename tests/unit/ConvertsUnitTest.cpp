// Unit conversion: the factor table, rounding per unit pair, unit numbers outside a table,
// units read afresh from the settings file and the profile.
#include "extract/ConvertsUnit.h"

#include "ProfileFixture.h"

#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "storage/TextTables.h"

#include <gtest/gtest.h>

namespace {

class ConvertMeasureTest : public ProfileFixture {
protected:
    // The profile's (source) unit and the user's unit of a quantity.
    static void SetUnits(std::string_view quantity, std::string_view source,
                         std::string_view user) {
        WriteProfileValue(quantity, "MEASURE", source);
        WriteSetting("MEASURE", quantity, user, SettingsFile);
    }
};

struct ConversionCase {
    std::string_view quantity;
    std::string_view source;
    std::string_view user;
    double value;
    std::string_view expected;
};

TEST_F(ConvertMeasureTest, ConvertsRoundsAndNamesTheUnit) {
    const ConversionCase cases[] = {
        {"WINDSPEED", "1", "1", 12.345, "12.345 km/h"},
        {"TEMPERATURE", "0", "0", 21.456, "21.456 \u00B0C"},
        {"TEMPERATURE", "0", "1", 20, "68 \u00B0F"},
        {"TEMPERATURE", "0", "1", 2.5, "36 \u00B0F"},
        {"TEMPERATURE", "0", "1", 7.5, "46 \u00B0F"},
        {"TEMPERATURE", "1", "0", 100, "38 \u00B0C"},
        {"TEMPERATURE", "1", "0", 31.5, "0 \u00B0C"},
        {"TEMPERATURE", "1", "0", -40, "-40 \u00B0C"},
        {"WINDSPEED", "0", "1", 10, "36 km/h"},
        {"WINDSPEED", "1", "0", 10, "2.78 m/s"},
        {"WINDSPEED", "0", "2", 10, "22.4 mph"},
        {"WINDSPEED", "2", "1", 10, "16.1 km/h"},
        {"WINDSPEED", "2", "0", 10, "4.5 m/s"},
        {"WINDSPEED", "1", "2", 10, "6.2 mph"},
        {"PRESSURE", "2", "0", 29.92, "760 Torr (mmHg)"},
        {"PRESSURE", "0", "2", 760, "30 in Hg"},
        {"PRESSURE", "0", "1", 760, "15.2 Psi"},
        {"PRESSURE", "1", "0", 10, "517 Torr (mmHg)"},
        {"PRESSURE", "2", "1", 30, "15 Psi"},
        {"PRESSURE", "1", "2", 10, "20 in Hg"},
        // hPa and knots: exact factors, every pair both ways.
        {"PRESSURE", "3", "0", 1013.25, "760 Torr (mmHg)"},
        {"PRESSURE", "3", "2", 1013.25, "29.92 in Hg"},
        {"PRESSURE", "3", "1", 1013.25, "14.7 Psi"},
        {"PRESSURE", "0", "3", 760, "1013 hPa"},
        {"PRESSURE", "2", "3", 29.92, "1013 hPa"},
        {"PRESSURE", "1", "3", 14.7, "1014 hPa"},
        {"PRESSURE", "3", "3", 1013.25, "1013.25 hPa"},
        {"WINDSPEED", "0", "3", 10, "19.4 kn"},
        {"WINDSPEED", "1", "3", 100, "54 kn"},
        {"WINDSPEED", "2", "3", 10, "8.7 kn"},
        {"WINDSPEED", "3", "0", 10, "5.14 m/s"},
        {"WINDSPEED", "3", "1", 10, "18.52 km/h"},
        {"WINDSPEED", "3", "2", 10, "11.51 mph"},
        {"WINDSPEED", "3", "3", 7.25, "7.25 kn"},
        {"windspeed", "0", "1", 10, "36 km/h"},
        {"Pressure", "0", "0", 750, "750 Torr (mmHg)"},
        // Unit numbers the quantity's table lacks: the bare unconverted value.
        {"TEMPERATURE", "0", "2", 20, "20"},
        {"TEMPERATURE", "2", "2", 20, "20"},
        {"TEMPERATURE", "2", "0", 20, "20"},
        {"PRESSURE", "4", "0", 750.5, "750.5"},
        {"PRESSURE", "0", "4", 750.5, "750.5"},
        {"WINDSPEED", "4", "4", 3, "3"},
        {"WINDSPEED", "0", "-1", 3, "3"},
        {"WINDSPEED", "-1", "-1", 3, "3"},
        // Unreadable unit numbers count as unit 0.
        {"TEMPERATURE", "celsius", "1", 20, "68 \u00B0F"},
        {"TEMPERATURE", "1", "", 100, "38 \u00B0C"},
        {"WINDSPEED", "$1", "0x0", 10, "2.78 m/s"},
        // Other quantities are never converted nor named.
        {"HUMIDITY", "0", "1", 55.5, "55.5"},
        {"CLOUDNESS", "1", "1", 3, "3"},
    };
    for (const auto& c : cases) {
        SetUnits(c.quantity, c.source, c.user);
        EXPECT_EQ(ConvertMeasure(c.quantity, false, c.value), c.expected)
            << c.quantity << ' ' << c.source << "->" << c.user << ' ' << c.value;
        const std::string bare(c.expected.substr(0, c.expected.find(' ')));
        EXPECT_EQ(ConvertMeasure(c.quantity, true, c.value), bare)
            << c.quantity << ' ' << c.source << "->" << c.user << ' ' << c.value;
    }
}

TEST_F(ConvertMeasureTest, MissingUnitsAreUnitZero) {
    EXPECT_EQ(ConvertMeasure("TEMPERATURE", false, 21), "21 \u00B0C");
    EXPECT_EQ(ConvertMeasure("PRESSURE", false, 750), "750 Torr (mmHg)");
    EXPECT_EQ(ConvertMeasure("WINDSPEED", false, 3), "3 m/s");
}

TEST_F(ConvertMeasureTest, RegionalDecimalComma) {
    SetRegionalSettings({.decimalSeparator = ','});
    SetUnits("WINDSPEED", "1", "0");
    EXPECT_EQ(ConvertMeasure("WINDSPEED", false, 10), "2,78 m/s");
    EXPECT_EQ(ConvertMeasure("HUMIDITY", false, 55.5), "55,5");
}

TEST_F(ConvertMeasureTest, UnitsAreReadOnEveryCall) {
    SetUnits("TEMPERATURE", "0", "0");
    EXPECT_EQ(ConvertMeasure("TEMPERATURE", false, 20), "20 \u00B0C");
    WriteSetting("MEASURE", "TEMPERATURE", "1", SettingsFile);
    EXPECT_EQ(ConvertMeasure("TEMPERATURE", false, 20), "68 \u00B0F");
    WriteProfileValue("TEMPERATURE", "MEASURE", "1");
    EXPECT_EQ(ConvertMeasure("TEMPERATURE", false, 20), "20 \u00B0F");
}

TEST_F(ConvertMeasureTest, UsesTheCurrentUnitNames) {
    const auto saved = TempMeasures;
    TempMeasures[1] = "Grad F";
    SetUnits("TEMPERATURE", "0", "1");
    EXPECT_EQ(ConvertMeasure("TEMPERATURE", false, 20), "68 Grad F");
    TempMeasures = saved;
}

TEST(FormatMeasureTest, NumberAndUnitName) {
    EXPECT_EQ(FormatMeasure(WindSpeedMeasures, 2, 3.0, false), "3 mph");
    EXPECT_EQ(FormatMeasure(WindSpeedMeasures, 2, 3.0, true), "3");
    EXPECT_EQ(FormatMeasure(PressureMeasures, 0, 0.5, false), "0.5 Torr (mmHg)");
    EXPECT_EQ(FormatMeasure(PressureMeasures, 3, 1013, false), "1013 hPa");
    EXPECT_EQ(FormatMeasure(WindSpeedMeasures, 3, 5.5, false), "5.5 kn");
}

} // namespace
