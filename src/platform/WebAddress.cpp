// Web addresses go to the desktop's handler (xdg-open) through QDesktopServices.
#include "platform/WebAddress.h"

#include <QDesktopServices>
#include <QUrl>

bool OpenWebAddress(const QString& address) {
    return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}
