// The settings dialog opened from the tray menu, the tray icon's double click and the About
// window.
#include "app/AppState.h"
#include "app/MainUnit.h"
#include "ui/CustUnit.h"
#include "ui/FormCaptions.h"

#include <memory>

TCustForm* TMainForm::CreateCustForm(int page) {
    CustForm = new TCustForm(this);
    connect(CustForm, &TCustForm::TownsFetchRequested, this, &TMainForm::StartTownsFetch);
    CustForm->ShowPage(page);
    LocalizeForm(CustForm);
    // The page entry is marked again once the captions are in.
    CustForm->ShowPage(page);
    return CustForm;
}

void TMainForm::OpenSettings(int page) {
    // The tray icon and its menu stay usable while the dialog runs.
    if (CustForm != nullptr && CustForm->isVisible()) {
        CustForm->raise();
        CustForm->activateWindow();
        CustForm->ShowPage(page);
        return;
    }
    {
        const std::unique_ptr<TCustForm> dialog(CreateCustForm(page));
        dialog->exec();
        CustForm = nullptr;
    }
    // What the dialog changed takes effect at once, however it was closed.
    ApplyTrayCondition();
    if (!WeatherFetchRunning) {
        StartWeatherFetch();
    }
}

void TMainForm::Settings1Click() {
    OpenSettings(TCustForm::GeneralPage);
}

// The tray icon performs the menu's default item (Update weather) after this has returned,
// that is after the dialog has closed. Without a town it opens on the town search.
void TMainForm::TextTrayIconDblClick() {
    OpenSettings(HasTown() ? TCustForm::GeneralPage : TCustForm::RegionPage);
}

void TMainForm::TextTrayIconLeftClick() {
    if (!HasTown()) {
        OpenSettings(TCustForm::RegionPage);
    }
}

void TMainForm::OpenProfilesSettings() {
    OpenSettings(TCustForm::ProfilesPage);
}
