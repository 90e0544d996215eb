// The profile editor: what it loads, what OK writes, the update-times list, refused names and
// the Try download of typed, unsaved tags.
#include "ui/EditProfileUnit.h"

#include "FixtureProcess.h"
#include "ShellFixture.h"
#include "TempAppFolder.h"
#include "TextTablesScope.h"

#include "platform/ScreenFit.h"
#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "storage/TextTables.h"
#include "ui/FormCaptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimeEdit>

#include <filesystem>
#include <memory>
#include <optional>

namespace {

// Tests compare the file on disk with these bytes to prove that nothing was written, so changes
// here reach many of them. The values are picked up one by one below: pressure MEASURE 7 lies past
// the end of the unit table, STATIONS MEASURE 1 selects the middle towns list format, and the
// cloudiness entries have two parts and no icon.
constexpr char kCurrentProfile[] =
    "[UPDATES]\r\nUPDATES=07:00,13:30\r\n"
    "[QUERY]\r\nSTRING=http://example.invalid/@townnum@\r\n"
    "[XML]\r\nPARENT_TAG=fact\r\nTownNum=27612\r\nTownName=Moscow\r\n"
    "[TEMPERATURE]\r\nPARENT_TAG=temp\r\nSUBTAG1=max\r\nMEASURE=1\r\n"
    "[CLOUDNESS]\r\nPARENT_TAG=clouds\r\nCOUNT=2\r\n1=0;Clear\r\n2=1;Cloudy\r\n"
    "[PRESSURE]\r\nMEASURE=7\r\n"
    "[STATIONS]\r\nQUERY=http://example.invalid/towns\r\nMEASURE=1\r\nID_TAG=id\r\n"
    "NAME_TAG=name\r\nCOUNT=1\r\n"
    "marker1\r\nST0=Moscow@27612\r\nmarker2\r\n";

// Gives each test its own application folder with one current profile, drives the editor through
// child widgets found by object name, and checks the outcome through the storage functions or the
// raw file.
class EditProfileTest : public TempAppFolder {
protected:
    void SetUp() override {
        TempAppFolder::SetUp();
        // The second character separates hours from minutes: with ':' the stored times read 07:00,
        // with '.' they read 07.00.
        SetRegionalSettings({'.', ':'});
        WriteFile(Folder() / "profiles" / "Current.bzp", kCurrentProfile);
        SetCurrentProfile("Current");
    }
    void TearDown() override {
        // The editor goes first, while the profile, the folder and a running server still exist;
        // the base class ends the folder's use last.
        editor_.reset();
        SetCurrentProfile("");
        SetRegionalSettings({});
        server_.reset();
        TempAppFolder::TearDown();
    }

