// The towns-list download of the settings dialog against the loopback server: progress, the
// list in the dialog or in the profile, failures; and the dialog opened from the main form.
#include "SettingsDialogFixture.h"

#include "RequestLog.h"

#include "net/PartialDownload.h"

#include <array>

namespace {

// Twelve towns in the text form, sorted as the dialog shows them.
const QStringList kServedTowns = {"Alta@44",      "Bergen@56",   "Bodo@45",        "Drammen@51",
                                  "Hamar@49",     "Kirkenes@47", "Lillehammer@50", "Molde@48",
                                  "Moscow@27612", "Narvik@46",   "Oslo@12",        "Tromso@31"};

// Drives a towns download from the settings dialog through to the stored profile. A test writes a
// profile whose towns query points at the loopback server, opens the dialog through the main form,
// then waits for TownsFetchRunning to drop before it looks at the controls, the list and the
// profile text. The profile has to be written before the form is created. The dialog is reached
// through the global CustForm, which the helpers here use without a null check, so they work only
// between OpenFromForm and CloseFromForm.
class TownsDownload : public SettingsDialogTest {
protected:
    // The served profile (town Moscow@27612) with a towns query and a stored towns block.
    // `form` holds the lines of the towns-list form.
    void WriteTownsProfile(const std::string& query, const std::string& count,
                           const std::string& storedTowns,
                           const std::string& form = "MEASURE=0\r\n") {
        WriteServedProfile();
        std::string profile = Profile("Test");
        // The count and the town lines are separate arguments, so a profile can announce 12 towns
        // and hold none. The town lines must bring their own ST numbers and line ends, as they are
        // put between the markers unchanged.
        profile += "[STATIONS]\r\nQUERY=" + server_->BaseUrl() + query + "\r\n" + form +
                   "COUNT=" + count + "\r\nmarker1\r\n" + storedTowns + "marker2\r\n";
        WriteFile(Folder() / "profiles" / "Test.bzp", profile);
    }

    // The main form after its first fetch, and the settings dialog it creates, shown.
    TCustForm& OpenFromForm(int page) {
        TMainForm& form = CreateForm();
        // The weather fetch must be over before the dialog is shown, so that what the tests then
        // see on the tray icon and the status line comes from the towns download.
        EXPECT_TRUE(WaitForFetchEnd());
        form.CreateCustForm(page)->show();
        // Set after show(), which can already have started a download. The first test needs the
        // bar refreshed while the answer is still arriving, or it never sees a value partway.
        CustForm->SetTownsProgressInterval(20);
        return *CustForm;
    }

    void CloseFromForm() {
        // Deleting a null pointer does nothing, so TearDown can call this again after a test has
        // closed the dialog itself.
        delete CustForm;
        CustForm = nullptr;
    }

    void TearDown() override {
        // A test that stopped at a failed ASSERT may leave its download running. It is waited out
        // before the dialog and then the base fixture's state are taken down.
        WaitUntil([] { return !TownsFetchRunning; });
        CloseFromForm();
        SettingsDialogTest::TearDown();
    }

    QStringList Towns() const {
        // Entries have the form name@id, in the order the dialog shows them, which need not be the
        // order of the ST lines in the profile.
        return CustForm->findChild<TTownsComboBox*>("TownsCombo")->Entries();
    }
    template <class Widget> Widget* Part(const char* name) const {
        // Finds a control by its object name and type. findChild gives null when either does not
        // match, and the tests use the result directly, so renaming a control in the dialog means
        // renaming it here.
        return CustForm->findChild<Widget*>(QString::fromLatin1(name));
    }
};

TEST_F(TownsDownload, RegionPageWithoutTownsDownloadsThemWithProgressAndOkStoresThem) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // COUNT=12 without any ST line: the empty list makes the page start a download when shown,
        // and the stored count gives the bar its maximum of 12 before a town has arrived.
        WriteTownsProfile("/files/towns.txt?piece=16&delay=100", "12", "");
        TCustForm& dialog = OpenFromForm(TCustForm::RegionPage);
        EXPECT_TRUE(TownsFetchRunning) << "showing the empty Region page starts a download";
        EXPECT_FALSE(Part<QPushButton>("RefreshButton")->isEnabled());
        EXPECT_FALSE(Part<QComboBox>("TownsCombo")->isEnabled());
        EXPECT_TRUE(form_->Exit1->isEnabled()) << "Exit abandons the download";
        EXPECT_TRUE(form_->TrayIcon->CycleIcons());

