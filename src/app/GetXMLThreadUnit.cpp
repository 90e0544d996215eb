// The weather fetch thread: its body on the worker, its steps on the main thread.
#include "app/GetXMLThreadUnit.h"

#include "app/MainUnit.h"
#include "net/Download.h"
#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "storage/SettingValues.h"

TGetXMLThread::TGetXMLThread(TMainForm* form) : TFetchThread(form), form_(form) {}

void TGetXMLThread::Execute() {
    Synchronize([this] { BeginWeatherFetch(); });
    weatherStatus_ = StatusConnecting;
    Synchronize([this] { ShowWeatherStatus(); });
    const std::string url = ReadProfileValue("QUERY", "STRING", "");
    const std::string proxy = ReadSetting("Proxy", "ADDR", SettingsFile) + ":" +
                              ReadSetting("Proxy", "PORT", SettingsFile);
    const bool useProxy = SettingAsBool(ReadSetting("Proxy", "USE", SettingsFile));
    DownloadResult result = DownloadUrl(useProxy, proxy, url, false);
    weatherDocument_ = std::move(result.text);
    weatherStatus_ = result.status;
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
    form_->ShowWeather(weatherDocument_);
}
