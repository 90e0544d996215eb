// TMainForm: owner of the tray icon and its menu, and at the same time the info window that
// comes up beside the panel while the pointer rests on the tray icon.
#pragma once

#include "app/FetchIndicator.h"
#include "app/LastReading.h"
#include "app/WeatherTooltip.h"
#include "net/PoliteDownload.h"
#include "platform/ReadableColors.h"

#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class ConditionPictureLabel;
class ForecastRows;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QTimer;
class TCustForm;
class TGetXMLThread;
class TTextTrayIcon;
class TTrayHover;
class TUpdateScheduler;
class WeatherAnswer;
struct Place;

namespace Ui {
class TMainForm;
}

class TMainForm : public QWidget {
    Q_OBJECT
public:
    // FormCreate: puts the tray icon up, loads the texts, reads profile and town and starts the
    // first fetch. An error in a step ends it there and is shown; the form exists all the same.
    TMainForm();
    // FormDestroy: timers freed, the tray icon removed. A fetch thread still running is left
    // without its form: its later steps and its termination handler do not run, and it
    // deletes itself when its download ends.
    ~TMainForm() override;

    // Components used by the fetch threads and the dialogs.
    TTextTrayIcon* TrayIcon = nullptr;
    QMenu* TrayMenu = nullptr;
    QAction* Updateweatherinfo1 = nullptr;
    QAction* Addyouropinion1 = nullptr;
    QAction* Settings1 = nullptr;
    QAction* About1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* SaveCaptions1 = nullptr;
    // Download animation frames, and the warning picture.
    QList<QIcon> ImageList;
    QList<QIcon> CommonImageList;

    // Shows a fetch status (with the answer's HTTP status behind it, 0 when none) as a sentence:
    // above 0 the window keeps the reading of the current profile and town faded under a status
    // line, and the tray its temperature faded and marked (unless the tray is animating); with
    // no such reading the sentence covers the window and the tray shows the warning picture.
    // 0 or below hides the sentence.
    void SetStatus(int32_t code, long httpStatus = 0);
    // Fills the labels from a weather answer and puts the bare temperature into the tray
    // (unless a towns-list download runs). "Updated" shows `updated`, or now for an answer just
    // received.
    // The tray gets the answer's condition too (ShowTrayCondition).
    void ShowWeather(const WeatherAnswer& answer, std::optional<QDateTime> updated = {});
    // What the service said besides the weather: that it marks this version of its answer as
    // deprecated (a warning in the window and the tooltip), and until when it asked to be left
    // alone (seconds since the epoch, 0: it did not), which a failure's message then tells.
    void ShowServiceNotice(bool deprecated, int64_t waitUntil);
    // Shows the profile's forecast days of `answer` below the designed rows and grows the
    // window to fit; an answer without them (or a profile without a forecast) shows none.
    void ShowForecast(const std::string& answer);
    // Moves the window against the panel's inner edge near the pointer.
    void PlaceNearTray(int edge, int thickness, QPoint cursor);
    // Labels take the menu font's face, the message panel the whole menu font.
    void ApplyMenuFont();
    // The town, values, captions and status message the window shows now.
    InfoWindowTexts ShownTexts() const;

    // Starts a weather fetch thread unless one runs already. A routine fetch (start-up,
    // schedule, retry, wake-up) may be answered from a fresh kept answer and leaves a service
    // that asked to wait alone; one the user asked for always asks the service.
    void StartWeatherFetch(FetchReason reason = FetchReason::Asked);
    // A weather fetch's first step: saves the tray text, animates the tray, disables Exit and
    // Update weather.
    void BeginWeatherFetch();
    // The weather part of a fetch has ended (main thread): the scheduler, the tray and the
    // status panel take its status (and the answer's HTTP status, 0 when none came); while its
    // forecast follows, Update weather stays disabled.
    void WeatherFetchEnded(int32_t weatherStatus, long httpStatus, bool forecastFollows);
    // Runs on the main thread when a weather fetch thread has ended; ends the weather part
    // first when the body ended before it.
    void WeatherThreadTerminated(int32_t weatherStatus, long httpStatus, bool weatherEnded);
    // A towns-list download starts: saves the tray text, animates the tray, disables Exit.
    // Calling it again from the towns thread's first step does no harm.
    void BeginTownsFetch();
    // A towns-list download has ended (main thread): if no weather fetch runs, Exit and the
    // tray come back, with the warning picture after a failure.
    void EndTownsFetch(int32_t townsStatus);
    // Starts a towns-list fetch thread unless one runs already: the settings dialog's Refresh,
    // or its town search for `search` when that is not empty.
    void StartTownsFetch(const QString& search);
    // Runs on the main thread when a towns-list fetch thread has ended.
    void TownsThreadTerminated(int32_t townsStatus);

    // Opens the settings dialog at a page (TCustForm::Page) and runs it modally; a fetch
    // follows its close unless one runs. While it is open, a second call brings it to the
    // front at the asked page and returns.
    void OpenSettings(int page);
    // Creates the settings dialog into CustForm, wired to this form, at the page; OpenSettings
    // runs it.
    TCustForm* CreateCustForm(int page);

