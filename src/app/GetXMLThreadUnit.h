// TGetXMLThread: downloads the current profile's weather document on a thread of its own and
// hands status and values to the main form through synchronised steps as soon as they are
// read; a forecast with its own query is downloaded after that and shown when it arrives.
// Both downloads are polite (see DownloadPolitely): a routine fetch may be answered from a
// fresh kept answer without any request.
#pragma once

#include "app/FetchThread.h"
#include "extract/WeatherAnswer.h"
#include "net/PoliteDownload.h"

#include <cstdint>
#include <optional>
#include <string>

class TMainForm;

class TGetXMLThread : public TFetchThread {
    Q_OBJECT
public:
    // Created by TMainForm::StartWeatherFetch; deletes itself after it has finished.
    TGetXMLThread(TMainForm* form, FetchReason reason);

    // The fetch status: 12 while connecting, then the download's status.
    int32_t WeatherStatus() const { return weatherStatus_; }
    // The weather answer's HTTP status; 0 when none came.
    long HttpStatus() const { return weather_.httpCode; }
    // The weather part has ended on the form (TMainForm::WeatherFetchEnded has run).
    bool WeatherEnded() const { return weatherEnded_; }
    // Until when the service asked to be left alone (seconds since the epoch); 0 when it did not.
    int64_t WaitUntil() const { return weather_.waitUntil; }

protected:
    void Execute() override;

private:
    void BeginWeatherFetch();
    void ShowWeatherStatus();
    // Downloads the forecast's own query when the profile has one (on this thread); otherwise
    // the weather answer holds the forecast.
    void FetchForecast();

    TMainForm* form_; // used only inside the steps, which run only while the form exists
    const FetchReason reason_;
    // Written by this thread outside the steps, read on the main thread only inside them and
    // after the thread has finished.
    PoliteAnswer weather_;
    std::optional<WeatherAnswer> weatherAnswer_; // read from weather_'s body after a download
    int32_t weatherStatus_ = -1;
    bool weatherEnded_ = false;
    std::string forecastAnswer_;
};
