// The user's proxy settings applied to one download.
#include "net/UserProxyDownload.h"

#include "storage/Global.h"
#include "storage/SettingValues.h"

UserProxy ReadUserProxy() {
    UserProxy proxy;
    proxy.address = ReadSetting("Proxy", "ADDR", SettingsFile) + ":" +
                    ReadSetting("Proxy", "PORT", SettingsFile);
    proxy.use = SettingAsBool(ReadSetting("Proxy", "USE", SettingsFile));
    return proxy;
}

DownloadResult DownloadWithUserProxy(std::string_view url, bool keepPartial) {
    const UserProxy proxy = ReadUserProxy();
    return DownloadUrl(proxy.use, proxy.address, url, keepPartial);
}
