// The settings dialog: what it shows, what OK and Cancel keep, its keys, profiles and autorun.
#include "SettingsDialogFixture.h"

#include "platform/AutoStart.h"
#include "storage/FileLimits.h"
#include "storage/IniFile.h"

#include <QCoreApplication>
#include <QLayout>
#include <QListView>
#include <span>

namespace {

// Entries read name@number and are stored out of alphabetical order (Novosibirsk first), so a
// sorted list cannot pass by keeping the file's order. The tests for OK search for "marker1" to
// find where the towns block starts, so that word must not occur earlier in a profile.
const std::string kThreeTowns = "[STATIONS]\r\nCOUNT=3\r\nmarker1\r\nST0=Novosibirsk@29634\r\n"
                                "ST1=Moscow@27612\r\nST2=Saint Petersburg@26063\r\nmarker2\r\n";

// Keeps the order and the number of the names, so a comparison with a group's items fails on a
// missing, an extra or a moved entry.
QStringList Table(std::span<const std::string> names) {
    QStringList captions;
    for (const std::string& name : names) {
        captions << QString::fromStdString(name);
    }
    return captions;
}

TEST_F(SettingsDialogTest, ShowsTheStoredSettings) {
    // One settings text and the state the dialog must show for it. Empty settings mean that no
    // file is written at all, rather than an empty one.
    struct Case {
        const char* name;
        std::string settings;
        bool useProxy;
        QString addr, port;
        int temperature, pressure, windSpeed; // -1: the last button
        int trayShows;
    };
    // An index too high is treated in two ways: PRESSURE=5 picks the last button of its group,
    // while SHOWS=7 falls back to entry 0. Use=-1 counts as checked although OK writes 1, and a
    // missing address or port shows as "0".
    const Case cases[] = {
        {"no settings file", "", false, "0", "0", 0, 0, 0, 0},
        {"stored values, an index beyond the group",
         "[Proxy]\r\nUse=-1\r\nAddr=10.0.0.1\r\nPort=3128\r\n"
         "[MEASURE]\r\nTEMPERATURE=1\r\nPRESSURE=5\r\nWINDSPEED=2\r\n[TRAY]\r\nSHOWS=2\r\n",
         true, "10.0.0.1", "3128", 1, -1, 2, 2},
        {"values that do not convert read as missing",
         "[Proxy]\r\nUse=maybe\r\n[MEASURE]\r\nTEMPERATURE=x\r\nPRESSURE=\r\n[TRAY]\r\nSHOWS=7\r\n",
         false, "0", "0", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file of the case before; removing one that does not exist is no error, so
        // the first case passes here too.
        std::filesystem::remove(Folder() / "Breezel.ini");
        if (!c.settings.empty()) {
            WriteFile(Folder() / "Breezel.ini", c.settings);
        }
        OpenDialog();
        EXPECT_EQ(Child<QCheckBox>("ProxyCheck")->isChecked(), c.useProxy);
        EXPECT_EQ(Child<QLineEdit>("ProxyAdrEdit")->text(), c.addr);
        EXPECT_EQ(Child<QLineEdit>("ProxyPortEdit")->text(), c.port);
        auto* temperature = Child<TRadioGroup>("TemperatureRadio");
        auto* pressure = Child<TRadioGroup>("PressureRadio");
        auto* windSpeed = Child<TRadioGroup>("WindSpeedRadio");
        // Every entry of the unit tables, in table order.
        EXPECT_EQ(temperature->Items(), Table(TempMeasures));
        EXPECT_EQ(pressure->Items(), Table(PressureMeasures));
        EXPECT_EQ(windSpeed->Items(), Table(WindSpeedMeasures));
        // Turns -1 into the last index of the group as built, so the cases need not know how many
        // units a table has.
        auto expected = [](int index, const TRadioGroup* group) {
            return index < 0 ? group->Count() - 1 : index;
        };
        EXPECT_EQ(temperature->ItemIndex(), expected(c.temperature, temperature));
        EXPECT_EQ(pressure->ItemIndex(), expected(c.pressure, pressure));
        EXPECT_EQ(windSpeed->ItemIndex(), expected(c.windSpeed, windSpeed));
        EXPECT_EQ(Child<QComboBox>("TrayShowsCombo")->currentIndex(), c.trayShows);
        // OpenDialog without a page must start on the General page.
        EXPECT_TRUE(Child<QWidget>("GeneralPanel")->isVisible());
        EXPECT_FALSE(Child<QWidget>("RegionPanel")->isVisible());
        // The dialog goes before the next case replaces the file, so each case is checked on a new
        // dialog that has read its own settings.
        dialog_.reset();
    }
}

// The Cancel pass has to come first. It leaves both files as they were, so the OK pass starts from
// the same state; after OK the profile holds 26063 and the check for Moscow at the start of a pass
// would fail.
TEST_F(SettingsDialogTest, OkStoresTheChoicesAndCancelOnlyKeepsWhatActedAtOnce) {
    WriteProfile("Demo", "Moscow@27612", kThreeTowns);
    WriteFile(Folder() / "Breezel.ini", "[PROFILES]\r\nDEFAULT=Demo\r\n");
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        SelectProfile("Demo");
        // Both files are read after the profile is selected and before the dialog opens, so a
        // difference later can only come from the dialog.
        const std::string settingsBefore = Settings();
        const std::string profileBefore = Profile("Demo");
        OpenDialog(TCustForm::RegionPage);
        auto* towns = Child<TTownsComboBox>("TownsCombo");
        EXPECT_EQ(towns->CurrentEntry(), "Moscow@27612");
        towns->SelectEntry("Saint Petersburg@26063");
        // Qt sends activated only when a user picks an entry, so a choice made from code has to
        // emit it for the dialog to act on it.
        emit towns->activated(towns->currentIndex());
        EXPECT_EQ(TownNum(), "26063") << "the town changes at once";
        EXPECT_EQ(TownName(), "Saint Petersburg");

        Child<QCheckBox>("ProxyCheck")->setChecked(true);
        Child<QLineEdit>("ProxyAdrEdit")->setText("127.0.0.1");
        Child<QLineEdit>("ProxyPortEdit")->setText("8888");
        Child<TRadioGroup>("TemperatureRadio")->SetItemIndex(1);
        Child<TRadioGroup>("PressureRadio")->SetItemIndex(2);
        // No button chosen: OK must store this as -1 and not turn it into 0.
        Child<TRadioGroup>("WindSpeedRadio")->SetItemIndex(-1);
        Child<QComboBox>("TrayShowsCombo")->setCurrentIndex(1);
        Child<QPushButton>(ok ? "OKButton" : "CancelButton")->click();
        EXPECT_FALSE(dialog_->isVisible());

        if (!ok) {
            // The whole text is compared, so Cancel may not even add or reorder a line. The new
            // town lives only in memory at this point.
            EXPECT_EQ(Settings(), settingsBefore);
            EXPECT_EQ(Profile("Demo"), profileBefore);
            continue;
        }
        EXPECT_EQ(ReadSetting("Proxy", "Use", SettingsFile), "1");
        EXPECT_EQ(ReadSetting("Proxy", "Addr", SettingsFile), "127.0.0.1");
        EXPECT_EQ(ReadSetting("Proxy", "Port", SettingsFile), "8888");
        EXPECT_EQ(ReadSetting("MEASURE", "TEMPERATURE", SettingsFile), "1");
        EXPECT_EQ(ReadSetting("MEASURE", "PRESSURE", SettingsFile), "2");
        EXPECT_EQ(ReadSetting("MEASURE", "WINDSPEED", SettingsFile), "-1");
        EXPECT_EQ(ReadSetting("TRAY", "SHOWS", SettingsFile), "1");
        // The test never touched this key; it shows that writing the other settings keeps the
        // selected profile.
        EXPECT_EQ(ReadSetting("PROFILES", "DEFAULT", SettingsFile), "Demo");
        EXPECT_EQ(ReadProfileValue("XML", "TownNum", ""), "26063");
        EXPECT_EQ(ReadProfileValue("XML", "TownName", ""), "Saint Petersburg");
        // Only the text from marker1 to the end is compared, because the town stored in the XML
        // section has changed and the whole files differ.
        EXPECT_EQ(Profile("Demo").substr(Profile("Demo").find("marker1")),
                  profileBefore.substr(profileBefore.find("marker1")))
            << "no towns list was downloaded, so the towns block stays";
    }
}

TEST_F(SettingsDialogTest, EnterOnTheRegionPageIsOkAndEscapeNeverCloses) {
    WriteProfile("Demo", "Moscow@27612", kThreeTowns);
    SelectProfile("Demo");
    OpenDialog();
    // Both keys go to the page list, not to a button, so the dialog itself has to decide what they
    // mean on the page shown.
    QTest::keyClick(Child<QListWidget>("CustListBox"), Qt::Key_Escape);
    QTest::keyClick(Child<QListWidget>("CustListBox"), Qt::Key_Return);
    EXPECT_TRUE(dialog_->isVisible()) << "Enter outside the Region page does nothing";
    // The test has written no settings file, so one found here would mean that OK had run.
    EXPECT_FALSE(std::filesystem::exists(Folder() / "Breezel.ini"));

    dialog_->ShowPage(TCustForm::RegionPage);
    QTest::keyClick(Child<QListWidget>("CustListBox"), Qt::Key_Escape);
    ASSERT_TRUE(dialog_->isVisible());
    // Key_Enter is the keypad's key and Key_Return the main one; the General page was tried with
    // Return, this page with Enter.
    QTest::keyClick(Child<QListWidget>("CustListBox"), Qt::Key_Enter);
    EXPECT_FALSE(dialog_->isVisible());
    // A hidden dialog alone could also have been rejected; the result tells OK from Cancel.
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(ReadSetting("PROFILES", "DEFAULT", SettingsFile), "Demo");
}

TEST_F(SettingsDialogTest, TypingOnTheRegionPageFiltersTheSortedTownsByAnyPartOfTheName) {
    WriteProfile("Demo", "Moscow@27612", kThreeTowns);
    SelectProfile("Demo");
    OpenDialog(TCustForm::RegionPage);
    auto* towns = Child<TTownsComboBox>("TownsCombo");
    // A short interval keeps the test quick. The pauses of 300 ms below must stay longer than it,
    // and keys meant to form one text must follow each other within it.
    towns->SetSearchResetInterval(200);
    EXPECT_EQ(towns->Entries(),
              QStringList({"Moscow@27612", "Novosibirsk@29634", "Saint Petersburg@26063"}));
    EXPECT_EQ(towns->maxVisibleItems(), 20);
    auto* view = qobject_cast<QListView*>(towns->view());
    ASSERT_NE(view, nullptr);
    // The filter hides rows in the view and leaves them in the model, so count() stays 3 and each
    // row has to be asked whether it is hidden.
    auto shownRows = [view, towns] {
        QStringList shown;
        for (int row = 0; row < towns->count(); ++row) {
            if (!view->isRowHidden(row)) {
                shown << towns->itemText(row);
            }
        }
        return shown;
    };
    // Screen readers hear the shown names, never the stored entries.
    EXPECT_EQ(towns->model()->index(1, 0).data(Qt::AccessibleTextRole).toString(), "Novosibirsk");
    EXPECT_EQ(towns->currentText(), "Moscow");

    // Keys typed anywhere on the page reach the towns; the text grows while typing goes on.
    auto* list = Child<QListWidget>("CustListBox");
    list->setFocus();
    // Lower case "sa" has to find "Saint Petersburg", so the search ignores case; no other town
    // holds these letters together.
    QTest::keyClicks(list, "sa");
    EXPECT_EQ(towns->CurrentEntry(), "Saint Petersburg@26063");
    EXPECT_EQ(TownNum(), "26063");
    EXPECT_TRUE(towns->view()->isVisible()) << "typing drops the list down";
    EXPECT_EQ(shownRows(), QStringList{"Saint Petersburg"});
    // The open list now takes the keys. The "x" extends the text to "sax" and, as nothing matches,
    // the choice made for "sa" stays.
    QTest::keyClicks(towns->view(), "x");
    EXPECT_EQ(towns->CurrentEntry(), "Saint Petersburg@26063") << "no town holds \"sax\"";

    // After a pause a new text starts; a part inside a name finds it too.
    RunEvents(300);
    // Had the old text been kept it would now be "saxbir" and match nothing; "bir" alone is found
    // inside "Novosibirsk".
    QTest::keyClicks(towns->view(), "bir");
    EXPECT_EQ(towns->CurrentEntry(), "Novosibirsk@29634");
    EXPECT_EQ(TownName(), "Novosibirsk");
    EXPECT_EQ(shownRows(), QStringList{"Novosibirsk"});
    RunEvents(300);
    QTest::keyClicks(towns->view(), "s");
    // All three names hold an "s", so no row is hidden, yet the choice goes to the third row and
    // not to Moscow, the first match in the list.
    EXPECT_EQ(shownRows(), QStringList({"Moscow", "Novosibirsk", "Saint Petersburg"}));
    EXPECT_EQ(towns->CurrentEntry(), "Saint Petersburg@26063")
        << "a name that starts with the text comes first";
    QTest::keyClick(towns->view(), Qt::Key_Return);
    EXPECT_TRUE(dialog_->isVisible()) << "Enter in the towns list chooses and never closes";
    EXPECT_FALSE(towns->view()->isVisible());
    EXPECT_EQ(TownNum(), "26063");
    EXPECT_EQ(shownRows().size(), 3) << "the filter ends with the list";
    // The same key now goes to the box itself, with its list closed, and so counts as OK for the
    // page.
    QTest::keyClick(towns, Qt::Key_Return);
    EXPECT_FALSE(dialog_->isVisible()) << "Enter on the closed box is OK";
    EXPECT_EQ(ReadProfileValue("XML", "TownNum", ""), "26063");
}

// The address takes whatever is typed (what is wrong with it shows beside it); the port only
// digits.
TEST_F(SettingsDialogTest, ProxyEditsTakeWhatTheirFieldsHold) {
    OpenDialog(TCustForm::NetworkPage);
    struct Case {
        const char* edit;
        const char* typed;
        const char* expected;
    };
    // Of the port's typed text "8.0x8 0" the dot, the letter and the space are dropped one by one,
    // which leaves 8080; a refused key must not stop the digits after it.
    for (const Case& c : {Case{"ProxyAdrEdit", "proxy-1.example.org", "proxy-1.example.org"},
                          Case{"ProxyPortEdit", "8.0x8 0", "8080"}}) {
        SCOPED_TRACE(c.edit);
        auto* edit = Child<QLineEdit>(c.edit);
        // The edits start with the stored text, "0" when there is none, which would otherwise mix
        // with what is typed.
        edit->clear();
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.expected);
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), QString(c.expected).chopped(1));

        edit->deselect();
        // This is tried before plain Ctrl+A, whose selection would otherwise still be there and
        // hide the difference.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_FALSE(edit->hasSelectedText()) << "Ctrl+Shift+A selects nothing";
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(edit->selectedText(), edit->text());
    }
}

