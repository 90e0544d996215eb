// The rules that map the downloads' starts, ends and statuses to the tray and the menu.
#include "app/FetchIndicator.h"

#include <utility>

// Turns download events into changes of one FetchView. Weather and towns downloads share the tray:
// either one starts the animation, and an end event releases it only when told that the other is
// not running. The forecast's events touch nothing but updateEnabled.
void FetchIndicator::WeatherBegins() {
    view_.tray = TrayPicture::Animation;
    view_.idle = false;
    view_.updateEnabled = false;
}

void FetchIndicator::TownsBegins() {
    view_.tray = TrayPicture::Animation;
    view_.idle = false;
}

void FetchIndicator::ForgetReading() {
    readingKept_ = false;
    view_.trayText.clear();
}

void FetchIndicator::ShowStatus(int32_t code, long httpStatus) {
    view_.status = code;
    view_.httpStatus = httpStatus;
    if (code > StatusOk && view_.tray != TrayPicture::Animation) {
        // Without a text to draw, a kept reading still gives the warning picture.
        const bool kept = readingKept_ && !view_.trayText.empty();
        view_.tray = kept ? TrayPicture::StaleText : TrayPicture::Warning;
    }
}

void FetchIndicator::ShowTrayText(std::string text) {
    view_.tray = TrayPicture::Text;
    view_.trayText = std::move(text);
}

void FetchIndicator::WeatherEnds(int32_t status, long httpStatus, bool townsRunning) {
    if (!townsRunning) {
        view_.idle = true;
        // Must precede ShowStatus, which leaves the picture alone while it is still Animation.
        StopAnimation();
        ShowStatus(status, httpStatus);
    }
    view_.updateEnabled = true;
}

void FetchIndicator::ForecastBegins() {
    view_.updateEnabled = false;
}

void FetchIndicator::ForecastEnds() {
    view_.updateEnabled = true;
}

void FetchIndicator::TownsEnds(int32_t status, bool weatherRunning, std::string savedText) {
    // The saved text is dropped here; WeatherEnds releases the tray later.
    if (weatherRunning) {
        return;
    }
    view_.idle = true;
    StopAnimation();
    if (status != StatusOk) {
        ShowStatus(status);
    } else {
        ShowTrayText(std::move(savedText));
    }
}

void FetchIndicator::RepairLostEnd(bool downloadRunning, std::string savedText) {
    if (downloadRunning || view_.idle) {
        return;
    }
    view_.idle = true;
    StopAnimation();
    ShowTrayText(std::move(savedText));
}

void FetchIndicator::StopAnimation() {
    // A text already shown by ShowTrayText during the download survives the end.
    if (view_.tray == TrayPicture::Animation) {
        view_.tray = TrayPicture::Stopped;
    }
}
