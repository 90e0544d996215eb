// Process-wide flags and references shared by the main form, the fetch threads and the dialogs.
#pragma once

#include <QString>
#include <atomic>

class TCustForm;
class TAboutForm;

// A weather fetch thread exists (set when it is created, so that a second start is refused
// before the thread has run); also set by Exit so that no fetch starts during shutdown.
extern std::atomic<bool> WeatherFetchRunning;
// A towns-list fetch thread is running.
extern std::atomic<bool> TownsFetchRunning;

// The tray text saved when a download starts (main thread only), at most 255 characters.
QString TrayTextBeforeFetch();
void SetTrayTextBeforeFetch(const QString& text);

// The open settings dialog and About window, each cleared when it is freed.
extern TCustForm* CustForm;
extern TAboutForm* AboutForm;
