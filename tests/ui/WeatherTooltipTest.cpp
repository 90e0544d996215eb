// The tray item's tooltip: built from the info window's texts, given to trays that report no
// pointer, kept off trays where the window comes up on hover.
#include "ShellFixture.h"

#include "NamedCase.h"
#include "app/WeatherTooltip.h"

#include <gtest/gtest.h>

namespace {

// Two levels are covered. The table cases pass literal window texts to BuildWeatherTooltip and
// compare the whole result, so the order of the parts, the line breaks and what is left out are
// checked without a form. The two fixture tests run the real form against the loopback server and
// read the tooltip back from the tray item, once without and once with a watched hover widget.
// These rows are shared by the cases, including those that expect no row to appear.
const std::vector<InfoWindowRow> kRows = {
    {"Cloudiness:", "Cloudy"}, {"Humidity:", "64 %"},          {"Pressure:", "1013 hPa"},
    {"Wind:", "4 m/s"},        {"Updated:", "07:05 15.12.26"},
};

// One set of window texts and the exact tooltip expected from it; an empty text means that no
// tooltip is built. A case may leave out the last members of the window texts, the forecast days
// and the credit, which are then empty.
struct TooltipCase {
    const char* name;
    InfoWindowTexts shown;
    const char* text;
};
using support::PrintTo;

class WeatherTooltipText : public testing::TestWithParam<TooltipCase> {};

// The temperature decides the shape. With one, the title is "Oslo: 3 °C", followed by the status
// line if present, the rows, the forecast days and the credit. Without one, the rows are dropped
// even when filled, and the town, status and credit remain. With neither temperature nor status
// the result is empty, credit or not. A row with an empty value leaves "Cloudiness:" without a
// trailing space.
TEST_P(WeatherTooltipText, FollowsWhatTheWindowShows) {
    EXPECT_EQ(BuildWeatherTooltip(GetParam().shown).Text(), GetParam().text);
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeatherTooltipText,
    testing::Values(
        TooltipCase{"Values",
                    {"Berlin, DE", "\u22124 \u00B0C", kRows, ""},
                    "Berlin, DE: \u22124 \u00B0C\nCloudiness: Cloudy\nHumidity: 64 %\n"
                    "Pressure: 1013 hPa\nWind: 4 m/s\nUpdated: 07:05 15.12.26"},
        TooltipCase{"ForecastDaysFollowTheRows",
                    {"Oslo",
                     "3 \u00B0C",
                     {{"Wind:", "4 m/s"}},
                     "",
                     {"Tue  1\u00B0 / \u22122\u00B0  Fog", "Wed  \u2014 / \u2014"}},
                    "Oslo: 3 \u00B0C\nWind: 4 m/s\nTue  1\u00B0 / \u22122\u00B0  Fog\nWed  \u2014 "
                    "/ \u2014"},
        TooltipCase{
            "StatusLineOverTheKeptReading",
            {"Oslo",
             "3 \u00B0C",
             {{"Wind:", "4 m/s"}},
             "No connection.",
             {"Tue  1\u00B0 / \u22122\u00B0  Fog"}},
            "Oslo: 3 \u00B0C\nNo connection.\nWind: 4 m/s\nTue  1\u00B0 / \u22122\u00B0  Fog"},
        TooltipCase{"EmptyValueKeepsItsCaption",
                    {"Oslo", "3 \u00B0C", {{"Cloudiness:", ""}}, ""},
                    "Oslo: 3 \u00B0C\nCloudiness:"},
        TooltipCase{"StatusWithoutAReading",
                    {"Berlin, DE", "", kRows, "No connection."},
                    "Berlin, DE\nNo connection."},
        TooltipCase{"StatusWithoutTown", {"", "", kRows, "Town not selected"}, "Town not selected"},
        TooltipCase{"NothingShownYet", {"Berlin, DE", "", kRows, ""}, ""},
        TooltipCase{"CreditEndsTheValues",
                    {"Oslo", "3 \u00B0C", {{"Wind:", "4 m/s"}}, "", {}, "Data: MET Norway"},
                    "Oslo: 3 \u00B0C\nWind: 4 m/s\nData: MET Norway"},
        TooltipCase{"CreditEndsTheStatus",
                    {"Oslo", "", kRows, "No connection.", {}, "Data: MET Norway"},
                    "Oslo\nNo connection.\nData: MET Norway"},
        TooltipCase{
            "NoCreditBeforeAnythingIsShown", {"Oslo", "", kRows, "", {}, "Data: MET Norway"}, ""}),
    [](const testing::TestParamInfo<TooltipCase>& info) { return std::string(info.param.name); });

using TrayToolTip = ShellTest;

TEST_F(TrayToolTip, TrayWithoutHoverShowsTheWeatherAndThenTheFailure) {
    WriteServedProfile();
    TMainForm& form = CreateForm();
    // Set before the wait, so the reading is stamped with this time when the fetch ends; the
    // expected text has 07:05, without the seconds.
    form.SetClock([] { return QDateTime(QDate(2026, 12, 15), QTime(7, 5, 9)); });
    ASSERT_TRUE(WaitForFetchEnd());
    ASSERT_FALSE(form.TrayIcon->ReportsHover());
    // The captions are read from the window's own labels, so the test pins the order and the
    // values but not the wording of the captions.
    EXPECT_EQ(form.TrayIcon->ToolTip(),
              QString::fromUtf8("Moscow: \u22124 \u00B0C\n") + LabelText("CloudsLabel") +
                  " Cloudy\n" + LabelText("MoistLabel") + " 64 %\n" + LabelText("PressureLabel") +
                  " 747 Torr (mmHg)\n" + LabelText("WindLabel") + " 4 m/s\n" +
                  LabelText("UpdateLabel") + " " +
                  UpdatedText(QDateTime(QDate(2026, 12, 15), QTime(7, 5))));

    const QString reading = form.TrayIcon->ToolTip();

    // The status line comes under the title; the whole reading stays.
    server_.reset(); // nothing listens on the profile's port any more
    form.Updateweatherinfo1->trigger();
    ASSERT_TRUE(WaitForFetchEnd());
    // Section 0 is the title line and the sections from 1 on are all the rest, so this expects the
    // old tooltip with one line inserted after its first line break.
    EXPECT_EQ(form.TrayIcon->ToolTip(), reading.section(QLatin1Char('\n'), 0, 0) + "\n" +
                                            LabelText("ErrorPanel") + "\n" +
                                            reading.section(QLatin1Char('\n'), 1));
    EXPECT_TRUE(LabelText("ErrorPanel").startsWith("No connection. Retrying at "));
}

TEST_F(TrayToolTip, TrayWithHoverGetsNone) {
    WriteServedProfile();
    TMainForm& form = CreateForm();
    QWidget icon;
    // The widget is registered before the fetch ends, so the tray already counts as reporting
    // hover when the values arrive.
    form.TrayIcon->WatchHoverWidget(&icon);
    ASSERT_TRUE(WaitForFetchEnd());
    // Shows that a reading did arrive; otherwise the empty tooltip below would prove nothing.
    EXPECT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));
    EXPECT_EQ(form.TrayIcon->ToolTip(), QString());
}

} // namespace
