// Process-wide flags and references shared across the GUI.
#include "app/AppState.h"

#include "storage/Utf8Text.h"

namespace {
QString g_trayTextBeforeFetch;
} // namespace

TCustForm* CustForm = nullptr;
TAboutForm* AboutForm = nullptr;

QString TrayTextBeforeFetch() {
    return g_trayTextBeforeFetch;
}

void SetTrayTextBeforeFetch(const QString& text) {
    g_trayTextBeforeFetch = QString::fromStdString(CutText(text.toStdString(), kShortTextLimit));
}