    // Shows an editor as "New..." does, or as "Edit..." does for `name`.
    TEditProfileForm& Open(std::optional<QString> name = std::nullopt) {
        // Each call replaces the previous editor, so references and child pointers taken from the
        // earlier one are dead afterwards.
        editor_ = std::make_unique<TEditProfileForm>(nullptr);
        // Naming the profile before show() is what turns the form from "New..." into "Edit...".
        if (name) {
            editor_->FixProfileName(*name);
        }
        editor_->show();
        // Without an active window no widget reports hasFocus(), which several tests check.
        QApplication::setActiveWindow(editor_.get());
        return *editor_;
    }
    // EXPECT is used because ASSERT needs a void function. A wrong name or widget type is reported
    // by name here, before the caller uses the null pointer.
    template <class Widget> Widget* Child(const char* name) const {
        auto* child = editor_->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void TypeName(const QString& name) { Child<QLineEdit>("ProfileNameEdit")->setText(name); }
    void ClickOK() { Child<QPushButton>("OKButton")->click(); }
    void ShowPage(int page) { Child<QListWidget>("CustListBox")->setCurrentRow(page); }
    void Press(const char* child, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The event is delivered straight to the named widget, whether or not it has the focus,
        // and passes by the window's shortcuts; a test of shortcuts uses QTest::keyClick instead.
        // The event can live on the stack because sendEvent returns after handling it.
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(Child<QWidget>(child), &press);
    }
    QStringList UpdateTimes() const {
        QStringList times;
        const auto* list = Child<QListWidget>("UpdatesListBox");
        for (int i = 0; i < list->count(); ++i) {
            times << list->item(i)->text();
        }
        return times;
    }
    // ReadProfileValue reads the current profile, so the wanted one is made current for the read
    // and the former one put back. The default "<missing>" tells a key that is absent from one
    // stored with an empty value.
    static std::string ValueOf(std::string_view profile, std::string_view section,
                               std::string_view key) {
        const std::string current = CurrentProfile();
        SetCurrentProfile(profile);
        std::string value = ReadProfileValue(section, key, "<missing>");
        SetCurrentProfile(current);
        return value;
    }

    std::unique_ptr<TEditProfileForm> editor_;
    // Stays empty in the plain editor tests; EditProfileTryTest starts it in its SetUp.
    std::optional<FixtureProcess> server_;
};

// "New..." starts from the short template, not from the current profile; OK writes every key.
TEST_F(EditProfileTest, NewProfileStartsFromTheTemplateAndOKCreatesItWithEveryKey) {
    Open();
    EXPECT_EQ(Child<QLineEdit>("QueryEdit")->text(),
              "https://api.example.org/weather?town=@townnum@");
    // The index is the position in this combo box; the forecast page's format list has JSON at 2.
    EXPECT_EQ(Child<QComboBox>("AnswerFormatCombo")->currentIndex(), 1); // JSON
    EXPECT_EQ(Child<QLineEdit>("TemperatureEdit")->text(), "temperature");
    EXPECT_EQ(Child<QComboBox>("PressureCombo")->currentIndex(), 3); // hPa
    EXPECT_EQ(Child<QTableWidget>("CloudnessValues")->rowCount(), 4);
    TypeName("Fresh");
    ClickOK();

    EXPECT_EQ(editor_->result(), QDialog::Accepted);
    EXPECT_EQ(CurrentProfile(), "Fresh");
    // The closed form still exists, as the fixture owns it, so its values can be compared with the
    // file. This loop ties the file to the fields; the next one ties it to the template, so a
    // field that lost its template value on loading is caught too.
    for (const EditedProfileValue& value : editor_->EditedValues()) {
        EXPECT_EQ(ValueOf("Fresh", value.section, value.key), value.value)
            << value.section << "/" << value.key;
    }
    for (const EditedProfileValue& value : NewProfileTemplate()) {
        EXPECT_EQ(ValueOf("Fresh", value.section, value.key), value.value)
            << value.section << "/" << value.key;
    }
    // The stored town and the towns block are the settings dialog's.
    EXPECT_EQ(ValueOf("Fresh", "XML", "TownNum"), "<missing>");
    // The first marker opens the towns block, so its absence shows that no block was written, not
    // even an empty one.
    EXPECT_EQ(ReadFile(Folder() / "profiles" / "Fresh.bzp").find("marker1"), std::string::npos);
    EXPECT_EQ(ReadFile(Folder() / "profiles" / "Current.bzp"), kCurrentProfile);
}

// "Edit..." shows the profile as stored; "New..." shows it when asked to copy the current one.
TEST_F(EditProfileTest, EditLoadsTheProfileAndNewCopiesItOnRequest) {
    Open();
    // Replaces the template's values by the current profile's: the four cloudiness rows become
    // two. The name is still to be typed, and OK then creates a separate profile.
    Child<QPushButton>("CopyCurrentButton")->click();
    EXPECT_EQ(Child<QLineEdit>("QueryEdit")->text(), "http://example.invalid/@townnum@");
    EXPECT_EQ(Child<QTableWidget>("CloudnessValues")->rowCount(), 2);
    TypeName("Copy");
    ClickOK();
    EXPECT_EQ(ValueOf("Copy", "TEMPERATURE", "SUBTAG1"), "max");
    EXPECT_EQ(ValueOf("Copy", "UPDATES", "UPDATES"), "07:00,13:30");

    Open("Current");
    // Copying is offered for a new profile only; in an edited one it has no place.
    EXPECT_TRUE(Child<QPushButton>("CopyCurrentButton")->isHidden());
    EXPECT_EQ(Child<QLineEdit>("QueryEdit")->text(), "http://example.invalid/@townnum@");
    EXPECT_EQ(Child<QComboBox>("TempCombo")->currentIndex(), 1);
    EXPECT_EQ(Child<QLineEdit>("TemperatureSub1Edit")->text(), "max");
    EXPECT_EQ(UpdateTimes(), QStringList({"07:00", "13:30"}));
}

// The General page edits the profile's credit line, which the About window shows.
TEST_F(EditProfileTest, CreditIsLoadedAndWritten) {
    // The section is put in front of the standard content and the file rewritten before the editor
    // opens, because the editor fills its fields from the stored profile.
    WriteFile(Folder() / "profiles" / "Current.bzp",
              std::string("[PROFILE]\r\nCREDIT=Data: MET Norway\r\n") + kCurrentProfile);
    Open("Current");
    EXPECT_EQ(Child<QLineEdit>("CreditEdit")->text(), "Data: MET Norway");
    Child<QLineEdit>("CreditEdit")->setText(QString::fromUtf8("Daten: MET Norge (CC BY 4.0)"));
    ClickOK();
    EXPECT_EQ(ValueOf("Current", "PROFILE", "CREDIT"), "Daten: MET Norge (CC BY 4.0)");
}

TEST_F(EditProfileTest, NewOverAnExistingProfileKeepsWhatTheEditorDoesNotWrite) {
    // The town and the towns block are not the editor's to write. The cloudiness entries have a
    // gap, with keys 1, 2 and 5, so that the result shows which keys OK touches.
    WriteFile(Folder() / "profiles" / "Other.bzp",
              "[XML]\r\nTownNum=1\r\nTownName=One\r\n"
              "[CLOUDNESS]\r\nCOUNT=5\r\n1=a;A\r\n2=b;B\r\n5=e;E\r\n"
              "[STATIONS]\r\nCOUNT=2\r\nmarker1\r\nST0=One@1\r\nST1=Two@2\r\nmarker2\r\n");
    Open();
    TypeName("Other");
    ClickOK();

    EXPECT_EQ(CurrentProfile(), "Other");
    EXPECT_EQ(ValueOf("Other", "XML", "TownNum"), "1");
    // The template's four rows overwrite keys 1 to 4 and set COUNT to 4. Key 5 is not removed: it
    // stays in the file beyond COUNT.
    EXPECT_EQ(ValueOf("Other", "CLOUDNESS", "COUNT"), "4");
    EXPECT_EQ(ValueOf("Other", "CLOUDNESS", "1"), "0;Clear sky;weather-clear");
    EXPECT_EQ(ValueOf("Other", "CLOUDNESS", "5"), "e;E");
    // Reads the block between the markers of the current profile, which OK has just set to Other.
    std::vector<std::string> towns;
    LoadTownsList(towns);
    EXPECT_EQ(towns, (std::vector<std::string>{"One@1", "Two@2"}));
}

TEST_F(EditProfileTest, EditWritesBackIntoAProfileWhoseNameIsLongerThanTheField) {
    // The name has 41 characters. The editor has to keep the one given to FixProfileName, not read
    // it back from a field that holds less.
    const std::string name = "A name longer than twenty-five characters";
    WriteFile(Folder() / "profiles" / (name + ".bzp"),
              "[QUERY]\r\nSTRING=http://long.invalid/\r\n");
    SetCurrentProfile(name);
    Open(QString::fromStdString(name));
    ClickOK();
    EXPECT_EQ(CurrentProfile(), name);
    // Two entries are Current.bzp and the long-named file; a shortened name would have left a
    // third.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder() / "profiles"), {}), 2);
    EXPECT_EQ(ReadProfileValue("QUERY", "STRING", ""), "http://long.invalid/");
}

TEST_F(EditProfileTest, CancelAndCloseWriteNothing) {
    Open();
    TypeName("Fresh");
    Child<QLineEdit>("QueryEdit")->setText("http://changed.invalid/");
    Child<QPushButton>("CancelButton")->click();
    // Escape is sent after Cancel has closed the editor, and the result must still be Rejected
    // afterwards.
    Press("QueryEdit", Qt::Key_Escape);
    EXPECT_EQ(editor_->result(), QDialog::Rejected);
    EXPECT_EQ(CurrentProfile(), "Current");
    EXPECT_FALSE(std::filesystem::exists(Folder() / "profiles" / "Fresh.bzp"));
    EXPECT_EQ(ReadFile(Folder() / "profiles" / "Current.bzp"), kCurrentProfile);

    // Escape alone leaves the editor open.
    Open();
    // A line edit passes Escape on to its parents, and QDialog by itself rejects on it. The editor
    // has to stop that, or one stray key would throw away what was typed.
    Press("QueryEdit", Qt::Key_Escape);
    EXPECT_TRUE(editor_->isVisible());
}

// The cloudiness table is rows, not a map: repeated codes and codes holding "=" load whole
// and are written back one for one.
TEST_F(EditProfileTest, CloudinessRowsSurviveALoadAndOKRoundTrip) {
    // In the file the fourth entry reads "4=a=b;Equals", so the key ends at the first "=" and the
    // rest is value. The code ends at the ";". The last entry has an empty code and empty words
    // and still counts as a row.
    const std::vector<std::string> entries = {"0;Clear",    "1;Cloudy",      "1;Repeated",
                                              "a=b;Equals", "=;Only equals", ";"};
    WriteProfileValue("CLOUDNESS", "COUNT", std::to_string(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Keys count from 1 and table rows from 0, so row 3 checked below is key 4, "a=b;Equals".
        WriteProfileValue("CLOUDNESS", std::to_string(i + 1), entries[i]);
    }
    Open("Current");
    const auto* table = Child<QTableWidget>("CloudnessValues");
    ASSERT_EQ(table->rowCount(), 6);
    EXPECT_EQ(table->item(3, 0)->text(), "a=b");
    EXPECT_EQ(table->item(3, 1)->text(), "Equals");
    ClickOK();

    EXPECT_EQ(ReadProfileValue("CLOUDNESS", "COUNT", ""), "6");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(ReadProfileValue("CLOUDNESS", std::to_string(i + 1), ""), entries[i]);
    }
}

// The icon column: a profile's names load beside the words with their pictures, one is chosen
// from the weather names with their pictures, a name the list lacks is kept, and an entry
// without an icon is written back in the two-part form.
TEST_F(EditProfileTest, CloudinessIconsArePickedWithTheirPicturesAndWrittenAsAThirdPart) {
    // The three forms an entry can take: with a name from the weather list, without an icon, and
    // with a name that only the profile knows.
    const std::vector<std::string> entries = {"0;Clear;weather-clear", "1;Cloudy",
                                              "2;Own;theme-own-rain"};
    WriteProfileValue("CLOUDNESS", "COUNT", std::to_string(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        WriteProfileValue("CLOUDNESS", std::to_string(i + 1), entries[i]);
    }
    Open("Current");
    // The table's page has to be showing before its cells are measured, grabbed and edited.
    ShowPage(1);
    auto* table = Child<QTableWidget>("CloudnessValues");
    ASSERT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->item(0, 1)->text(), "Clear");
    EXPECT_EQ(table->item(0, 2)->text(), "weather-clear");
    EXPECT_EQ(table->item(1, 2)->text(), "");

    // The picture stands at the start of the cell that names one, not of an empty one.
    const QImage shown = table->viewport()->grab().toImage();
    // Counts the distinct colours in a square at the cell's left edge, as wide as the row is high,
    // where the picture is drawn. A shaded picture brings more than 8; an empty cell has its plain
    // background and at most one more.
    const auto pictureColours = [&](int row) {
        const QRect cell = table->visualItemRect(table->item(row, 2));
        QSet<QRgb> colours;
        for (int x = cell.left(); x < cell.left() + cell.height(); ++x) {
            for (int y = cell.top(); y < cell.bottom(); ++y) {
                // Cell positions are in logical pixels, the grabbed image in device pixels: at a
                // scale of 2, x = 10 is read at 20.
                colours.insert(shown.pixel(x * shown.width() / table->viewport()->width(),
                                           y * shown.height() / table->viewport()->height()));
            }
        }
        return colours.size();
    };
    EXPECT_GT(pictureColours(0), 8);
    EXPECT_LE(pictureColours(1), 2);

    // Does what a user does in the icon cell: opens its combo box, finds the name and chooses it.
    // A failed ASSERT leaves the lambda only, not the test.
    const auto pick = [&](int row, const QString& name) {
        table->setCurrentCell(row, 2);
        table->editItem(table->item(row, 2));
        auto* combo = table->viewport()->findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        const int index = combo->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        // The empty entry stands for no icon and therefore has no picture to check.
        if (!name.isEmpty()) {
            EXPECT_FALSE(combo->itemIcon(index).isNull()) << name.toStdString();
        }
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends for a choice made by the user,
        // so the test emits it.
        emit combo->activated(index);
        // A closed cell editor is deleted later, by an event. Handling that event now keeps the
        // next findChild from returning the old combo box.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // One pick adds an icon to an entry without one, the other takes an icon away, so both changes
    // of form are written: two parts to three, and three to two.
    pick(1, "weather-showers");
    pick(0, "");
    // The list holds every weather name; a profile's own name is offered besides them.
    table->editItem(table->item(2, 2));
    const auto* combo = table->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    for (const char* name : {"weather-clear-night", "weather-few-clouds", "weather-fog",
                             "weather-severe-alert", "weather-storm", "theme-own-rain"}) {
        EXPECT_GE(combo->findText(QString::fromLatin1(name)), 0) << name;
    }
    EXPECT_EQ(combo->currentText(), "theme-own-rain");
    // The combo box of the third row is still open here; its entry must come out unchanged.
    ClickOK();

    EXPECT_EQ(ReadProfileValue("CLOUDNESS", "1", ""), "0;Clear");
    EXPECT_EQ(ReadProfileValue("CLOUDNESS", "2", ""), "1;Cloudy;weather-showers");
    EXPECT_EQ(ReadProfileValue("CLOUDNESS", "3", ""), "2;Own;theme-own-rain");
}

TEST_F(EditProfileTest, EmptyCloudinessTableIsStoredAsOneEmptyEntry) {
    WriteProfileValue("CLOUDNESS", "COUNT", "0");
    Open("Current");
    // No entries still show one blank row. Key 1 held "0;Clear" up to now, as only COUNT was
    // changed above, so the ";" read below proves that the blank row was written over it.
    EXPECT_EQ(Child<QTableWidget>("CloudnessValues")->rowCount(), 1);
    ClickOK();
    EXPECT_EQ(ReadProfileValue("CLOUDNESS", "COUNT", ""), "1");
    EXPECT_EQ(ReadProfileValue("CLOUDNESS", "1", ""), ";");
}

// Rows are added and removed by key (Insert, Ctrl+Delete) and by the buttons beside the table.
TEST_F(EditProfileTest, CloudinessRowsAreAddedAndRemovedByKeyAndButton) {
    Open("Current");
    ShowPage(1);
    auto* table = Child<QTableWidget>("CloudnessValues");
    // Both ways append a row below the two stored ones, and the newest becomes the current row.
    Press("CloudnessValues", Qt::Key_Insert);
    Child<QPushButton>("AddCloudnessButton")->click();
    ASSERT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->currentRow(), 3);
    // The table takes ownership of the new items. Only row 2 is filled; row 3 stays blank.
    table->setItem(2, 0, new QTableWidgetItem("9"));
    table->setItem(2, 1, new QTableWidgetItem("Storm"));
    // Removing row 0 moves the others up: Cloudy, Storm and the blank row are left. Row 2 is then
    // the blank one, and removing it leaves Cloudy and Storm, stored as keys 1 and 2.
    table->setCurrentCell(0, 0);
    Press("CloudnessValues", Qt::Key_Delete, Qt::ControlModifier);
    table->setCurrentCell(2, 0);
    Child<QPushButton>("RemoveCloudnessButton")->click();
    ClickOK();
    EXPECT_EQ(ReadProfileValue("CLOUDNESS", "COUNT", ""), "2");
    EXPECT_EQ(ReadProfileValue("CLOUDNESS", "1", ""), "1;Cloudy");
    EXPECT_EQ(ReadProfileValue("CLOUDNESS", "2", ""), "9;Storm");
}

TEST_F(EditProfileTest, MeasureCombosListWholeTablesAndAnUnknownIndexIsStoredAsNone) {
    Open("Current");
    EXPECT_EQ(Child<QComboBox>("TempCombo")->count(), static_cast<int>(TempMeasures.size()));
    EXPECT_EQ(Child<QComboBox>("WindSpeedCombo")->count(),
              static_cast<int>(WindSpeedMeasures.size()));
    const auto* pressure = Child<QComboBox>("PressureCombo");
    EXPECT_EQ(pressure->count(), static_cast<int>(PressureMeasures.size()));
    // The stored 7 is outside the table, so nothing is selected, and OK writes that state as -1
    // instead of picking some unit.
    EXPECT_EQ(pressure->currentIndex(), -1);
    // Text typed into a measure combo box is no new unit.
    auto* temperature = Child<QComboBox>("TempCombo");
    // An editable combo box adds typed text to its list on Return by default. The count must not
    // grow, and the stored measure must still be 1 although the field said K.
    temperature->lineEdit()->setText("K");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(temperature->lineEdit(), &enter);
    EXPECT_EQ(temperature->count(), static_cast<int>(TempMeasures.size()));
    ClickOK();
    EXPECT_EQ(ReadProfileValue("PRESSURE", "MEASURE", ""), "-1");
    EXPECT_EQ(ReadProfileValue("TEMPERATURE", "MEASURE", ""), "1");
    // The profile has no wind speed section; its measure falls back to the first unit, and OK
    // writes that.
    EXPECT_EQ(ReadProfileValue("WINDSPEED", "MEASURE", ""), "0");
}

// The optional quantities and the forecast's precipitation keys load into their fields and OK
// writes them back; the precipitation unit is stored in the form the forecast reads, a cleared
// tag is written empty.
TEST_F(EditProfileTest, OptionalQuantitiesAndPrecipitationKeysLoadAndSave) {
    // The new sections follow the towns block, so this also needs reading to go on after marker2.
    WriteFile(Folder() / "profiles" / "Current.bzp",
              std::string(kCurrentProfile) +
                  "[FEELS_LIKE]\r\nPARENT_TAG=main\r\nSUBTAG1=feels_like\r\nMEASURE=1\r\n"
                  "[WIND_DIRECTION]\r\nPARENT_TAG=wind\r\nSUBTAG1=deg\r\n"
                  "[GUSTS]\r\nPARENT_TAG=wind\r\nSUBTAG1=gust\r\nSUBTAG2=gust_max\r\n"
                  "MEASURE=2\r\n"
                  "[IS_DAY]\r\nPARENT_TAG=is_day\r\n"
                  "[FORECAST]\r\nPRECIP_TAG=precipitation\r\nPRECIP_MEASURE=inches\r\n"
                  "PROB_TAG=pop\r\n");
    Open("Current");
    // One row serves both directions: the field must show the value after loading, and the key
    // must hold it after OK.
    struct Field {
        const char* edit;
        const char* section;
        const char* key;
        const char* value;
    };
    const Field fields[] = {
        {"FeelsLikeEdit", "FEELS_LIKE", "PARENT_TAG", "main"},
        {"FeelsLikeSub1Edit", "FEELS_LIKE", "SUBTAG1", "feels_like"},
        {"WindDirectionEdit", "WIND_DIRECTION", "PARENT_TAG", "wind"},
        {"WindDirectionSub1Edit", "WIND_DIRECTION", "SUBTAG1", "deg"},
        {"GustsSub1Edit", "GUSTS", "SUBTAG1", "gust"},
        {"GustsSub2Edit", "GUSTS", "SUBTAG2", "gust_max"},
        {"IsDayEdit", "IS_DAY", "PARENT_TAG", "is_day"},
        {"IsDaySub1Edit", "IS_DAY", "SUBTAG1", ""},
        {"ForecastPrecipEdit", "FORECAST", "PRECIP_TAG", "precipitation"},
        {"ForecastProbEdit", "FORECAST", "PROB_TAG", "pop"},
    };
    for (const Field& field : fields) {
        EXPECT_EQ(Child<QLineEdit>(field.edit)->text(), field.value) << field.edit;
    }
    // PRECIP_MEASURE is stored as a word: "inches" selects entry 1 here and is written back as
    // "in", while entry 0 is "mm".
    const std::pair<const char*, int> units[] = {
        {"FeelsLikeCombo", 1}, {"GustsCombo", 2}, {"ForecastPrecipMeasureCombo", 1}};
    for (const auto& [combo, index] : units) {
        EXPECT_EQ(Child<QComboBox>(combo)->currentIndex(), index) << combo;
    }
    EXPECT_EQ(Child<QComboBox>("FeelsLikeCombo")->count(), static_cast<int>(TempMeasures.size()));
    EXPECT_EQ(Child<QComboBox>("GustsCombo")->count(), static_cast<int>(WindSpeedMeasures.size()));

    // One tag is emptied and one unit changed, so that the check after OK sees edits as well as
    // values passed through.
    Child<QLineEdit>("ForecastProbEdit")->clear();
    Child<QComboBox>("GustsCombo")->setCurrentIndex(3);
    ClickOK();
    for (const Field& field : fields) {
        // ValueOf gives "<missing>" for an absent key, so an expected "" means that the key was
        // written with no value. That holds for the cleared PROB_TAG and for the SUBTAG1 of
        // IS_DAY, which the profile did not have. The string_view makes the comparison one of
        // text, not of pointers.
        EXPECT_EQ(ValueOf("Current", field.section, field.key),
                  std::string_view(field.edit) == "ForecastProbEdit" ? "" : field.value)
            << field.edit;
    }
    EXPECT_EQ(ValueOf("Current", "FEELS_LIKE", "MEASURE"), "1");
    EXPECT_EQ(ValueOf("Current", "GUSTS", "MEASURE"), "3");
    EXPECT_EQ(ValueOf("Current", "FORECAST", "PRECIP_MEASURE"), "in");

    // A profile without them: empty fields, millimetres.
    WriteFile(Folder() / "profiles" / "Current.bzp", kCurrentProfile);
    Open("Current");
    EXPECT_EQ(Child<QLineEdit>("GustsEdit")->text(), "");
    EXPECT_EQ(Child<QComboBox>("ForecastPrecipMeasureCombo")->currentIndex(), 0);
    ClickOK();
    EXPECT_EQ(ValueOf("Current", "FORECAST", "PRECIP_MEASURE"), "mm");
}

TEST_F(EditProfileTest, TownTagsFollowTheTownsListFormatAcrossPages) {
    Open("Current");
    auto* format = Child<QComboBox>("FormatTownsListCombo");
    const auto* detail = Child<QWidget>("DetailPanel");
    const auto* listTag = Child<QWidget>("ListTagPanel");
    // isVisible() is true only when the parents are visible too, so the panels are checked with
    // their page showing. The stored format 1 shows the detail tags without the list tag.
    ShowPage(2);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_FALSE(listTag->isVisible());
    ShowPage(0);
    EXPECT_FALSE(Child<QWidget>("TownsQueryPanel")->isVisible());
    // Coming back to the page must show the panels by the format again, not leave them hidden from
    // the page change.
    ShowPage(2);
    EXPECT_TRUE(detail->isVisible());
    // Format 0 needs neither panel, format 2 needs both. The index itself is what OK stores as
    // MEASURE.
    format->setCurrentIndex(0);
    EXPECT_FALSE(detail->isVisible());
    format->setCurrentIndex(2);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_TRUE(listTag->isVisible());
    Child<QLineEdit>("ListTagEdit")->setText("results");
    ClickOK();
    EXPECT_EQ(ReadProfileValue("STATIONS", "MEASURE", ""), "2");
    EXPECT_EQ(ReadProfileValue("STATIONS", "LIST_TAG", ""), "results");
}

TEST_F(EditProfileTest, UpdateTimesListEditsWithItsPicker) {
    SetRegionalSettings({'.', '.'});
    // The third entry is quoted because it holds a comma, the list's separator. It must load as
    // one entry and be quoted again on writing.
    WriteProfileValue("UPDATES", "UPDATES", "07.00,13.30,\"odd, one\"");
    Open("Current");
    EXPECT_EQ(UpdateTimes(), QStringList({"07.00", "13.30", "odd, one"}));

    auto* list = Child<QListWidget>("UpdatesListBox");
    auto* picker = Child<QTimeEdit>("Picker");
    list->setCurrentRow(1);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->time(), QTime(13, 30));
    // The picker lies over the chosen row. The row's rectangle counts from the list's viewport, so
    // the offsets of the viewport and of the list are added to get the picker's coordinates.
    EXPECT_EQ(picker->y(),
              list->y() + list->viewport()->y() + list->visualItemRect(list->item(1)).y());
    // Showing an entry that is not a time leaves it as written.
    list->setCurrentRow(2);
    // The picker falls back to midnight for text it cannot read. Setting it must not count as an
    // edit, or merely selecting the row would replace the text by 00.00.
    EXPECT_EQ(picker->time(), QTime(0, 0));
    EXPECT_EQ(list->item(2)->text(), "odd, one");

