// TCustForm: the settings dialog. Units, autorun, proxy, the town (with the towns-list
// download of the Region page) and the weather profile.
#pragma once

#include "storage/Global.h"
#include "towns/TownsListCounter.h"
#include "ui/PlacesEditor.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class ProxyProblem : uint8_t;
class QKeyEvent;
class QTimer;

namespace Ui {
class TCustForm;
}

class TCustForm : public QDialog {
    Q_OBJECT
public:
    // FormCreate. The dialog sees every key before its controls while it exists.
    explicit TCustForm(QWidget* owner);
    ~TCustForm() override;

    // Page entries of CustListBox.
    enum Page { GeneralPage = 0, RegionPage = 1, NetworkPage = 2, ProfilesPage = 3 };
    // Selects the page entry and shows its panel (CustListBoxClick); on the Region page of a
    // profile that searches, the search field takes the focus.
    void ShowPage(int page);

    // Lists the profiles folder (created when missing) into ProfileCombo, selects the current
    // profile and runs ProfileComboChange. The profile editor's caller runs it after a save so
    // that a new profile shows. False when the folder can be neither found nor created.
    bool ListProfiles();

    // A downloaded towns list stands in the towns combo box; OK stores it in the profile.
    bool TownsListDownloaded() const { return townsListDownloaded_; }

    // Starts a towns-list download: disables the towns controls, asks the owner for the
    // thread (TownsFetchRequested) and starts the progress display.
    void RefreshButtonClick();
    // The progress timer's tick: counts the towns received so far.
    void UpdateTownsProgress();
    // Ends the progress display.
    void TownsFetchFinished();
    // Receives a finished download of the current profile's towns while the dialog is open:
    // with status 0 its towns (sorted) replace the combo box's items; with any other status
    // the items stay and the Region page says why. In either case EnableTownsControls follows.
    void FillTownsCombo(const QStringList& towns, int32_t status);
    // Receives the towns a search found for the current profile while the dialog is open: with
    // status 0 they join the combo box's items (a town of the same id gives way), are listed
    // under the search field to pick from, and the first one becomes the town at once; with
    // any other status nothing changes and the Region page says why beside the field. A search
    // stopped by the user changes nothing either. In either case EnableTownsControls follows.
    void AddFoundTowns(const QStringList& found, int32_t status);
    // Selects the current town and enables the towns controls again after a download.
    void EnableTownsControls();

    // Interval of the progress timer (1000 ms unless set).
    void SetTownsProgressInterval(int milliseconds);

signals:
    // The Refresh button asks for a towns-list download thread; the search button for one that
    // searches `search`.
    void TownsFetchRequested(const QString& search);

protected:
    void showEvent(QShowEvent* event) override; // FormShow
    // FormClose, however the dialog closes; Cancel also restores the town (RestoreTown).
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;              // Escape does not close the dialog
    bool eventFilter(QObject* watched, QEvent* event) override; // key preview, key filters

private:
    void FormShow();
    void FormClose();
    // The town picked or found in the dialog is dropped: the town current when the dialog
    // opened comes back, or, after a change of profile, the town stored in the profile now
    // current.
    void RestoreTown() const;
    bool FormKeyDown(QObject* receiver, QKeyEvent& key);
    void CustListBoxClick();
    void OKButtonClick();
    void AutoRunCheckClick(bool checked);
    bool ProxyPortEditKeyPress(const QKeyEvent& key) const;
    bool NetworkEditKeyDown(QObject* edit, const QKeyEvent& key) const;
    void TownsComboChange();
    void ProfileComboChange();
    void Button1Click();    // "New...": the profile editor for a new profile
    void EditButtonClick(); // "Edit...": the profile editor for the selected profile

    void ReadProxySettings();
    // What keeps the typed proxy from working while "Use proxy" is checked; None otherwise.
    ProxyProblem CurrentProxyProblem() const;
    // The line under the proxy fields says it, or hides.
    void ShowProxyProblem();
    void ReadUnits();
    // The current profile's stored towns into the combo box.
    void LoadStoredTowns();
    // Creates the counter and the timer unless they exist, and shows the progress bar.
    void StartTownsProgress();
    // A profile whose towns query holds "@query@" offers the town search on the Region page;
    // the search button stands in for Refresh while a name is typed.
    void ShowSearchControls();
    void SearchButtonClick();
    // Stops waiting for the running search: its towns, when they come, are dropped.
    void StopSearchButtonClick();
    // The search result of the row becomes the town.
    void PickResult(int row);
    // Shows the found towns under the search field, the first one selected; hides the list
    // when there are none.
    void ShowResults(const QStringList& found);
    // Puts the panels, the page list and the buttons into layouts, so that the dialog can be
    // resized.
    void LayOutPages();
    // The dialog's size for its largest page.
    QSize PagesSize() const;
    // The Region page's line under the towns: why a download brought no towns; hidden for
    // status 0.
    void ShowTownsMessage(int32_t status);

    std::unique_ptr<Ui::TCustForm> ui_;
    // The profile and town current when the dialog opened.
    const std::string openedProfile_ = CurrentProfile();
    const std::string openedTownNum_ = TownNum();
    const std::string openedTownName_ = TownName();
    bool townsListDownloaded_ = false;
    // Counts the towns received so far; present while the progress display runs.
    std::optional<TownsListCounter> TownsCounter;
    QPointer<QTimer> TownsProgressTimer;
    int townsProgressInterval_ = 1000;
    bool inProgressTick_ = false;
    bool redirectingKey_ = false;
    // A search started from this dialog is running / was stopped before its towns came.
    bool searching_ = false;
    bool searchStopped_ = false;
    std::optional<PlacesEditor> places_;
};
