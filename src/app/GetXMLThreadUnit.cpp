// The weather fetch thread: its body on the worker, its steps on the main thread.
#include "app/GetXMLThreadUnit.h"

#include "app/MainUnit.h"
#include "extract/AnswerCheck.h"
#include "extract/ForecastLayout.h"
#include "net/UserProxyDownload.h"
#include "storage/ProfileFile.h"

TGetXMLThread::TGetXMLThread(TMainForm* form) : TFetchThread(form), form_(form) {}

void TGetXMLThread::Execute() {
    Synchronize([this] { BeginWeatherFetch(); });
    weatherStatus_ = StatusConnecting;
    Synchronize([this] { ShowWeatherStatus(); });
    const std::string url = ReadProfileValue("QUERY", "STRING", "");
    DownloadReply reply = DownloadReplyWithUserProxy(url);
    weatherDocument_ = std::move(reply.result.text);
    weatherStatus_ = reply.result.status;
    httpStatus_ = reply.httpStatus;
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
    const bool fetched = weatherStatus_ <= StatusOk;
    // The values show now: the forecast's download, however long it takes, never holds them.
    Synchronize([this, fetched] {
        if (fetched) {
            form_->ShowWeather(*weatherAnswer_);
        }
        form_->WeatherFetchEnded(weatherStatus_, httpStatus_, fetched);
    });
    weatherEnded_ = true;
    if (fetched) {
        FetchForecast();
        Synchronize([this] { form_->ShowForecast(forecastAnswer_); });
    }
}

void TGetXMLThread::FetchForecast() {
    const ForecastLayout layout = ReadForecastLayout();
    if (!HasForecast(layout) || layout.query.empty()) {
        forecastAnswer_ = weatherDocument_;
        return;
    }
    DownloadResult result = DownloadWithUserProxy(layout.query);
    // The current values stand without it; the rows are left out, and the log says why.
    forecastAnswer_ = result.status == StatusOk ? std::move(result.text) : std::string();
    if (result.status != StatusOk) {
        qWarning("The forecast download failed with status %d", static_cast<int>(result.status));
    }
}

void TGetXMLThread::BeginWeatherFetch() {
    form_->BeginWeatherFetch();
}

void TGetXMLThread::ShowWeatherStatus() {
    form_->SetStatus(weatherStatus_, httpStatus_);
}
