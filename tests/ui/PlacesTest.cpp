// My places: kept from the Region page (added, moved, removed, stored at once), offered as a
// radio group in the tray menu, where a choice switches profile and town and fetches, and the
// choice kept for the next start.
#include "SettingsDialogFixture.h"

#include "app/AppState.h"
#include "app/MainUnit.h"
#include "storage/Places.h"
#include "storage/ProfileFile.h"

#include <QAction>
#include <QMenu>

namespace {

// The towns stand as name@number and fill the combo in this order, so index 1 below is
// Novosibirsk.
const std::string kTowns = "[STATIONS]\r\nCOUNT=2\r\nmarker1\r\nST0=Moscow@27612\r\n"
                           "ST1=Novosibirsk@29634\r\nmarker2\r\n";

using PlacesTest = SettingsDialogTest;

// Reads the stored places afresh on every call, so a comparison tests what was saved and not what
// the dialog's list shows. An entry looks like "Demo:Moscow@27612".
QStringList PlaceNames() {
    QStringList names;
    for (const Place& place : ReadPlaces()) {
        names << QString::fromStdString(place.profile + ":" + place.townName + "@" + place.townNum);
    }
    return names;
}

TEST_F(PlacesTest, TheRegionPageAddsMovesAndRemovesPlacesAndStoresThemAtOnce) {
    WriteProfile("Demo", "Moscow@27612", kTowns);
    WriteProfile("Other", "Oslo@12", "");
    WritePlaces({{"Other", "Oslo", "12"}});
    SelectProfile("Demo");
    OpenDialog(TCustForm::RegionPage);
    auto* places = Child<QListWidget>("PlacesList");
    auto* add = Child<QPushButton>("AddPlaceButton");
    ASSERT_EQ(places->count(), 1);
    EXPECT_EQ(places->item(0)->text(), "Oslo");

    add->click();
    EXPECT_EQ(PlaceNames(), QStringList({"Other:Oslo@12", "Demo:Moscow@27612"}));
    EXPECT_FALSE(add->isEnabled()) << "a town is kept once";
    auto* towns = Child<TTownsComboBox>("TownsCombo");
    towns->setCurrentIndex(1);
    // Emitted by the test in place of a user's choice, so that the dialog takes notice of the new
    // town and enables the button again.
    emit towns->Change();
    EXPECT_TRUE(add->isEnabled());
    add->click();
    EXPECT_EQ(places->count(), 3);
    // A place just added is the selected one, so the Up button below moves Novosibirsk from row 2
    // to row 1, past Moscow.
    EXPECT_EQ(places->currentRow(), 2);

    Child<QPushButton>("PlaceUpButton")->click();
    EXPECT_EQ(PlaceNames(),
              QStringList({"Other:Oslo@12", "Demo:Novosibirsk@29634", "Demo:Moscow@27612"}));
    // Selects Oslo, which is at the top and cannot go higher; the Remove button then acts on this
    // same row.
    places->setCurrentRow(0);
    EXPECT_FALSE(Child<QPushButton>("PlaceUpButton")->isEnabled());
    Child<QPushButton>("RemovePlaceButton")->click();
    EXPECT_EQ(PlaceNames(), QStringList({"Demo:Novosibirsk@29634", "Demo:Moscow@27612"}));
    EXPECT_EQ(places->item(0)->text(), "Novosibirsk");

    // Ten at most.
    std::vector<Place> ten;
    for (int n = 1; n <= 10; ++n) {
        ten.push_back({"Other", "Town " + std::to_string(n), std::to_string(n)});
    }
    WritePlaces(ten);
    // Showing the page again brings in the ten places stored behind the dialog's back. The chosen
    // town is not among them, so the button is off because of the count and not because of a
    // duplicate.
    dialog_->ShowPage(TCustForm::RegionPage);
    EXPECT_EQ(places->count(), 10);
    EXPECT_FALSE(add->isEnabled());
}

TEST_F(PlacesTest, TheTrayMenuSwitchesBetweenPlacesAndTheNextStartKeepsTheChoice) {
    WriteServedProfile();
    WriteFile(Folder() / "profiles" / "Second.bzp", Profile("Test"));
    TMainForm& form = CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    auto captions = [&form] {
        QStringList shown;
        for (QAction* item : form.TrayMenu->actions()) {
            shown << (item->isSeparator() ? QStringLiteral("-") : item->text());
        }
        return shown;
    };
    // The place entries are brought up to date on this signal, so emitting it refreshes the menu
    // without opening it.
    emit form.TrayMenu->aboutToShow();
    EXPECT_EQ(captions(), QStringList({"Update weather", "Add your opinion", "Settings", "About",
                                       "-", "Exit", "SaveCaptions"}))
        << "without places the menu stays as it was";

    WritePlaces({{"Test", "Moscow", "27612"}, {"Second", "Oslo & Akershus", "12"}});
    emit form.TrayMenu->aboutToShow();
    // The "&" in the second name is doubled because a single one in an action's text marks a
    // shortcut letter and would not be shown.
    EXPECT_EQ(captions(),
              QStringList({"Update weather", "Add your opinion", "-", "Moscow", "Oslo && Akershus",
                           "-", "Settings", "About", "-", "Exit", "SaveCaptions"}));
    // Looks the action up by name each time instead of keeping a pointer, which a refresh of the
    // menu could leave stale. The numbers start at 1.
    auto item = [&form](int n) {
        return form.findChild<QAction*>(QStringLiteral("Place%1").arg(n));
    };
    ASSERT_NE(item(2), nullptr);
    EXPECT_TRUE(item(1)->isChecked());
    EXPECT_FALSE(item(2)->isChecked());

    int fetches = 0;
    // Connected after the start-up fetch has ended, so only the fetch that the menu choice starts
    // is counted.
    QObject::connect(&form, &TMainForm::WeatherFetchStarted, [&fetches] { ++fetches; });
    item(2)->trigger();
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(CurrentProfile(), "Second");
    EXPECT_EQ(TownNum(), "12");
    EXPECT_EQ(TownName(), "Oslo & Akershus");
    // Two things are stored for the next start: the profile's name in the settings, and the town's
    // number in that profile.
    EXPECT_EQ(ReadSetting("PROFILES", "DEFAULT", SettingsFile), "Second");
    EXPECT_EQ(ReadProfileValue("XML", "TownNum", ""), "12");
    ASSERT_TRUE(WaitForFetchEnd());
    emit form.TrayMenu->aboutToShow();
    EXPECT_TRUE(item(2)->isChecked());
    EXPECT_FALSE(item(1)->isChecked());

    // Destroys the form, so the reference and the lambdas that hold it must not be used from here
    // on; the checks that follow ask the global state instead.
    form_.reset();
    CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_EQ(CurrentProfile(), "Second");
    EXPECT_EQ(TownNum(), "12");
}

} // namespace
