// The tray menu's places: one radio item per stored place above Settings; choosing one makes
// its profile and town current at once and fetches its weather.
#include "app/AppState.h"
#include "app/MainUnit.h"
#include "storage/Global.h"
#include "storage/Places.h"
#include "storage/ProfileFile.h"
#include "ui/AppErrors.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <filesystem>
#include <stdexcept>

void TMainForm::ShowPlacesMenu() {
    if (placesGroup_ != nullptr) {
        for (QAction* item : placesGroup_->actions()) {
            TrayMenu->removeAction(item);
        }
        delete placesGroup_;
        placesGroup_ = nullptr;
    }
    const std::vector<Place> places = ReadPlaces();
    if (places.empty()) {
        return;
    }
    placesGroup_ = new QActionGroup(this);
    placesGroup_->setExclusive(true);
    const int current = FindPlace(places, CurrentProfile(), TownNum());
    for (std::size_t n = 0; n < places.size(); ++n) {
        const Place& place = places[n];
        QString caption =
            QString::fromStdString(place.townName.empty() ? place.townNum : place.townName);
        // A town name is plain text, never a menu mnemonic.
        auto* item =
            new QAction(caption.replace(QLatin1Char('&'), QLatin1String("&&")), placesGroup_);
        item->setObjectName(QStringLiteral("Place%1").arg(n + 1));
        item->setCheckable(true);
        item->setChecked(static_cast<int>(n) == current);
        item->setToolTip(QString::fromStdString(place.profile));
        // The dialog shows the current profile and town; they change only through it while
        // it is open.
        item->setEnabled(CustForm == nullptr);
        connect(item, &QAction::triggered, this,
                [this, place] { RunGuarded([this, &place] { SwitchToPlace(place); }); });
    }
    // Separators above and below set the group apart; they go with the group.
    TrayMenu->insertSeparator(Settings1)->setParent(placesGroup_);
    TrayMenu->insertActions(Settings1, placesGroup_->actions());
    TrayMenu->insertSeparator(Settings1)->setParent(placesGroup_);
}

void TMainForm::SwitchToPlace(const Place& place) {
    std::error_code error;
    const auto file = ProfilePathOf(place.profile);
    if (!std::filesystem::is_regular_file(file, error)) {
        throw std::runtime_error("Cannot open file " + file.string());
    }
    SetCurrentProfile(place.profile);
    SetTownNum(place.townNum);
    SetTownName(place.townName);
    WriteSetting("PROFILES", "DEFAULT", place.profile, SettingsFile);
    WriteProfileValue("XML", "TownNum", place.townNum);
    WriteProfileValue("XML", "TownName", place.townName);
    if (WeatherFetchRunning) {
        fetchAgain_ = true;
        return;
    }
    // The place's kept answer, where there is one, stands until the service answers.
    ShowKeptWeather();
    StartWeatherFetch();
}