        auto* progress = Part<QProgressBar>("TownsProgress");
        EXPECT_TRUE(progress->isVisible());
        int partway = 0;
        // The wait doubles as a sampler: each poll reads the bar and keeps a value strictly
        // between 0 and 12. This must happen during the download, because afterwards the bar is
        // hidden and its start and end values would prove no progress.
        ASSERT_TRUE(WaitUntil([&] {
            const int value = progress->value();
            if (value > 0 && value < 12) {
                partway = value;
            }
            return !TownsFetchRunning;
        }));
        EXPECT_GT(partway, 0) << "the bar counts the towns as they arrive";
        EXPECT_EQ(progress->maximum(), 12);
        EXPECT_FALSE(progress->isVisible());
        EXPECT_EQ(Towns(), kServedTowns);
        // The profile's own town is selected in the new list, although the list was empty when the
        // dialog opened.
        EXPECT_EQ(Part<TTownsComboBox>("TownsCombo")->CurrentEntry(), "Moscow@27612");
        EXPECT_TRUE(Part<QComboBox>("TownsCombo")->isEnabled());
        EXPECT_TRUE(Part<QPushButton>("RefreshButton")->isEnabled());
        EXPECT_TRUE(dialog.TownsListDownloaded());
        EXPECT_FALSE(form_->TrayIcon->CycleIcons());
        EXPECT_FALSE(StatusShown());

        // Taken after the download and before the click, so the Cancel pass can show that the
        // button writes nothing to the profile.
        const std::string before = Profile("Test");
        Part<QPushButton>(ok ? "OKButton" : "CancelButton")->click();
        std::vector<std::string> stored;
        LoadTownsList(stored);
        if (ok) {
            // The list is read back from the profile: 12 towns, with Alta@44 first and Tromso@31
            // last, so the sorted order is stored too.
            EXPECT_EQ(stored.size(), 12u);
            EXPECT_EQ(QString::fromStdString(stored.front()), kServedTowns.front());
            EXPECT_EQ(QString::fromStdString(stored.back()), kServedTowns.back());
        } else {
            EXPECT_EQ(Profile("Test"), before);
        }
        // The dialog goes before the form, and both go before the next pass, which writes the
        // profile afresh and creates a new form on it.
        CloseFromForm();
        form_.reset();
    }
}

TEST_F(TownsDownload, FailureKeepsTheListAndGivesTheControlsBack) {
    WriteTownsProfile("/files/no-such-list.txt", "2", "ST0=Oslo@12\r\nST1=Moscow@27612\r\n");
    TCustForm& dialog = OpenFromForm(TCustForm::RegionPage);
    EXPECT_FALSE(TownsFetchRunning) << "the stored towns are shown without a download";
    Part<QPushButton>("RefreshButton")->click();
    EXPECT_TRUE(TownsFetchRunning);
    ASSERT_TRUE(WaitUntil([] { return !TownsFetchRunning; }));
    // The profile holds Oslo before Moscow; the dialog shows them sorted, so the expected order
    // here is the reverse of the ST lines.
    EXPECT_EQ(Towns(), QStringList({"Moscow@27612", "Oslo@12"}));
    EXPECT_EQ(Part<TTownsComboBox>("TownsCombo")->CurrentEntry(), "Moscow@27612");
    EXPECT_TRUE(Part<QPushButton>("RefreshButton")->isEnabled());
    EXPECT_TRUE(Part<QComboBox>("TownsCombo")->isEnabled());
    EXPECT_FALSE(Part<QProgressBar>("TownsProgress")->isVisible());
    EXPECT_FALSE(dialog.TownsListDownloaded());
    // The server's 404, over the last reading of the weather.
    EXPECT_EQ(LabelText("ErrorPanel"),
              Sentence(2) + " " + QString::fromStdString(StatusLine.checkProfile));
    EXPECT_TRUE(form_->TrayIcon->TextStale());
}