TEST_F(SettingsDialogTest, SwitchingTheProfileActsAtOnceAndCancelKeepsTheNextStartsProfile) {
    WriteProfile("Demo", "Moscow@27612", kThreeTowns);
    WriteProfile("Other", "Oslo@12",
                 "[STATIONS]\r\nCOUNT=1\r\nmarker1\r\nST0=Oslo@12\r\nmarker2\r\n");
    WriteFile(Folder() / "Breezel.ini", "[PROFILES]\r\nDEFAULT=Demo\r\n");
    SelectProfile("Demo");
    OpenDialog(TCustForm::ProfilesPage);
    auto* profiles = Child<QComboBox>("ProfileCombo");
    EXPECT_EQ(profiles->currentText(), "Demo");
    EXPECT_TRUE(Child<QPushButton>("EditButton")->isEnabled());
    // 29634 is neither Demo's stored town (27612) nor Other's (12), so finding it in Demo's file
    // later proves that the switch saved the running town.
    SetTownNum("29634"); // chosen on the Region page, not yet stored
    SetTownName("Novosibirsk");

    profiles->setCurrentIndex(profiles->findText("Other"));
    emit profiles->activated(profiles->currentIndex());
    EXPECT_EQ(CurrentProfile(), "Other");
    EXPECT_EQ(TownNum(), "12");
    EXPECT_EQ(TownName(), "Oslo");
    EXPECT_EQ(Child<TTownsComboBox>("TownsCombo")->Entries(), QStringList{"Oslo@12"});
    EXPECT_EQ(Child<TTownsComboBox>("TownsCombo")->CurrentEntry(), "Oslo@12");
    const auto demo = Folder() / "profiles" / "Demo.bzp";
    // Read from Demo's file by its path, since Other is the current profile by now.
    EXPECT_EQ(IniRead(demo, kProfileFileLimit, "XML", "TownNum"), "29634")
        << "the profile left keeps its town";

    Child<QPushButton>("CancelButton")->click();
    EXPECT_EQ(CurrentProfile(), "Other") << "the running applet goes on with the new profile";
    // Cancel leaves the two apart: Other runs now, but the settings file still names Demo for the
    // next start.
    EXPECT_EQ(ReadSetting("PROFILES", "DEFAULT", SettingsFile), "Demo");
}