    // The stored places as a radio group of the tray menu above Settings, the current one
    // checked (none without places); unusable while the settings dialog is open.
    void ShowPlacesMenu();
    // Makes the place's profile and town current and the next start's, and fetches its weather
    // (after the running fetch, if one runs).
    void SwitchToPlace(const Place& place);

    // The hover state machine and the update scheduler, wired to the tray icon and the form.
    TTrayHover& Hover() { return *hover_; }
    TUpdateScheduler& Scheduler() { return *scheduler_; }
    // The clock behind the update times and the time of the last display (tests set their own).
    void SetClock(std::function<QDateTime()> clock);
    QDateTime Now() const;

signals:
    // A weather fetch thread has been created.
    void WeatherFetchStarted(TGetXMLThread* thread);
    // The About window was closed through its profile link: the settings dialog opens on its
    // profiles page.
    void ProfilesSettingsRequested();

protected:
    void showEvent(QShowEvent* event) override;        // FormShow
    void paintEvent(QPaintEvent* event) override;      // FormPaint
    void mousePressEvent(QMouseEvent* event) override; // FormMouseDown
    void keyPressEvent(QKeyEvent* event) override;     // Escape hides the window
    void closeEvent(QCloseEvent* event) override;      // FormCloseQuery: Exit, whatever downloads
    void changeEvent(QEvent* event) override;          // the desktop's palette changed

private:
    void CreateTrayIcon();
    void CreateTrayMenu();
    void ApplyDesignFonts();
    // The card's colours from the application's palette: background, captions, values, frame.
    void ApplyCardColors();
    QList<QLabel*> ValueLabels() const;
    void FormCreateSteps();
    // Start-up: the kept answer of the current profile and town shows at once, with the time
    // the service sent it.
    void ShowKeptWeather();
    // Starts watching the network once, at the first fetch's end: its return matters only after
    // a failed fetch, and the watch (a backend plugin and its bus) need not delay the first
    // picture in the tray.
    void WatchNetwork();
    // Starts the values after the widest caption (never left of the designed column) and
    // widens the window so that the longest value keeps the right margin; the status panel
    // follows the window's size.
    void LayOutValues();
    // First start without stored units: those of the system's locale.
    void StoreFirstStartUnits();
    // Start-up with a stored profile name that is not a plain file name.
    void RefuseProfileName(const std::string& name);
    // Puts what the fetch indicator says onto the menu, the tray and the status panel.
    void ShowFetchState();
    // Drops the shown reading when it belongs to another profile or town than the current
    // ones, and tells the fetch indicator whether one is kept.
    void CheckReading();
    // The status panel: the sentence of the view's status, over the kept reading or covering
    // the window when there is none.
    void ShowStatusLine(const FetchView& view);
    // Gives the tray icon the weather the window shows as its tooltip.
    void ShowTrayToolTip();
    // The condition for the tray: its picture's icon name, shown when the user chose to see it
    // there, and its words.
    void ShowTrayCondition(const QString& icon, const std::string& words);
    // Gives the tray icon the current condition and what the user chose it to show.
    void ApplyTrayCondition();

    void Updateweatherinfo1Click();
    void Addyouropinion1Click();
    void About1Click();
    void Exit1Click();
    void Settings1Click();
    void TextTrayIconDblClick();
    // Without a town a click on the icon leads to the town search.
    void TextTrayIconLeftClick();
    // A start without a town: a notification that leads to the town search.
    void ShowFirstStartHint();
    bool HasTown() const;
    // The About window's profile link: the settings dialog on its profiles page.
    void OpenProfilesSettings();
    // Writes every current text and caption into Local.ini: the text tables, the info
    // window's labels and the built-in captions of the three dialogs.
    void SaveCaptions1Click();

    std::unique_ptr<Ui::TMainForm> ui_;
    TTrayHover* hover_ = nullptr;
    TUpdateScheduler* scheduler_ = nullptr;
    bool networkWatched_ = false;
    std::unique_ptr<ForecastRows> forecast_;
    ConditionPictureLabel* cloudsPicture_ = nullptr; // the picture after the cloudiness words
    // The town's whole name; its label shows it elided when it is wider than the window may grow.
    QString townName_;
    FetchIndicator fetch_;
    // The current condition's icon name (empty when the profile names none) and its words.
    QString conditionIcon_;
    QString conditionWords_;
    FetchView shown_;                        // what ShowFetchState last put on screen
    std::optional<LastReading> lastReading_; // whose reading the window shows
    // How the status panel shows: not at all, as a line above the kept reading, or over the
    // whole window.
    enum class StatusLook { Hidden, Line, Cover };
    StatusLook statusLook_ = StatusLook::Hidden;
    // The designed top of each label below the town's name; a status line moves them down.
    QList<std::pair<QLabel*, int>> designTops_;
    QActionGroup* placesGroup_ = nullptr;
    // A place was chosen while a fetch ran: its fetch follows that one.
    bool fetchAgain_ = false;
    bool deprecated_ = false; // the shown answer is marked deprecated by its service
    int64_t waitUntil_ = 0;   // the service asked to be left alone until then
    CardColors card_;         // the colours the window is painted in
};