// A geocoding service's answer for an unknown name lists no town: the stored towns, their count
// and the selected town stay, whichever button closes the dialog.
TEST_F(TownsDownload, AListWithoutTownsChangesNothing) {
    // OK is the harder pass: it stores a downloaded list, so an answer without towns must not
    // count as one, or the two stored towns would be replaced by nothing.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        WriteTownsProfile("/files/geocoding-none.json", "2", "ST0=Oslo@12\r\nST1=Moscow@27612\r\n",
                          "MEASURE=2\r\nLIST_TAG=results\r\nNAME_TAG=name\r\nID_TAG=id\r\n");
        TCustForm& dialog = OpenFromForm(TCustForm::RegionPage);
        // Checked before the refresh as well, so that the label seen later is known to come from
        // this answer.
        EXPECT_FALSE(Part<QLabel>("NoTownLabel")->isVisible());
        Part<QPushButton>("RefreshButton")->click();
        ASSERT_TRUE(WaitUntil([] { return !TownsFetchRunning; }));
        EXPECT_EQ(Towns(), QStringList({"Moscow@27612", "Oslo@12"}));
        EXPECT_EQ(Part<TTownsComboBox>("TownsCombo")->CurrentEntry(), "Moscow@27612");
        EXPECT_TRUE(Part<QLabel>("NoTownLabel")->isVisible()) << "the Region page says why";
        EXPECT_FALSE(Part<QLabel>("TownsStatusLabel")->isVisible());
        EXPECT_FALSE(dialog.TownsListDownloaded());
        EXPECT_TRUE(LabelText("ErrorPanel").startsWith(Sentence(13)));

        Part<QPushButton>(ok ? "OKButton" : "CancelButton")->click();
        const std::string profile = Profile("Test");
        // One search string covers the count, the markers and the lines between them. Oslo still
        // comes first here, so even writing the same two towns back in sorted order would fail.
        EXPECT_NE(profile.find("COUNT=2\r\nmarker1\r\nST0=Oslo@12\r\nST1=Moscow@27612\r\nmarker2"),
                  std::string::npos);
        EXPECT_NE(profile.find("TownNum=27612"), std::string::npos);
        CloseFromForm();
        form_.reset();
    }
}

// A download belongs to the profile it started for, whichever profile is current at its end;
// it is dropped when that profile has gone.
TEST_F(TownsDownload, AListIsStoredOnlyInTheProfileItWasFetchedFor) {
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "profile deleted meanwhile" : "profile switched meanwhile");
        // The slow answer leaves time to switch the profile, or delete its file, while the
        // download is still running.
        WriteTownsProfile("/files/towns.txt?piece=40&delay=150", "1", "ST0=Oslo@12\r\n");
        // Differs from the first profile in its form and its single town. The whole text is
        // compared at the end, so nothing of the download may reach this file.
        const std::string other = "[STATIONS]\r\nMEASURE=1\r\nNAME_TAG=n\r\nID_TAG=i\r\n"
                                  "COUNT=1\r\nmarker1\r\nST0=Alpha@1\r\nmarker2\r\n";
        WriteFile(Folder() / "profiles" / "Other.bzp", other);
        OpenFromForm(TCustForm::RegionPage);
        Part<QPushButton>("RefreshButton")->click();
        auto* profiles = Part<QComboBox>("ProfileCombo");
        profiles->setCurrentIndex(profiles->findText("Other"));
        // Qt does not emit activated when the index is set from code, so the test emits it to
        // stand for the user's choice.
        emit profiles->activated(profiles->currentIndex());
        ASSERT_EQ(CurrentProfile(), "Other");
        if (gone) {
            // The file is removed while its list is on the way. Storing the list must not create
            // it again, which is checked below.
            std::filesystem::remove(Folder() / "profiles" / "Test.bzp");
        }
        ASSERT_TRUE(WaitUntil([] { return !TownsFetchRunning; }));
        EXPECT_EQ(Towns(), QStringList({"Alpha@1"}));
        EXPECT_TRUE(Part<QPushButton>("RefreshButton")->isEnabled());
        EXPECT_TRUE(Part<QComboBox>("TownsCombo")->isEnabled());
        EXPECT_EQ(Profile("Other"), other);
        if (gone) {
            EXPECT_FALSE(std::filesystem::exists(Folder() / "profiles" / "Test.bzp"));
        } else {
            const std::string test = Profile("Test");
            // The count grows from 1 to 12 in the profile that is no longer current. Numbering
            // starts at 0, so the last town in sorted order is ST11.
            EXPECT_NE(test.find("COUNT=12\r\n"), std::string::npos);
            EXPECT_NE(test.find("ST11=Tromso@31\r\nmarker2"), std::string::npos);
        }
        Part<QPushButton>("CancelButton")->click();
        CloseFromForm();
        form_.reset();
    }
}

