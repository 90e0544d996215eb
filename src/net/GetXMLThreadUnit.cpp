// The weather fetch thread: its body on the worker, its steps on the main thread.
#include "net/GetXMLThreadUnit.h"

#include "app/AppState.h"
#include "app/MainUnit.h"
#include "net/Download.h"
#include "platform/TextTrayIcon.h"
#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "storage/SettingValues.h"

#include <QAction>

namespace {
constexpr int32_t kConnectingStatus = 12;
} // namespace

TGetXMLThread::TGetXMLThread(TMainForm* form) : form_(form) {}

void TGetXMLThread::RethrowError() const {
    if (error_) {
        std::rethrow_exception(error_);
    }
}

void TGetXMLThread::run() {
    try {
        Synchronize(&TGetXMLThread::BeginWeatherFetch);
        weatherStatus_ = kConnectingStatus;
        Synchronize(&TGetXMLThread::ShowWeatherStatus);
        const std::string url = ReadProfileValue("QUERY", "STRING", "");
        const std::string proxy = ReadSetting("Proxy", "ADDR", SettingsFile) + ":" +
                                  ReadSetting("Proxy", "PORT", SettingsFile);
        const bool useProxy = SettingAsBool(ReadSetting("Proxy", "USE", SettingsFile));
        DownloadResult result = DownloadUrl(useProxy, proxy, url, false);
        weatherDocument_ = std::move(result.text);
        weatherStatus_ = result.status;
        Synchronize(&TGetXMLThread::ShowWeatherStatus);
        if (weatherStatus_ <= 0) {
            Synchronize(&TGetXMLThread::ShowFetchedWeather);
        }
    } catch (...) {
        // The body ends here; the termination handler still runs and shows the error.
        error_ = std::current_exception();
    }
}

void TGetXMLThread::Synchronize(void (TGetXMLThread::*step)()) {
    std::exception_ptr stepError;
    QMetaObject::invokeMethod(
        form_,
        [this, step, &stepError] {
            try {
                (this->*step)();
            } catch (...) {
                stepError = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (stepError) {
        std::rethrow_exception(stepError);
    }
}

void TGetXMLThread::BeginWeatherFetch() {
    SetTrayTextBeforeFetch(form_->TrayIcon->Text());
    form_->TrayIcon->SetCycleIcons(true);
    form_->Exit1->setEnabled(false);
    form_->Updateweatherinfo1->setEnabled(false);
}

void TGetXMLThread::ShowWeatherStatus() {
    form_->SetStatus(weatherStatus_);
}

void TGetXMLThread::ShowFetchedWeather() {
    form_->ShowWeather(weatherDocument_);
}