    list->setCurrentRow(1);
    // A time set in the picker goes straight into the current row: 13.30 becomes 14.45.
    picker->setTime(QTime(14, 45));
    // Insert appends 00.00 as row 3, Delete takes it away and the second Insert appends it again,
    // so four entries remain, whichever row is current.
    Press("UpdatesListBox", Qt::Key_Insert);
    EXPECT_EQ(list->currentRow(), 3);
    Press("UpdatesListBox", Qt::Key_Delete);
    Press("UpdatesListBox", Qt::Key_Insert);
    EXPECT_EQ(UpdateTimes(), QStringList({"07.00", "14.45", "odd, one", "00.00"}));
    // The buttons beside the list do what Insert and Delete do.
    Child<QPushButton>("AddTimeButton")->click();
    EXPECT_EQ(list->currentRow(), 4);
    EXPECT_TRUE(picker->isVisible());
    Child<QPushButton>("RemoveTimeButton")->click();
    EXPECT_EQ(UpdateTimes(), QStringList({"07.00", "14.45", "odd, one", "00.00"}));

    // F2 moves from the list into the picker and Return moves back, so the times can be edited
    // without a mouse.
    Press("UpdatesListBox", Qt::Key_F2);
    EXPECT_TRUE(picker->hasFocus());
    Press("Picker", Qt::Key_Return);
    EXPECT_TRUE(list->hasFocus());