// A towns query with "@query@" offers a search on the Region page instead of Refresh: the towns
// found join the list and are listed under the field to pick from, the first one the town at
// once; no result, or a failed search, says so beside the field and changes nothing.
TEST_F(TownsDownload, RegionPageSearchListsTheTownsFoundToPickFrom) {
    // The expected entries follow the templates in the profile below: the name, then "@", then
    // both coordinates with four decimals as the id. The second town's name has no admin1 part and
    // leaves no empty place between commas.
    const QString novosibirsk = "Novosibirsk, Novosibirsk Oblast, RU@lat=55.0415&lon=82.9346";
    const QString novosibirskiy = "Novosibirskiy, RU@lat=51.9508&lon=83.1001";
    struct Case {
        const char* name;
        std::string file;
        QStringList towns;
        // Null marks the case that finds towns; otherwise it is the object name of the one label
        // that must appear.
        const char* message;
    };
    const QStringList stored = {"Moscow@27612", "Oslo@12"};
    // In the first case the two towns found are merged with the two stored ones and sorted, so
    // they stand between Moscow and Oslo.
    for (const Case& c : {Case{"found",
                               "geocoding-novosibirsk.json",
                               {"Moscow@27612", novosibirsk, novosibirskiy, "Oslo@12"},
                               nullptr},
                          Case{"no result", "geocoding-none.json", stored, "NoTownLabel"},
                          Case{"failed", "no-such-answer.json", stored, "TownsStatusLabel"}}) {
        SCOPED_TRACE(c.name);
        // The "@query@" placeholder is what turns the Region page into a search page. The delayed
        // answer keeps the search running while the checks after Enter look at its label and Stop
        // button.
        WriteTownsProfile("/files/" + c.file + "?name=@query@&count=20&piece=64&delay=300", "2",
                          "ST0=Oslo@12\r\nST1=Moscow@27612\r\n",
                          "MEASURE=2\r\nLIST_TAG=results\r\nNAME_TAG={name}, {admin1}, "
                          "{country_code}\r\nID_TAG=lat={latitude:4}&lon={longitude:4}\r\n");
        TCustForm& dialog = OpenFromForm(TCustForm::RegionPage);
        auto* edit = Part<QLineEdit>("TownSearchEdit");
        auto* results = Part<QListWidget>("ResultsList");
        ASSERT_TRUE(edit->isVisible());
        EXPECT_EQ(dialog.focusWidget(), edit)
            << "the Region page of a searching profile starts in the field";
        EXPECT_TRUE(Part<QLabel>("FindTownLabel")->isVisible());
        EXPECT_FALSE(Part<QPushButton>("RefreshButton")->isVisible())
            << "a searching profile has no list to refresh";
        EXPECT_FALSE(Part<QPushButton>("SearchButton")->isEnabled());
        edit->setFocus();
        QTest::keyClicks(edit, "Novosib");
        EXPECT_EQ(edit->text(), "Novosib") << "typing stays in the field";
        EXPECT_TRUE(Part<QPushButton>("SearchButton")->isEnabled());
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << "Enter in the field searches instead of closing";
        EXPECT_TRUE(Part<QLabel>("SearchingLabel")->isVisible());
        EXPECT_TRUE(Part<QPushButton>("StopSearchButton")->isVisible());
        EXPECT_FALSE(Part<QPushButton>("SearchButton")->isVisible());
        ASSERT_TRUE(WaitUntil([] { return !TownsFetchRunning; }));
        EXPECT_FALSE(Part<QLabel>("SearchingLabel")->isVisible());
        EXPECT_FALSE(Part<QPushButton>("StopSearchButton")->isVisible());

        EXPECT_EQ(Towns(), c.towns);
        const bool found = c.message == nullptr;
        EXPECT_EQ(Part<TTownsComboBox>("TownsCombo")->CurrentEntry(),
                  found ? novosibirsk : "Moscow@27612");
        EXPECT_EQ(TownNum(), found ? "lat=55.0415&lon=82.9346" : "27612")
            << "the first town found acts at once";
        EXPECT_EQ(TownName(), found ? "Novosibirsk, Novosibirsk Oblast, RU" : "Moscow");
        EXPECT_EQ(dialog.TownsListDownloaded(), found);
        for (const char* label : {"NoTownLabel", "TownsStatusLabel"}) {
            // The test of found must come first: a string_view must not be made from the null
            // message of the case that finds towns.
            const bool expected = !found && std::string_view(c.message) == label;
            EXPECT_EQ(Part<QLabel>(label)->isVisible(), expected) << label;
        }
        EXPECT_TRUE(Part<QComboBox>("TownsCombo")->isEnabled());
        EXPECT_TRUE(Part<QPushButton>("SearchButton")->isEnabled());
        EXPECT_EQ(results->isVisible(), found);
        if (found) {
            // Two rows, not four: this list shows just the towns found, while the combo box holds
            // the merged list. It is an ASSERT because the lines below use both rows.
            ASSERT_EQ(results->count(), 2);
            EXPECT_EQ(results->item(0)->text(), "Novosibirsk, Novosibirsk Oblast, RU");
            EXPECT_EQ(results->item(1)->text(), "Novosibirskiy, RU");
            EXPECT_EQ(results->currentRow(), 0);
            // A click picks the second, Enter and a double click pick as well; none closes.
            QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                              results->visualItemRect(results->item(1)).center());
            EXPECT_EQ(TownNum(), "lat=51.9508&lon=83.1001");
            EXPECT_EQ(Part<TTownsComboBox>("TownsCombo")->CurrentEntry(), novosibirskiy);
            // The click left the second row current. Up goes back to the first and Return picks
            // it, so the town changes back; the double click then picks the second again, which is
            // the town that OK stores below.
            results->setFocus();
            QTest::keyClick(results, Qt::Key_Up);
            QTest::keyClick(results, Qt::Key_Return);
            EXPECT_EQ(TownNum(), "lat=55.0415&lon=82.9346");
            const QPoint second = results->visualItemRect(results->item(1)).center();
            QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, second);
            EXPECT_EQ(TownName(), "Novosibirskiy, RU");
            EXPECT_TRUE(dialog.isVisible());
        }

        Part<QPushButton>("OKButton")->click();
        std::vector<std::string> kept;
        LoadTownsList(kept);
        // OK keeps the merged list of 4 towns after a successful search, and the 2 stored ones
        // otherwise.
        EXPECT_EQ(kept.size(), static_cast<std::size_t>(c.towns.size()));
        if (found) {
            EXPECT_EQ(ReadProfileValue("XML", "TownName", ""), "Novosibirskiy, RU");
        }
        CloseFromForm();
        form_.reset();
    }
}

