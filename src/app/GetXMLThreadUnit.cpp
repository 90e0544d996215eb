// The weather fetch thread: its body on the worker, its steps on the main thread.
#include "app/GetXMLThreadUnit.h"

#include "app/MainUnit.h"
#include "extract/AnswerCheck.h"
#include "extract/ForecastLayout.h"
#include "storage/ProfileFile.h"

#include <QDateTime>

TGetXMLThread::TGetXMLThread(TMainForm* form, FetchReason reason)
    : TFetchThread(form), form_(form), reason_(reason) {}

void TGetXMLThread::Execute() {
    Synchronize([this] { BeginWeatherFetch(); });
    weatherStatus_ = StatusConnecting;
    Synchronize([this] { ShowWeatherStatus(); });
    const std::string url = ReadProfileValue("QUERY", "STRING", "");
    weather_ = DownloadPolitely(url, reason_);
    weatherStatus_ = weather_.status;
    // The answer is read here, once, for the check and for the display. A page that is not
    // the service's answer (a maintenance page, say) is no weather: the last good values
    // stay, under the message, and it is not kept.
    if (weatherStatus_ == StatusOk) {
        weatherAnswer_.emplace(weather_.answer.body);
        if (!AnswerHoldsAnyQuantity(*weatherAnswer_)) {
            weatherStatus_ = StatusNoClient;
        } else {
            Keep(weather_);
        }
    }
    Synchronize([this] { ShowWeatherStatus(); });
    const bool fetched = weatherStatus_ <= StatusOk;
    // The values show now: the forecast's download, however long it takes, never holds them.
    Synchronize([this, fetched] {
        if (fetched) {
            // A kept answer shows the time the service sent it; a new one the form's now.
            form_->ShowWeather(*weatherAnswer_, weather_.fromStore
                                                    ? std::optional(QDateTime::fromSecsSinceEpoch(
                                                          weather_.answer.receivedAt))
                                                    : std::nullopt);
            form_->ShowTrayCondition(*weatherAnswer_);
        }
        form_->ShowServiceNotice(fetched && weather_.answer.deprecated, weather_.waitUntil);
        form_->WeatherFetchEnded(weatherStatus_, weather_.httpCode, fetched);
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
        forecastAnswer_ = weather_.answer.body;
        return;
    }
    PoliteAnswer forecast = DownloadPolitely(layout.query, reason_);
    // The current values stand without it; the rows are left out, and the log says why.
    if (forecast.status != StatusOk) {
        qWarning("The forecast download failed with status %d", static_cast<int>(forecast.status));
        return;
    }
    Keep(forecast);
    forecastAnswer_ = std::move(forecast.answer.body);
}

void TGetXMLThread::BeginWeatherFetch() {
    form_->BeginWeatherFetch();
}

void TGetXMLThread::ShowWeatherStatus() {
    form_->SetStatus(weatherStatus_, weather_.httpCode);
}
