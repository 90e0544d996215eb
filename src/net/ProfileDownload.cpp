// The fetch threads' download of a profile URL; see ProfileDownload.h.
#include "net/ProfileDownload.h"

#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "storage/SettingValues.h"

#include <string>

DownloadResult DownloadProfileUrl(std::string_view section, std::string_view key,
                                  bool keepPartial) {
    const std::string url = ReadProfileValue(section, key, "");
    const std::string proxy = ReadSetting("Proxy", "ADDR", SettingsFile) + ":" +
                              ReadSetting("Proxy", "PORT", SettingsFile);
    const bool useProxy = SettingAsBool(ReadSetting("Proxy", "USE", SettingsFile));
    return DownloadUrl(useProxy, proxy, url, keepPartial);
}