// Stop: the field is free again at once, and the towns of the stopped search, when they come,
// change nothing.
TEST_F(TownsDownload, AStoppedSearchChangesNothing) {
    WriteTownsProfile("/files/geocoding-novosibirsk.json?name=@query@&piece=64&delay=300", "2",
                      "ST0=Oslo@12\r\nST1=Moscow@27612\r\n",
                      "MEASURE=2\r\nLIST_TAG=results\r\nNAME_TAG={name}\r\nID_TAG={id}\r\n");
    TCustForm& dialog = OpenFromForm(TCustForm::RegionPage);
    auto* edit = Part<QLineEdit>("TownSearchEdit");
    edit->setText("Novosib");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(Part<QPushButton>("StopSearchButton")->isVisible());
    Part<QPushButton>("StopSearchButton")->click();
    EXPECT_FALSE(Part<QLabel>("SearchingLabel")->isVisible());
    EXPECT_TRUE(Part<QPushButton>("SearchButton")->isVisible());
    EXPECT_TRUE(Part<QComboBox>("TownsCombo")->isEnabled());
    // Stop gives the controls back while the download may still be running. Its end has to be
    // waited for, or the checks below would pass before the late towns could do any harm.
    ASSERT_TRUE(WaitUntil([] { return !TownsFetchRunning; }));
    EXPECT_EQ(Towns(), QStringList({"Moscow@27612", "Oslo@12"}));
    EXPECT_EQ(TownNum(), "27612");
    EXPECT_FALSE(Part<QListWidget>("ResultsList")->isVisible());
    EXPECT_FALSE(dialog.TownsListDownloaded());
}

