// The fetch indicator's rules, driven alone: no widgets, no application object.
#include "app/FetchIndicator.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Event = std::function<void(FetchIndicator&)>;

// Events without arguments are shared constants, while those with arguments come from factory
// functions that bind the values. Either way the table can list a scenario as data, and nothing
// reaches an indicator until the loop calls the event.
const Event kWeatherBegins = [](FetchIndicator& f) {
    f.WeatherBegins();
};
const Event kTownsBegins = [](FetchIndicator& f) {
    f.TownsBegins();
};
// The code is captured by value, so the event stays valid after the factory has returned.
Event Status(int32_t code) {
    return [code](FetchIndicator& f) {
        f.ShowStatus(code);
    };
}
// Only the pointer is captured, so the text must outlive the event. The string literals in the
// table do.
Event TrayText(const char* text) {
    return [text](FetchIndicator& f) {
        f.ShowTrayText(text);
    };
}
// The caller states whether towns is still running. With true the animation is expected to stay,
// with false the tray settles on a text, a warning or the stopped picture. The second argument is
// fixed at 0, so no case here varies it.
Event WeatherEnds(int32_t status, bool townsRunning) {
    return [=](FetchIndicator& f) {
        f.WeatherEnds(status, 0, townsRunning);
    };
}
// "saved" stands for the tray text kept from before. It differs from the "-4" and "-3" of the
// cases, so an expected "saved" proves that the text came from this call and not from an earlier
// TrayText.
Event TownsEnds(int32_t status, bool weatherRunning) {
    return [=](FetchIndicator& f) {
        f.TownsEnds(status, weatherRunning, "saved");
    };
}
Event KeepReading(bool kept) {
    return [=](FetchIndicator& f) {
        f.KeepReading(kept);
    };
}
// Unlike KeepReading, this is expected to drop the tray text as well: a "-4" shown before the
// download is gone when the failure arrives, leaving a plain warning.
const Event kForgetReading = [](FetchIndicator& f) {
    f.ForgetReading();
};
Event Forecast(bool begins) {
    return [=](FetchIndicator& f) {
        begins ? f.ForecastBegins() : f.ForecastEnds();
    };
}
// The flag is the scenario's claim about running downloads. Repair is expected to act only when it
// is false and an unfinished download still holds the tray; otherwise the view stays as it was,
// even with "saved" on offer.
Event RepairLostEnd(bool downloadRunning) {
    return [=](FetchIndicator& f) {
        f.RepairLostEnd(downloadRunning, "saved");
    };
}

// One scenario: the events run in list order on a new indicator, and only the view after the last
// one is compared. An intermediate state needs a row of its own that stops there.
struct IndicatorCase {
    const char* name;
    std::vector<Event> events;
    FetchView expected; // idle, update, tray, tray text, status
};