    // An entry scrolled partly out of the list hides the picker.
    for (int i = 0; i < 6; ++i) {
        Press("UpdatesListBox", Qt::Key_Insert);
    }
    EXPECT_TRUE(picker->isVisible());
    // Ten entries are too many for the list, and the current one is the last. Scrolling to the top
    // moves its row out of view, and the picker must not float over another entry.
    list->verticalScrollBar()->setValue(0);
    EXPECT_FALSE(picker->isVisible());

    ClickOK();
    // Three loaded entries, one of them changed, one added by the first round of keys and six by
    // the loop.
    EXPECT_EQ(ReadProfileValue("UPDATES", "UPDATES", ""),
              "07.00,14.45,\"odd, one\",00.00,00.00,00.00,00.00,00.00,00.00,00.00");
}

// A newcomer reads every field's purpose from the editor: each field, and the caption beside
// it, has a hint; the query's hint names the placeholder exactly; the tags' page is named for
// the answer, whatever its format.
TEST_F(EditProfileTest, EveryFieldAndCaptionSaysWhatItIsFor) {
    Open("Current");
    EXPECT_EQ(Child<QListWidget>("CustListBox")->item(1)->text(), "Answer");
    EXPECT_TRUE(Child<QLineEdit>("QueryEdit")->toolTip().contains("@townnum@"));
    EXPECT_TRUE(Child<QLineEdit>("TownsQueryEdit")->toolTip().contains("@query@"));
    EXPECT_TRUE(Child<QLineEdit>("ParentTagEdit")
                    ->toolTip()
                    .startsWith("Parent tag: the element (XML) or member (JSON)"));
    // Headings, messages and Try's results are no fields.
    const QStringList notFields = {
        "Label26",   "TagsLabel", "TownsQueryLabel", "ForecastTitleLabel", "ProfileNameMessage",
        "HintLabel", "OKButton",  "CancelButton",    "TryStatusLabel",     "ForecastTryLabel"};
    int fields = 0;
    // Walks the child widgets instead of a fixed list, so a field added later is checked without a
    // change here.
    for (const QWidget* widget : editor_->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        const bool field =
            qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
            qobject_cast<const QAbstractSpinBox*>(widget) ||
            qobject_cast<const QAbstractItemView*>(widget) ||
            qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget);
        // Leaves out unnamed widgets, the parts Qt builds into its own controls (named "qt_..."),
        // result labels and labels with no text.
        if (!field || name.isEmpty() || name.startsWith("qt_") || notFields.contains(name) ||
            name.endsWith("TryLabel") ||
            (qobject_cast<const QLabel*>(widget) &&
             static_cast<const QLabel*>(widget)->text().isEmpty())) {
            continue;
        }
        ++fields;
        EXPECT_FALSE(widget->toolTip().isEmpty()) << name.toStdString();
    }
    // Guards the loop itself: if the conditions above skipped nearly everything, the hints would
    // pass unchecked.
    EXPECT_GT(fields, 60);
}