// Cancel after a search drops the town found: the town current before stays, so the next
// fetch asks for it, and the stored list is left as it was.
TEST_F(TownsDownload, CancelAfterASearchKeepsTheTownThatWasCurrent) {
    WriteTownsProfile("/files/geocoding-novosibirsk.json?name=@query@&count=20", "2",
                      "ST0=Oslo@12\r\nST1=Moscow@27612\r\n",
                      "MEASURE=2\r\nLIST_TAG=results\r\nNAME_TAG={name}, {admin1}, "
                      "{country_code}\r\nID_TAG=lat={latitude:4}&lon={longitude:4}\r\n");
    // Read before the dialog is opened, so the comparison at the end covers the opening, the
    // search and the Cancel together.
    const std::string before = Profile("Test");
    OpenFromForm(TCustForm::RegionPage);
    Part<QLineEdit>("TownSearchEdit")->setText("Novosib");
    Part<QPushButton>("SearchButton")->click();
    ASSERT_TRUE(WaitUntil([] { return !TownsFetchRunning; }));
    // Makes sure that the search did change the current town; without this, a search that had no
    // effect would pass the checks after Cancel.
    ASSERT_EQ(TownNum(), "lat=55.0415&lon=82.9346");

    Part<QPushButton>("CancelButton")->click();
    EXPECT_EQ(TownNum(), "27612");
    EXPECT_EQ(TownName(), "Moscow");
    EXPECT_EQ(Profile("Test"), before);
}

// A search's answer is kept like the weather's: the same search again asks the service with its
// validator, and the 304 lists the kept towns as if they had arrived again.
TEST_F(TownsDownload, ARepeatedSearchRevalidatesAndA304ListsTheKeptTowns) {
    // The etag parameter is "t1" with its quotes percent-encoded as %22; the same quoted text is
    // expected in the If-None-Match header of the second search.
    WriteTownsProfile("/served?file=geocoding-novosibirsk.json&etag=%22t1%22&name=@query@", "2",
                      "ST0=Oslo@12\r\nST1=Moscow@27612\r\n",
                      "MEASURE=2\r\nLIST_TAG=results\r\nNAME_TAG={name}\r\nID_TAG={id}\r\n");
    OpenFromForm(TCustForm::RegionPage);
    auto* results = Part<QListWidget>("ResultsList");
    std::array<QStringList, 2> found;
    // Both searches run in one dialog. The second must again give two rows, so the results have to
    // be replaced and not added to the earlier ones.
    for (QStringList& towns : found) {
        Part<QLineEdit>("TownSearchEdit")->setText("Novosib");
        Part<QPushButton>("SearchButton")->click();
        ASSERT_TRUE(WaitUntil([] { return !TownsFetchRunning; }));
        for (int row = 0; row < results->count(); ++row) {
            towns << results->item(row)->text();
        }
    }
    EXPECT_EQ(found[0], QStringList({"Novosibirsk", "Novosibirskiy"}));
    EXPECT_EQ(found[1], found[0]);
    const std::string requests = RequestLog(server_->BaseUrl());
    // Finds the last such request, which is the second search. Looking for the header from there
    // on keeps earlier requests in the log from satisfying the check.
    const std::size_t second = requests.rfind("GET /served?");
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(requests.find("If-None-Match: \"t1\"", second), std::string::npos) << requests;
}

TEST_F(TownsDownload, WithTheDialogClosedTheThreadStoresASuccessfulListItself) {
    struct Case {
        const char* name;
        std::string query;
        bool stored;
    };
    for (const Case& c : {Case{"success", "/files/towns.txt?piece=40&delay=150", true},
                          Case{"failure", "/status/500", false}}) {
        SCOPED_TRACE(c.name);
        WriteTownsProfile(c.query, "1", "ST0=Oslo@12\r\n");
        OpenFromForm(TCustForm::RegionPage);
        // The dialog starts the download and is deleted while it runs, so no dialog is left to
        // take the list when it ends.
        Part<QPushButton>("RefreshButton")->click();
        Part<QPushButton>("CancelButton")->click();
        CloseFromForm();
        ASSERT_TRUE(WaitUntil([] { return !TownsFetchRunning; }));
        std::vector<std::string> stored;
        LoadTownsList(stored);
        // Success turns the 1 stored town into 12, and a failure leaves it. The COUNT value is
        // checked too, since it must agree with the lines.
        EXPECT_EQ(stored.size(), c.stored ? 12u : 1u);
        EXPECT_EQ(ReadProfileValue("STATIONS", "COUNT", ""), c.stored ? "12" : "1");
        EXPECT_EQ(StatusShown(), !c.stored);
        form_.reset();
    }
}

