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
};

struct FetchView {
    bool idle = true; // no download holds the tray
    bool updateEnabled = true;
    TrayPicture tray = TrayPicture::Start;
    std::string trayText;         // drawn when the picture is Text
    int32_t status = StatusUnset; // above 0 its message covers the info window's values
};

class FetchIndicator {
public:
    // A weather download begins: animation on, Update weather disabled.
    void WeatherBegins();
    // A towns-list download begins: animation on.
    void TownsBegins();
    // A fetch status reaches the info window; a failure also puts the warning picture into
    // the tray unless the tray is animating.
    void ShowStatus(int32_t code);
    // The fetched temperature becomes the tray text, which ends the animation.
    void ShowTrayText(std::string text);
    // A weather download has ended. The one of the two downloads that ends last gives the
    // tray back; Update weather comes back in either case.
    void WeatherEnds(int32_t status, bool townsRunning);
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
};