TEST_F(SettingsDialogTest, ListsOnlyProfilesThatCanBeCurrentAndKeepsAMissingCurrentOne) {
    WriteProfile("Good", "Oslo@12", "");
    // The colon and the backslash are allowed in file names on Linux, so such files can exist in
    // the folder and the list has to leave them out.
    WriteProfile("bad:name", "Oslo@12", "");
    WriteProfile("bad\\name", "Oslo@12", "");
    // The extension counts only in lower case, and the folder made next is left out although its
    // name ends correctly.
    WriteFile(Folder() / "profiles" / "Upper.BZP", "");
    std::filesystem::create_directories(Folder() / "profiles" / "Folder.bzp");
    WriteFile(Folder() / "Breezel.ini", "[PROFILES]\r\nDEFAULT=Gone\r\n");
    SelectProfile("Gone");
    // The file goes after the selection, so the dialog opens with a current profile that has a
    // name but no file.
    std::filesystem::remove(Folder() / "profiles" / "Gone.bzp");

    OpenDialog(TCustForm::ProfilesPage);
    auto* profiles = Child<QComboBox>("ProfileCombo");
    QStringList listed;
    for (int index = 0; index < profiles->count(); ++index) {
        listed << profiles->itemText(index);
    }
    EXPECT_EQ(listed, QStringList{"Good"});
    // Qt makes the first item added to an empty combo box current, so -1 shows that the dialog
    // cleared the choice instead of showing Good as if it were in use.
    EXPECT_EQ(profiles->currentIndex(), -1);
    EXPECT_FALSE(Child<QPushButton>("EditButton")->isEnabled());
    EXPECT_EQ(CurrentProfile(), "Gone") << "no switch to a profile without a name";

    Child<QPushButton>("OKButton")->click();
    // OK with nothing chosen in the box must store the current name, not an empty one.
    EXPECT_EQ(ReadSetting("PROFILES", "DEFAULT", SettingsFile), "Gone");
}