TEST_F(TownsDownload, ATickDuringWhichTheDownloadEndsTouchesNothingMore) {
    // COUNT=5 with no towns, against the three put into the partial download below: the bar has
    // room to move, so any value but 0 at the end means that the tick wrote to it too late.
    WriteFile(Folder() / "profiles" / "Test.bzp", "[STATIONS]\r\nCOUNT=5\r\n");
    SelectProfile("Test");
    OpenDialog(TCustForm::RegionPage);
    dialog_->RefreshButtonClick(); // no main form: no thread, only the progress display
    auto* progress = Child<QProgressBar>("TownsProgress");
    ASSERT_TRUE(progress->isVisible());
    AppendPartialDownload(R"("A@1" "B@2" "C@3")");

    // The download's end arrives among the events that the tick lets run.
    QTimer::singleShot(0, dialog_.get(), [this] { dialog_->TownsFetchFinished(); });
    // The tick lets events run inside itself, so the zero timer fires in the middle of this call.
    // Once TownsFetchFinished has hidden and reset the bar, the rest of the tick must leave it
    // alone.
    dialog_->UpdateTownsProgress();
    EXPECT_EQ(progress->value(), 0);
    EXPECT_FALSE(progress->isVisible());

    // And the dialog may be gone when the events have run.
    dialog_->RefreshButtonClick();
    // This timer has no context object, unlike the one above, as it destroys the dialog itself.
    // That happens inside the dialog's own member function, which must not touch a member after
    // its events have run.
    QTimer::singleShot(0, [this] { dialog_.reset(); });
    dialog_->UpdateTownsProgress();
    EXPECT_EQ(dialog_, nullptr);
    // The partial download is kept outside the dialog and outlives it, so it is emptied here for
    // the tests that follow.
    ClearPartialDownload();
}

TEST_F(TownsDownload, OpenSettingsBringsTheOpenDialogForwardAndAFetchFollowsTheClose) {
    WriteTownsProfile("/files/towns.txt", "0", "ST0=Oslo@12\r\n");
    TMainForm& form = CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    int fetches = 0;
    // Connected after the first fetch has ended, so that one is not counted and the expected total
    // is exactly 1.
    QObject::connect(&form, &TMainForm::WeatherFetchStarted, [&] { ++fetches; });

    TCustForm* seen = nullptr;
    // OpenSettings returns only once the dialog is closed. The checks are therefore queued
    // beforehand and run from its event loop, and the Cancel click at their end is what lets the
    // call below return.
    QTimer::singleShot(0, [&] {
        seen = CustForm;
        ASSERT_NE(CustForm, nullptr);
        EXPECT_TRUE(CustForm->isVisible());
        EXPECT_TRUE(CustForm->findChild<QWidget*>("ProfilePanel")->isVisible());
        // The second request must reuse the dialog: the pointer stays the same and the page
        // changes from the profiles to the general one.
        form.Settings1->trigger(); // a second request while it is open
        EXPECT_EQ(CustForm, seen);
        EXPECT_TRUE(CustForm->findChild<QWidget*>("GeneralPanel")->isVisible());
        EXPECT_FALSE(CustForm->findChild<QWidget*>("ProfilePanel")->isVisible());
        EXPECT_EQ(fetches, 0);
        CustForm->findChild<QPushButton*>("CancelButton")->click();
    });
    form.OpenSettings(TCustForm::ProfilesPage);
    // Shows that the queued checks ran at all. The dialog it points to is gone by now, so the
    // pointer may be compared but not used.
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(CustForm, nullptr);
    EXPECT_EQ(fetches, 1) << "closing the dialog, even by Cancel, starts a fetch";
}

} // namespace