// Ctrl+Page Down and Ctrl+Page Up turn the pages round, as on tabs, into the page's first field.
TEST_F(EditProfileTest, PagesTurnByKeys) {
    Open("Current");
    // The key goes to the window, not to a field. From page 0, Page Down leads to the tags' page;
    // the first Page Up returns to page 0 and the second wraps round to the last page, the
    // forecast.
    QTest::keyClick(editor_.get(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_TRUE(Child<QWidget>("TagsPanel")->isVisible());
    EXPECT_TRUE(Child<QPushButton>("TryButton")->hasFocus());
    QTest::keyClick(editor_.get(), Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(editor_.get(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_TRUE(Child<QWidget>("ForecastPanel")->isVisible());
    EXPECT_TRUE(Child<QPushButton>("ForecastTryButton")->hasFocus());
}

// The editor can be resized, and its smallest size fits a 1280 × 800 screen at a scale of 2
// (640 × 400 logical pixels, less a panel and a title bar) in every shipped language; it opens
// no larger than its screen.
TEST_F(EditProfileTest, ResizableAndSmallEnoughForA1280x800ScreenAtTwiceTheScale) {
    // Each round replaces Local.ini and opens a fresh editor, so that one language's widths do not
    // carry over into the next. The copy has to allow overwriting, since from the second round on
    // the file exists.
    for (const char* language : {"en", "de", "ru"}) {
        std::filesystem::copy_file(std::filesystem::path(BREEZEL_SOURCE_DIR) / "data" /
                                       "translations" / language / "Local.ini",
                                   Folder() / "Local.ini",
                                   std::filesystem::copy_options::overwrite_existing);
        Open("Current");
        LocalizeForm(editor_.get());
        EXPECT_LT(editor_->minimumWidth(), editor_->maximumWidth()) << language;
        EXPECT_LT(editor_->minimumHeight(), editor_->maximumHeight()) << language;
        const QSize smallest = editor_->minimumSizeHint();
        // 620 x 340 is 640 x 400 less 20 for the width and 60 for the height.
        EXPECT_LE(smallest.width(), 620) << language;
        EXPECT_LE(smallest.height(), 340) << language;
        // The frame is measured after the captions are translated, because longer words can make
        // the form grow.
        const QRect screen = editor_->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(editor_->frameGeometry())) << language;
    }
}

TEST(ScreenFit, ShrinksToTheScreenButNotBelowTheSmallestSize) {
    struct Case {
        QSize wanted, minimum, available, expected;
    };
    // The frame is taken off the screen's room first. In the second case 640 x 380 leaves 630 x
    // 350 for the content. In the third the same room is less than the smallest size, 650 x 360,
    // which then wins even though the window is larger than the screen.
    const QSize frame(10, 30);
    const Case cases[] = {
        {{700, 500}, {300, 200}, {1920, 1050}, {700, 500}},
        {{700, 500}, {300, 200}, {640, 380}, {630, 350}},
        {{700, 500}, {650, 360}, {640, 380}, {650, 360}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FittedClientSize(c.wanted, c.minimum, c.available, frame), c.expected)
            << c.available.width() << "x" << c.available.height();
    }
}

// Names that are not plain file names are refused like an empty one: nothing is written and
// the current profile stays.
TEST_F(EditProfileTest, RefusedNamesWriteNothing) {
    // Both kinds of slash are refused on any platform, as are the dot names, a control character
    // and characters some file systems do not allow.
    const QString names[] = {"",    ".",   "..",  "a/b", "a\\b", "..\\x", "a\tb",
                             "a:b", "a?b", "a*b", "<a>", "a|b",  "a\"b",  "/tmp/x"};
    const auto filesBefore =
        std::distance(std::filesystem::directory_iterator(Folder() / "profiles"), {});
    for (const QString& name : names) {
        Open();
        TypeName(name);
        ClickOK();
        EXPECT_TRUE(editor_->isVisible()) << name.toStdString();
        EXPECT_EQ(CurrentProfile(), "Current") << name.toStdString();
        EXPECT_TRUE(Child<QLineEdit>("ProfileNameEdit")->hasFocus()) << name.toStdString();
        // An empty name is refused by the focus alone; the message explains names that were typed
        // but cannot be used.
        EXPECT_EQ(Child<QLabel>("ProfileNameMessage")->isVisible(), !name.isEmpty())
            << name.toStdString();
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder() / "profiles"), {}),
              filesBefore);
    // The application folder holds just the profiles folder. A name that climbed out of it, such
    // as "..\x", would leave a second entry here.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 1);
}

// Adds a local HTTP server for the Try button to query. The base class stops it in TearDown, after
// the editor is gone.
class EditProfileTryTest : public EditProfileTest {
protected:
    void SetUp() override {
        EditProfileTest::SetUp();
        server_.emplace(FixtureProcess::HttpServer());
    }
    void Try() {
        Child<QPushButton>("TryButton")->click();
        // The button is disabled for as long as the download runs, so its return to enabled is the
        // sign that the results are in place. Checking the disabled state first makes sure that
        // the wait below is not over before it began.
        EXPECT_FALSE(Child<QPushButton>("TryButton")->isEnabled());
        ASSERT_TRUE(WaitUntil([this] { return Child<QPushButton>("TryButton")->isEnabled(); }));
    }
    QString Shown(const char* label) const { return Child<QLabel>(label)->text(); }
    // The text a tool tip shows: Qt reads a tip that looks like rich text as rich text.
    static QString ShownTip(const QString& tip) {
        // Values from the answer may hold markup. Comparing the tip as the user would see it works
        // both for plain tips and for those escaped into rich text.
        if (!Qt::mightBeRichText(tip)) {
            return tip;
        }
        QTextDocument shown;
        shown.setHtml(tip);
        return shown.toPlainText();
    }
};

// Try shows what the typed, unsaved query and tags give: each value as the service gives it
// and, where the profile's unit is not the user's, as the info window shows it.
TEST_F(EditProfileTryTest, ShowsTheValuesOfTheTypedTags) {
    // Unit 0 is °C for temperature and Torr for pressure. The query below gives °C as well, so one
    // value is shown, but gives pressure in hPa, so the converted value follows: 1013 x 0.75006 is
    // about 760.
    WriteSetting("MEASURE", "TEMPERATURE", "0", SettingsFile);
    WriteSetting("MEASURE", "PRESSURE", "0", SettingsFile);
    Open("Current");
    // Empty texts matter too: they clear the tags loaded from the profile, "fact" and "max", which
    // this answer does not use.
    const std::pair<const char*, const char*> typed[] = {
        {"QueryEdit", ""},
        {"ParentTagEdit", ""},
        {"TemperatureEdit", "temperature"},
        {"TemperatureSub1Edit", "value"},
        {"TemperatureSub2Edit", ""},
        {"CloudnessEdit", "clouds"},
        {"CloudnessSub1Edit", "value"},
        {"HumidityEdit", "humidity"},
        {"HumiditySub1Edit", "value"},
        {"WindSpeedEdit", "wind"},
        {"WindSpeedSub1Edit", "speed"},
        {"PressureEdit", "pressure"},
        {"PressureSub1Edit", "value"},
    };
    for (const auto& [edit, text] : typed) {
        Child<QLineEdit>(edit)->setText(QString::fromLatin1(text));
    }
    Child<QLineEdit>("QueryEdit")
        ->setText(QString::fromStdString(server_->BaseUrl()) + "/weather?town=@townnum@");
    Child<QComboBox>("TempCombo")->setCurrentIndex(0);
    Child<QComboBox>("PressureCombo")->setCurrentIndex(3); // hPa
    auto* table = Child<QTableWidget>("CloudnessValues");
    // Changes the second row's code from 1 to 2, the code the answer holds, so the words come from
    // the typed table and not from the stored profile. The tags in the words must appear as text.
    table->setItem(1, 0, new QTableWidgetItem("2"));
    table->setItem(1, 1, new QTableWidgetItem("<b>Some</b> clouds"));

    Try();
    EXPECT_EQ(Shown("TryStatusLabel"), "");
    EXPECT_EQ(Shown("TemperatureTryLabel"), "21.5 \u00B0C");
    EXPECT_EQ(Shown("PressureTryLabel"), "1013 hPa \u2192 760 Torr (mmHg)");
    // The code and its words, shown as they stand; the label's tip holds the whole text.
    EXPECT_EQ(Shown("CloudnessTryLabel"), "2 \u2192 <b>Some</b> clouds");
    EXPECT_EQ(ShownTip(Child<QLabel>("CloudnessTryLabel")->toolTip()),
              "2 \u2192 <b>Some</b> clouds");
    EXPECT_EQ(Shown("HumidityTryLabel"), "64 %");
    EXPECT_EQ(Shown("WindSpeedTryLabel"), "3.4 m/s");
    for (const char* label : {"TemperatureTryLabel", "CloudnessTryLabel", "HumidityTryLabel",
                              "PressureTryLabel", "WindSpeedTryLabel"}) {
        EXPECT_FALSE(Child<QLabel>(label)->isHidden()) << label;
    }
    // Try works on the fields alone; the stored profile must be byte for byte the same.
    EXPECT_EQ(ReadFile(Folder() / "profiles" / "Current.bzp"), kCurrentProfile);
}

// A tag whose value the answer does not hold (no such element, no such attribute, no tag at
// all) reads "not found", in the user's language and in a colour of its own.
TEST_F(EditProfileTryTest, TagsNotInTheAnswerReadNotFound) {
    WriteSetting("MEASURE", "TEMPERATURE", "0", SettingsFile);
    // Declared before the text is changed, so that the shared tables are put back when the test
    // ends, however it ends.
    const TextTablesScope tables;
    NotFoundText = "nicht gefunden";
    Open("Current");
    // The cases in turn: an element without the named attribute (temperature, pressure), an
    // element that is not there (sky) and an empty tag (humidity). Wind speed is found, and its
    // label supplies the ordinary colour for the comparison.
    const std::pair<const char*, const char*> typed[] = {
        {"ParentTagEdit", ""},          {"TemperatureEdit", "temperature"},
        {"TemperatureSub1Edit", "min"}, {"TemperatureSub2Edit", ""},
        {"CloudnessEdit", "sky"},       {"CloudnessSub1Edit", ""},
        {"HumidityEdit", ""},           {"HumiditySub1Edit", ""},
        {"WindSpeedEdit", "wind"},      {"WindSpeedSub1Edit", "speed"},
        {"PressureEdit", "pressure"},   {"PressureSub1Edit", "hpa"},
    };
    for (const auto& [edit, text] : typed) {
        Child<QLineEdit>(edit)->setText(QString::fromLatin1(text));
    }
    Child<QLineEdit>("QueryEdit")
        ->setText(QString::fromStdString(server_->BaseUrl()) + "/weather?town=@townnum@");
    Try();
    for (const char* label :
         {"TemperatureTryLabel", "CloudnessTryLabel", "HumidityTryLabel", "PressureTryLabel"}) {
        EXPECT_EQ(ShownTip(Child<QLabel>(label)->toolTip()), "nicht gefunden") << label;
        EXPECT_NE(Child<QLabel>(label)->palette().color(QPalette::WindowText),
                  Child<QLabel>("WindSpeedTryLabel")->palette().color(QPalette::WindowText))
            << label;
    }
    EXPECT_EQ(Shown("WindSpeedTryLabel"), "3.4 m/s");
}

// A value the answer holds as words, not a number, reads "not a number" (in the user's
// language), never a converted 0.
TEST_F(EditProfileTryTest, ValuesThatAreNoNumbersReadNotANumber) {
    WriteSetting("MEASURE", "TEMPERATURE", "0", SettingsFile);
    const TextTablesScope tables;
    NotNumberText = "keine Zahl";
    Open("Current");
    // Both tags are found, but hold words: the temperature's unit and the town's name. Wind speed
    // again shows that a proper number beside them is still read.
    const std::pair<const char*, const char*> typed[] = {
        {"ParentTagEdit", ""},           {"TemperatureEdit", "temperature"},
        {"TemperatureSub1Edit", "unit"}, {"TemperatureSub2Edit", ""},
        {"PressureEdit", "town"},        {"PressureSub1Edit", "name"},
        {"WindSpeedEdit", "wind"},       {"WindSpeedSub1Edit", "speed"},
    };
    for (const auto& [edit, text] : typed) {
        Child<QLineEdit>(edit)->setText(QString::fromLatin1(text));
    }
    Child<QLineEdit>("QueryEdit")
        ->setText(QString::fromStdString(server_->BaseUrl()) + "/weather?town=@townnum@");
    Try();
    for (const char* label : {"TemperatureTryLabel", "PressureTryLabel"}) {
        EXPECT_EQ(ShownTip(Child<QLabel>(label)->toolTip()), "keine Zahl") << label;
    }
    EXPECT_EQ(Shown("WindSpeedTryLabel"), "3.4 m/s");
}

// Try shows the optional quantities the typed tags name, each as the info window reads it, and
// nothing for one whose tag is empty.
TEST_F(EditProfileTryTest, ShowsTheOptionalQuantitiesTheTagsName) {
    WriteSetting("MEASURE", "TEMPERATURE", "0", SettingsFile);
    WriteSetting("MEASURE", "WINDSPEED", "0", SettingsFile);
    Open("Current");
    Child<QLineEdit>("QueryEdit")
        ->setText(QString::fromStdString(server_->BaseUrl()) + "/weather?town=@townnum@");
    Child<QLineEdit>("ParentTagEdit")->setText("");
    struct Case {
        const char* quantity; // the start of its edits' names
        const char* tag;
        const char* sub1;
    };
    // The fixture's answer has no such quantities; its other elements stand in for them.
    const Case cases[] = {
        {"FeelsLike", "temperature", "value"},
        {"WindDirection", "humidity", "value"},
        {"Gusts", "wind", "speed"},
        {"IsDay", "", ""},
    };
    for (const Case& c : cases) {
        // The widget names are put together from the quantity: "Gusts" gives GustsEdit and
        // GustsSub1Edit, so the editor's names have to keep this pattern.
        const std::string quantity = c.quantity;
        Child<QLineEdit>((quantity + "Edit").c_str())->setText(QString::fromLatin1(c.tag));
        Child<QLineEdit>((quantity + "Sub1Edit").c_str())->setText(QString::fromLatin1(c.sub1));
    }
    Child<QComboBox>("FeelsLikeCombo")->setCurrentIndex(0);
    // Gusts are read as km/h while the user's unit is m/s: 3.4 / 3.6 is 0.94. The same 3.4 under
    // another unit shows that the page's own combo box is used.
    Child<QComboBox>("GustsCombo")->setCurrentIndex(1); // km/h
    Try();
    EXPECT_EQ(Shown("FeelsLikeTryLabel"), "21.5 \u00B0C");
    // 64 degrees falls into the north-east sector, which reaches from 22.5 to 67.5.
    EXPECT_EQ(Shown("WindDirectionTryLabel"), "64\u00B0 \u2192 \u2197 NE");
    EXPECT_EQ(Shown("GustsTryLabel"), "3.4 km/h \u2192 0.94 m/s");
    EXPECT_TRUE(Child<QLabel>("IsDayTryLabel")->isHidden());
    EXPECT_EQ(Shown("IsDayTryLabel"), "");

    // An empty tag hides the label, but a tag that is typed and not found must say so.
    Child<QLineEdit>("IsDayEdit")->setText("sky");
    Try();
    EXPECT_EQ(Shown("IsDayTryLabel"), QString::fromStdString(NotFoundText));
}

TEST_F(EditProfileTryTest, FailingDownloadShowsTheStatus) {
    Open("Current");
    Child<QLineEdit>("QueryEdit")
        ->setText(QString::fromStdString(server_->BaseUrl()) + "/status/404");
    Try();
    // The failure is told once, in the status line; the label of each quantity stays empty.
    EXPECT_EQ(Shown("TryStatusLabel"), QString::fromStdString(ErrorMessages[2]));
    EXPECT_EQ(Shown("TemperatureTryLabel"), "");

    // A scheme the download does not serve must also end the Try, with the button enabled again
    // and a message shown.
    Child<QLineEdit>("QueryEdit")->setText("ftp://127.0.0.1/");
    Try();
    EXPECT_NE(Shown("TryStatusLabel"), "");
}

// The forecast page loads the [FORECAST] keys, tries the typed ones against its own query
// (the coming two days, in the unit typed on the page) and OK writes them.
TEST_F(EditProfileTryTest, ForecastPageLoadsTriesAndWrites) {
    // Replaces the server started by SetUp with one that serves files from the fixtures' folder.
    // Its address is read only afterwards, when the query is typed.
    server_.emplace(FixtureProcess::HttpServer({"--root", BREEZEL_FIXTURES_DIR "/ui"}));
    WriteSetting("MEASURE", "TEMPERATURE", "0", SettingsFile);
    WriteProfileValue("FORECAST", "SHAPE", "ARRAYS");
    WriteProfileValue("FORECAST", "LIST_TAG", "daily");
    WriteProfileValue("FORECAST", "DAYS", "2");
    WriteProfileValue("FORECAST", "MEASURE", "1");
    Open("Current");
    ShowPage(3);
    EXPECT_TRUE(Child<QWidget>("ForecastPanel")->isVisible());
    EXPECT_FALSE(Child<QWidget>("TagsPanel")->isVisible());
    EXPECT_EQ(Child<QComboBox>("ForecastShapeCombo")->currentIndex(), 1);
    EXPECT_EQ(Child<QLineEdit>("ForecastListEdit")->text(), "daily");
    EXPECT_EQ(Child<QSpinBox>("ForecastDaysSpin")->value(), 2);
    // This list has one entry ahead of the units, so the index is the stored measure plus one: 1
    // loads as 2, and index 1 chosen below is stored as 0.
    EXPECT_EQ(Child<QComboBox>("ForecastMeasureCombo")->currentIndex(), 2); // °F

    Child<QLineEdit>("ForecastQueryEdit")
        ->setText(QString::fromStdString(server_->BaseUrl()) + "/files/forecast-coming.json");
    Child<QComboBox>("ForecastFormatCombo")->setCurrentIndex(2); // JSON
    Child<QLineEdit>("ForecastTimeEdit")->setText("time");
    Child<QLineEdit>("ForecastHighEdit")->setText("max");
    Child<QLineEdit>("ForecastLowEdit")->setText("min");
    Child<QLineEdit>("ForecastCodeEdit")->setText("code");
    Child<QComboBox>("ForecastMeasureCombo")->setCurrentIndex(1); // °C
    auto* tryButton = Child<QPushButton>("ForecastTryButton");
    tryButton->click();
    ASSERT_TRUE(WaitUntil([&] { return tryButton->isEnabled(); }));
    // The expected day names are worked out from today's date and the system's locale, so they
    // hold on whatever day the test runs.
    const auto weekday = [](int days) {
        return QLocale::system().dayName(QDate::currentDate().addDays(days).dayOfWeek(),
                                         QLocale::ShortFormat);
    };
    // Each line gives the high before the low. The first day's words come from the profile's
    // cloudiness table; the second day has none and ends after its temperatures.
    EXPECT_EQ(Child<QLabel>("ForecastTryLabel")->text(),
              weekday(1) + QString::fromUtf8("  4\u00B0 / \u22121\u00B0  Cloudy\n") + weekday(2) +
                  QString::fromUtf8("  \u22121\u00B0 / \u22124\u00B0"));
    // The typed query must not reach the file before OK.
    EXPECT_EQ(ReadFile(Folder() / "profiles" / "Current.bzp").find("forecast-coming"),
              std::string::npos);

    ClickOK();
    EXPECT_EQ(ValueOf("Current", "FORECAST", "FORMAT"), "JSON");
    EXPECT_EQ(ValueOf("Current", "FORECAST", "TIME_TAG"), "time");
    EXPECT_EQ(ValueOf("Current", "FORECAST", "MEASURE"), "0");
    EXPECT_EQ(ValueOf("Current", "FORECAST", "DAYS"), "2");
}

// A Try still running when the editor goes ends without touching it.
TEST_F(EditProfileTryTest, ResultAfterTheEditorClosedIsIgnored) {
    Open("Current");
    Child<QLineEdit>("QueryEdit")->setText(QString::fromStdString(server_->BaseUrl()) + "/hang");
    // This query is left without an answer, so the download is still under way when the editor is
    // destroyed.
    Child<QPushButton>("TryButton")->click();
    editor_.reset();
    // Stopping the server breaks the open connection, and the events run afterwards give a late
    // result the chance to arrive. Reaching the end without a crash is the whole check.
    server_.reset();
    RunEvents(500);
    SUCCEED();
}

} // namespace
