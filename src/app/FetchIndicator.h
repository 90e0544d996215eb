// What the tray and the tray menu show while downloads start and end: the rules in one place,
// free of widgets. The main form feeds it the fetch events and applies View() to its widgets.
#pragma once

#include "net/FetchStatus.h"

#include <cstdint>
#include <string>

// The tray picture.
enum class TrayPicture {
    Start,     // the first animation frame, as after start-up
    Animation, // the animation frames in turn
    Stopped,   // the animation stopped on whichever frame it showed
    Warning,   // the warning sign
    Text,      // the tray text drawn as the picture
    StaleText, // the tray text faded and marked: the reading kept after a failure
};

struct FetchView {
    bool idle = true; // no download holds the tray
    bool updateEnabled = true;
    TrayPicture tray = TrayPicture::Start;
    std::string trayText;         // drawn when the picture is Text
    int32_t status = StatusUnset; // above 0 the info window tells it in its status line
    long httpStatus = 0;          // the answer's HTTP status behind the status, 0 when none
};

class FetchIndicator {
public:
    // A weather download begins: animation on, Update weather disabled.
    void WeatherBegins();
    // A towns-list download begins: animation on.
    void TownsBegins();
    // Whether the window keeps a reading of the current profile and town: after a failure the
    // tray then keeps its text, faded and marked, instead of the warning picture.
    void KeepReading(bool kept) { readingKept_ = kept; }
    // The reading in sight belonged to another profile or town: its tray text goes too.
    void ForgetReading();
    // A fetch status reaches the info window; a failure also changes the tray picture (the
    // kept reading's faded text, else the warning picture) unless the tray is animating.
    void ShowStatus(int32_t code, long httpStatus = 0);
    // The fetched temperature becomes the tray text, which ends the animation.
    void ShowTrayText(std::string text);
    // A weather download has ended. The one of the two downloads that ends last gives the
    // tray back; Update weather comes back in either case.
    void WeatherEnds(int32_t status, long httpStatus, bool townsRunning);
    // The forecast's own download after the weather: Update weather waits for its end (the
    // tray shows the weather meanwhile).
    void ForecastBegins();
    void ForecastEnds();
    // A towns-list download has ended: when it is the last, a failure shows its status with
    // the warning picture and a success puts back the tray text saved at its start.
    void TownsEnds(int32_t status, bool weatherRunning, std::string savedText);
    // With no download running, a tray still held by one means a download's end was lost:
    // the tray shows the saved text again.
    void RepairLostEnd(bool downloadRunning, std::string savedText);

    const FetchView& View() const { return view_; }

private:
    void StopAnimation();

    FetchView view_;
    bool readingKept_ = false;
};
