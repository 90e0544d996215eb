// TGetXMLThread: downloads the current profile's weather document on a thread of its own and
// hands status and document to the main form through synchronised steps.
#pragma once

#include <QThread>
#include <cstdint>
#include <exception>
#include <string>

class TMainForm;

class TGetXMLThread : public QThread {
    Q_OBJECT
public:
    // Created by TMainForm::StartWeatherFetch, which deletes it after it has finished.
    explicit TGetXMLThread(TMainForm* form);

    // The fetch status: 12 while connecting, then the download's status.
    int32_t WeatherStatus() const { return weatherStatus_; }
    // Raises the error that ended the thread body early, if one did.
    void RethrowError() const;

protected:
    void run() override;

private:
    // Runs a step on the main thread while this thread waits; an error the step raises is
    // raised again here and ends the thread body.
    void Synchronize(void (TGetXMLThread::*step)());
    void BeginWeatherFetch();
    void ShowWeatherStatus();
    void ShowFetchedWeather();

    TMainForm* form_;
    // Written by this thread outside the steps, read on the main thread only inside them and
    // after the thread has finished.
    std::string weatherDocument_;
    int32_t weatherStatus_ = -1;
    std::exception_ptr error_;
};