TEST_F(SettingsDialogTest, CreatesAMissingProfilesFolder) {
    SelectProfile("Demo");
    // Removed only after the selection, so that opening the dialog is what has to bring the folder
    // back.
    std::filesystem::remove_all(Folder() / "profiles");
    OpenDialog(TCustForm::ProfilesPage);
    EXPECT_TRUE(std::filesystem::is_directory(Folder() / "profiles"));
    EXPECT_EQ(Child<QComboBox>("ProfileCombo")->count(), 0);
    EXPECT_EQ(CurrentProfile(), "Demo");
}

TEST_F(SettingsDialogTest, AutorunWritesRecognisesAndRemovesTheAutostartEntry) {
    const QString entry = AutoStartEntryPath();
    // Stops the test before anything is written unless the entry lies in the temporary folder;
    // otherwise the clicks below would change the autostart of whoever runs the tests.
    ASSERT_TRUE(entry.startsWith(QString::fromStdString((Folder() / "config").string())));
    OpenDialog();
    auto* autorun = Child<QCheckBox>("AutoRunCheck");
    EXPECT_FALSE(autorun->isChecked());

    // The box acts at once, without OK. A click is needed because setChecked would not send the
    // clicked signal.
    autorun->click();
    ASSERT_TRUE(QFile::exists(entry));
    EXPECT_TRUE(AutoStartRunsExecutable(QCoreApplication::applicationFilePath()));
    // A new dialog has to find the state from the entry on disk, as the old box would merely
    // remember its own click.
    dialog_.reset();
    OpenDialog();
    EXPECT_TRUE(Child<QCheckBox>("AutoRunCheck")->isChecked());
    Child<QCheckBox>("AutoRunCheck")->click();
    EXPECT_FALSE(QFile::exists(entry));

    // An entry for the path in other letter case is not this executable's.
    WriteFile(entry.toStdString(),
              "[Desktop Entry]\nType=Application\nName=Breezel\nExec=" +
                  QCoreApplication::applicationFilePath().toUpper().toStdString() + "\n");
    dialog_.reset();
    OpenDialog();
    EXPECT_FALSE(Child<QCheckBox>("AutoRunCheck")->isChecked());
}

