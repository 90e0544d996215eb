// Process-wide flags and references shared by the main form, the fetch threads and the dialogs.
#pragma once

#include "net/FetchRunning.h"

#include <QString>

class TCustForm;
class TAboutForm;

// The tray text saved when a download starts (main thread only), at most 255 characters.
QString TrayTextBeforeFetch();
void SetTrayTextBeforeFetch(const QString& text);

// The open settings dialog and About window, each cleared when it is freed.
extern TCustForm* CustForm;
extern TAboutForm* AboutForm;
