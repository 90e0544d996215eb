// The user's proxy settings applied to one download.
#include "net/UserProxyDownload.h"

#include "storage/Global.h"
#include "storage/SettingValues.h"

#include <string>

DownloadReply DownloadReplyWithUserProxy(std::string_view url, bool keepPartial) {
    const std::string proxy = ReadSetting("Proxy", "ADDR", SettingsFile) + ":" +
                              ReadSetting("Proxy", "PORT", SettingsFile);
    const bool useProxy = SettingAsBool(ReadSetting("Proxy", "USE", SettingsFile));
    return DownloadUrlReply(useProxy, proxy, url, keepPartial);
}

DownloadResult DownloadWithUserProxy(std::string_view url, bool keepPartial) {
    return DownloadReplyWithUserProxy(url, keepPartial).result;
}
