// The weather fetch thread: its body on the worker, its steps on the main thread.
#include "app/GetXMLThreadUnit.h"

#include "app/MainUnit.h"
#include "extract/AnswerCheck.h"
#include "net/UserProxyDownload.h"
#include "storage/ProfileFile.h"

TGetXMLThread::TGetXMLThread(TMainForm* form) : TFetchThread(form), form_(form) {}

void TGetXMLThread::Execute() {
    Synchronize([this] { BeginWeatherFetch(); });
    weatherStatus_ = StatusConnecting;
    Synchronize([this] { ShowWeatherStatus(); });
    const std::string url = ReadProfileValue("QUERY", "STRING", "");
    DownloadResult result = DownloadWithUserProxy(url);
    weatherDocument_ = std::move(result.text);
    weatherStatus_ = result.status;
    // The answer is read here, once, for the check and for the display. A page that is not
    // the service's answer (a maintenance page, say) is no weather: the last good values
    // stay, under the message.
    if (weatherStatus_ == StatusOk) {
        weatherAnswer_.emplace(weatherDocument_);
        if (!AnswerHoldsAnyQuantity(*weatherAnswer_)) {
            weatherStatus_ = StatusNoClient;
        }
    }
    Synchronize([this] { ShowWeatherStatus(); });
    if (weatherStatus_ <= StatusOk) {
        Synchronize([this] { ShowFetchedWeather(); });
    }
}

void TGetXMLThread::BeginWeatherFetch() {
    form_->BeginWeatherFetch();
}

void TGetXMLThread::ShowWeatherStatus() {
    form_->SetStatus(weatherStatus_);
}

void TGetXMLThread::ShowFetchedWeather() {
    form_->ShowWeather(*weatherAnswer_);
}
