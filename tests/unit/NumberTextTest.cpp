// Number texts: the integer and fraction grammars, the general display form, rounding.
#include "extract/NumberText.h"

#include "storage/Global.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct IntegerCase {
    std::string_view text;
    std::optional<int32_t> expected;
};

TEST(ParseIntegerTest, ReadsTheIntegerForms) {
    const IntegerCase cases[] = {
        {"0", 0},
        {"21", 21},
        {"  21", 21},
        {"-7", -7},
        {"+7", 7},
        {"007", 7},
        {"$1F", 31},
        {"x1f", 31},
        {"X1F", 31},
        {"0x10", 16},
        {"0XfF", 255},
        {"-$10", -16},
        {" -0x10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"$7FFFFFFF", 2147483647},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"21 ", std::nullopt},
        {"- 1", std::nullopt},
        {"\t21", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$80000000", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"$G", std::nullopt},
        {"1F", std::nullopt},
        {"1e5", std::nullopt},
        {"--1", std::nullopt},
        {"n/a", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInteger(c.text), c.expected) << '"' << c.text << '"';
    }
}

struct DecimalCase {
    std::string_view text;
    char separator;
    std::optional<double> expected;
};

TEST(ParseDecimalTest, ReadsTheFractionForms) {
    const DecimalCase cases[] = {
        {"21.5", '.', 21.5},
        {" 21.5 ", '.', 21.5},
        {"-0.5", '.', -0.5},
        {"+2.25", '.', 2.25},
        {"7,5", ',', 7.5},
        {".5", '.', 0.5},
        {"5.", '.', 5.0},
        {"1.5e3", '.', 1500.0},
        {"1.5E-2", '.', 0.015},
        {"1.5e+2", '.', 150.0},
        {"1.0e-400", '.', std::nullopt},
        {"1.0e400", '.', std::nullopt},
        {"7,5", '.', std::nullopt},
        {".", '.', std::nullopt},
        {"-.", '.', std::nullopt},
        {"1.2.3", '.', std::nullopt},
        {"1.5e", '.', std::nullopt},
        {"1.5e+", '.', std::nullopt},
        {"1.5 x", '.', std::nullopt},
        {"1 .5", '.', std::nullopt},
        {"\n21.5", '.', std::nullopt},
        {"21.5\n", '.', std::nullopt},
        {"inf.", '.', std::nullopt},
        {"0x1.8", '.', std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseDecimal(c.text, c.separator), c.expected) << '"' << c.text << '"';
    }
}

class NumberTextTest : public ::testing::Test {
protected:
    void TearDown() override { SetRegionalSettings({}); }
};

struct NumberTextCase {
    double value;
    std::string_view expected;
};

TEST_F(NumberTextTest, GeneralFormWithFifteenDigits) {
    const NumberTextCase cases[] = {
        {3.0, "3"},
        {0.0, "0"},
        {-0.0, "0"},
        {100.0, "100"},
        {21.5, "21.5"},
        {-0.5, "-0.5"},
        {12.345, "12.345"},
        {0.1 + 0.2, "0.3"},
        {278 * 0.01, "2.78"},
        {1.0 / 3, "0.333333333333333"},
        {-2.0 / 3, "-0.666666666666667"},
        {0.00001, "0.00001"},
        {0.000012345, "0.000012345"},
        {0.0000099, "9.9E-6"},
        {-1.5e-7, "-1.5E-7"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15"},
        {999999999999999.9, "1E15"},
        {1e20, "1E20"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {std::nan(""), "NAN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText(c.value), c.expected) << c.value;
    }
}

TEST_F(NumberTextTest, UsesTheRegionalDecimalSeparator) {
    SetRegionalSettings({.decimalSeparator = ','});
    EXPECT_EQ(NumberText(55.5), "55,5");
    EXPECT_EQ(NumberText(-1.25e-7), "-1,25E-7");
    EXPECT_EQ(NumberText(1234567.0), "1234567");
}

TEST(RoundToDecimalsTest, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(RoundToDecimals(2.5, 0), 2.0);
    EXPECT_EQ(RoundToDecimals(3.5, 0), 4.0);
    EXPECT_EQ(RoundToDecimals(36.5, 0), 36.0);
    EXPECT_EQ(RoundToDecimals(-0.5, 0), 0.0);
    EXPECT_EQ(RoundToDecimals(37.777, 0), 38.0);
    EXPECT_EQ(RoundToDecimals(0.0625, 2), 6 * 0.01);
    EXPECT_EQ(RoundToDecimals(2.7777, 2), 278 * 0.01);
    EXPECT_EQ(RoundToDecimals(-0.125, 2), -12 * 0.01);
}

} // namespace