TEST_F(SettingsDialogTest, AutorunInAFolderThatCannotBeWrittenLeavesTheBoxAsItWas) {
    // A regular file where the configuration folder should be: no one can create below it.
    WriteFile(Folder() / "config", "not a folder");
    OpenDialog();
    auto* autorun = Child<QCheckBox>("AutoRunCheck");
    // The click itself checks the box first, so the dialog has to clear it again once writing the
    // entry has failed.
    autorun->click();
    EXPECT_FALSE(autorun->isChecked());
}

} // namespace

// A 1280 x 800 screen at twice the scale has 640 x 400 pixels, less its panel: every page fits,
// the Region page with its search results too, and the dialog grows with its window.
TEST_F(SettingsDialogTest, EveryPageFitsASmallScreenAtTwiceTheScaleAndTheDialogResizes) {
    WriteProfile("Demo", "Moscow@27612", kThreeTowns);
    SelectProfile("Demo");
    OpenDialog();
    // The 30 pixels are the panel's share of the height, which leaves 640 x 370 for a page.
    const QSize room(640, 400 - 30);
    auto* results = Child<QListWidget>("ResultsList");
    // Twenty results are there so that a list growing with its items would push the page past the
    // room.
    for (int n = 0; n < 20; ++n) {
        results->addItem(QStringLiteral("Berlin %1").arg(n));
    }
    // Counting upwards relies on the page constants being consecutive, with GeneralPage first and
    // ProfilesPage last; a page added after the last needs a new bound here.
    for (int page = TCustForm::GeneralPage; page <= TCustForm::ProfilesPage; ++page) {
        SCOPED_TRACE(page);
        dialog_->ShowPage(page);
        results->setVisible(page == TCustForm::RegionPage);
        // Applies the new page's layout now, so the sizes below are not those of the page before.
        dialog_->layout()->activate();
        EXPECT_LE(dialog_->width(), room.width());
        EXPECT_LE(dialog_->height(), room.height());
        // The layout's own minimum has to fit as well, or the window could not be made as small as
        // the screen needs.
        EXPECT_LE(dialog_->minimumSizeHint().height(), room.height());
    }
    // A dialog of fixed size has equal minimum and maximum sizes.
    EXPECT_NE(dialog_->minimumSize(), dialog_->maximumSize()) << "the dialog can be resized";
    dialog_->ShowPage(TCustForm::RegionPage);
    RunEvents(50);
    auto* towns = Child<TTownsComboBox>("TownsCombo");
    const int narrow = towns->width();
    dialog_->resize(dialog_->width() + 200, dialog_->height() + 100);
    RunEvents(50);
    // All 200 added pixels must reach the towns box, so nothing beside it may stretch.
    EXPECT_EQ(towns->width(), narrow + 200) << "the towns take the room";
}