TEST(FetchIndicator, MapsDownloadsAndStatusesToMenuTrayAndPanel) {
    using enum TrayPicture;
    // The rows expect this status as the literal 12, so a change to the value of StatusConnecting
    // fails them.
    const Event connecting = Status(StatusConnecting);
    // Order matters within a row. In "towns ends last with success", WeatherEnds(0, true) leaves
    // the animation running because towns is still busy; TownsEnds(0, false) then releases the
    // tray, which shows "saved".
    const IndicatorCase cases[] = {
        {"start", {}, {true, true, Start, "", StatusUnset}},
        {"no town at start", {Status(StatusNoTown)}, {true, true, Warning, "", StatusNoTown}},
        {"weather connecting", {kWeatherBegins, connecting}, {false, false, Animation, "", 12}},
        {"failure while animating keeps the animation",
         {kWeatherBegins, connecting, Status(1)},
         {false, false, Animation, "", 1}},
        {"weather success",
         {kWeatherBegins, connecting, Status(0), TrayText("-4"), WeatherEnds(0, false)},
         {true, true, Text, "-4", 0}},
        {"weather failure: warning once the animation stops",
         {kWeatherBegins, connecting, Status(1), WeatherEnds(1, false)},
         {true, true, Warning, "", 1}},
        {"body ended by an error: Connecting stays, with the warning",
         {kWeatherBegins, connecting, WeatherEnds(12, false)},
         {true, true, Warning, "", 12}},
        {"success whose values could not be shown stops the animation where it is",
         {kWeatherBegins, connecting, Status(0), WeatherEnds(0, false)},
         {true, true, Stopped, "", 0}},
        {"failure after a success keeps the tray text underneath",
         {TrayText("-4"), kWeatherBegins, Status(1), WeatherEnds(1, false)},
         {true, true, Warning, "-4", 1}},
        {"failure with the reading kept: the tray text faded",
         {TrayText("-4"), KeepReading(true), kWeatherBegins, Status(1), WeatherEnds(1, false)},
         {true, true, StaleText, "-4", 1}},
        {"kept reading without a tray text: warning",
         {KeepReading(true), kWeatherBegins, Status(1), WeatherEnds(1, false)},
         {true, true, Warning, "", 1}},
        {"reading of another town forgotten: warning and no text",
         {TrayText("-4"), kWeatherBegins, kForgetReading, Status(1), WeatherEnds(1, false)},
         {true, true, Warning, "", 1}},
        {"success after a kept failure: the text in full",
         {TrayText("-4"), KeepReading(true), Status(1), kWeatherBegins, Status(0), TrayText("-3"),
          WeatherEnds(0, false)},
         {true, true, Text, "-3", 0}},
        {"weather ends while towns runs: the tray waits",
         {kTownsBegins, kWeatherBegins, connecting, Status(0), WeatherEnds(0, true)},
         {false, true, Animation, "", 0}},
        {"towns ends last with success: the saved text comes back",
         {kTownsBegins, kWeatherBegins, Status(0), WeatherEnds(0, true), Status(0),
          TownsEnds(0, false)},
         {true, true, Text, "saved", 0}},
        {"towns fails alone: warning",
         {kTownsBegins, Status(1), TownsEnds(1, false)},
         {true, true, Warning, "", 1}},
        {"towns ends while weather runs: the tray waits",
         {kWeatherBegins, kTownsBegins, Status(0), TownsEnds(0, true)},
         {false, false, Animation, "", 0}},
        {"a forecast download keeps Update weather disabled, not the tray",
         {kWeatherBegins, Status(0), TrayText("-4"), WeatherEnds(0, false), Forecast(true)},
         {true, false, Text, "-4", 0}},
        {"the forecast's end gives Update weather back",
         {kWeatherBegins, Status(0), WeatherEnds(0, false), Forecast(true), Forecast(false)},
         {true, true, Stopped, "", 0}},
        {"lost end repaired: the saved text comes back",
         {kWeatherBegins, RepairLostEnd(false)},
         {true, false, Text, "saved", StatusUnset}},
        {"no repair while a download runs",
         {kWeatherBegins, RepairLostEnd(true)},
         {false, false, Animation, "", StatusUnset}},
        {"no repair while no download holds the tray",
         {TrayText("-4"), RepairLostEnd(false)},
         {true, true, Text, "-4", StatusUnset}},
    };
    for (const IndicatorCase& c : cases) {
        // A new indicator for each case keeps state such as a kept reading or a running download
        // from leaking into the next row.
        FetchIndicator indicator;
        for (const Event& event : c.events) {
            event(indicator);
        }
        const FetchView& view = indicator.View();
        // EXPECT rather than ASSERT lets the remaining fields and cases run after a mismatch. All
        // rows share one test, so the streamed name is what tells which scenario failed.
        EXPECT_EQ(view.idle, c.expected.idle) << c.name;
        EXPECT_EQ(view.updateEnabled, c.expected.updateEnabled) << c.name;
        EXPECT_EQ(view.tray, c.expected.tray) << c.name;
        EXPECT_EQ(view.trayText, c.expected.trayText) << c.name;
        EXPECT_EQ(view.status, c.expected.status) << c.name;
    }
}

} // namespace
