// Dialog captions from Local.ini and the SaveCaptions command that writes them.
#include "FileSizeLimit.h"
#include "ShellFixture.h"
#include "TempAppFolder.h"
#include "TextTablesScope.h"

#include "skin/AboutUnit.h"
#include "storage/Global.h"
#include "storage/TextTables.h"
#include "ui/CustUnit.h"
#include "ui/EditProfileUnit.h"
#include "ui/FormCaptions.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

// Readable failure messages.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Every text LocalizeForm could touch, by component name (list items as name + index, hints
// as name + "Hint").
std::map<std::string, QString> VisibleTexts(const QWidget* form) {
    // Keyed by name, so two forms built alike compare equal whatever order their children come in.
    // The form's own title and hint are left out, since only its children are walked, and
    // components without a name share the empty key, where the last one wins.
    std::map<std::string, QString> texts;
    for (const QObject* component : form->findChildren<QObject*>()) {
        const std::string name = component->objectName().toStdString();
        // Kept apart from the chain below, so a component can give both a caption and a hint. An
        // empty hint makes no entry; a hint that appears on one form only therefore shows up as an
        // extra key.
        if (const auto* widget = qobject_cast<const QWidget*>(component);
            widget && !widget->toolTip().isEmpty()) {
            texts[name + "Hint"] = widget->toolTip();
        }
        // The casts here accept derived classes too, which is wider than the exact kinds that get
        // localized: a caption changed on a derived button by mistake would still be seen.
        if (const auto* button = qobject_cast<const QAbstractButton*>(component)) {
            texts[name] = button->text();
        } else if (const auto* label = qobject_cast<const QLabel*>(component)) {
            texts[name] = label->text();
        } else if (const auto* item = qobject_cast<const QAction*>(component)) {
            texts[name] = item->text();
        } else if (const auto* listBox = qobject_cast<const QListWidget*>(component)) {
            // The index is appended directly, as in the keys of Local.ini: a list "PageList" with
            // two items gives "PageList0" and "PageList1".
            for (int n = 0; n < listBox->count(); ++n) {
                texts[name + std::to_string(n)] = listBox->item(n)->text();
            }
        }
    }
    return texts;
}

// Q_OBJECT gives this class a meta-object and class name of its own. Without it the button would
// report itself as a plain QPushButton, and no test by exact kind could tell the two apart. Being
// declared in a .cpp file, it also needs the .moc include at the end.
class DerivedButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
};

// A small form with one component of each kind, and some that must not be touched.
struct SampleForm {
    // Must stay the first member: the initializers below take its address as parent, and as their
    // parent it deletes all of them.
    QDialog form;
    QPushButton* button = new QPushButton(QStringLiteral("OK"), &form);
    DerivedButton* derived = new DerivedButton(QStringLiteral("Derived"), &form);
    QCheckBox* check = new QCheckBox(QStringLiteral("Check"), &form);
    QLabel* label = new QLabel(QStringLiteral("Label"), &form);
    QLabel* credits = new QLabel(QStringLiteral("Credits"), &form);
    QLineEdit* edit = new QLineEdit(QStringLiteral("Edit"), &form);
    QListWidget* list = new QListWidget(&form);
    // Belongs to no menu; it is found only because it is a child object of the form.
    QAction* item = new QAction(QStringLiteral("Item"), &form);

    // The object names double as keys, and the form's own name is the section, so these strings
    // must match the Local.ini lines in the tests.
    SampleForm() {
        form.setObjectName(QStringLiteral("SampleForm"));
        button->setObjectName(QStringLiteral("OKButton"));
        derived->setObjectName(QStringLiteral("DerivedButton"));
        check->setObjectName(QStringLiteral("CheckBox"));
        label->setObjectName(QStringLiteral("PlainLabel"));
        credits->setObjectName(QStringLiteral("CreditsLabel"));
        // The tag keeps LocalizeForm away from this label, while SaveFormCaptions still writes it.
        credits->setProperty("Tag", kUntranslatedTag);
        edit->setObjectName(QStringLiteral("NameEdit"));
        edit->setToolTip(QStringLiteral("What the name is for"));
        list->setObjectName(QStringLiteral("PageList"));
        list->addItems({QStringLiteral("General"), QStringLiteral("Region")});
        item->setObjectName(QStringLiteral("MenuItem"));
    }
};

} // namespace

class FormCaptionsTest : public TempAppFolder {
protected:
    TextTablesScope textTables_;
    void WriteLocal(const std::string& lines) { WriteFile(Folder() / "Local.ini", lines); }
    // The tests expect "0" for a key that was never written, so a caption that really is "0" would
    // not do as sample text.
    std::string Stored(const char* section, const char* key) {
        return ReadSetting(section, key, LocalTextsFile);
    }
};

TEST_F(FormCaptionsTest, LocalCaptionTakesStoredTextsOfTwoOrMoreCharacters) {
    const std::string fortyNine(49, 'a');
    // The literal is broken after \xBC because a hex escape takes every hex digit that follows,
    // and the "bc" meant as text would be swallowed.
    WriteLocal("[F]\nQuotedBlanks=\"  \"\nOneLetter=X\nPadded=  Hallo \t\nLong=" + fortyNine +
               "\xC3\xBC"
               "bc\nExact=" +
               fortyNine + "b\n");
    struct Case {
        const char* key;
        std::string expected;
    };
    // The quotes keep both blanks, so QuotedBlanks passes the two-character minimum and is trimmed
    // to nothing afterwards; it does not fall back to the current caption. The limit counts
    // characters, not bytes: Long keeps 49 letters and the two-byte one, 51 bytes in all, where a
    // cut at 50 bytes would split that letter.
    const Case cases[] = {
        {"QuotedBlanks", ""},
        {"OneLetter", "current"},
        {"Padded", "Hallo"},
        {"Long", fortyNine + "\xC3\xBC"}, // 52 characters cut to 50, the two-byte one whole
        {"Exact", fortyNine + "b"},
        {"Missing", "current"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalCaption("current", "F", c.key), c.expected) << c.key;
    }
}

TEST_F(FormCaptionsTest, LocalizeFormReplacesCaptionsOfTheExactKindsOnly) {
    // The window title is put together from these two globals, so they are fixed here; Local.ini
    // has no line for it.
    AppName = "Breezel";
    AppVersion = "ver 2.0.7.45 beta";
    // Components that must stay as they are get lines too (DerivedButton, CreditsLabel, NameEdit,
    // PageList2, PlainLabelHint). Without a stored text to refuse, their checks below would prove
    // nothing.
    WriteLocal("[SampleForm]\nOKButton=Gut\nDerivedButton=Abgeleitet\nCheckBox=Kasten\n"
               "PlainLabel=Beschriftung\nCreditsLabel=Dank\nNameEdit=Feld\nMenuItem=Eintrag\n"
               "PageList0=\"  Allgemein \"\nPageList1=R\nPageList2=Zuviel\n"
               "NameEditHint=Wof\xC3\xBCr der <b>Name</b> ist\nPlainLabelHint=Kein Tipp\n");
    SampleForm sample;
    LocalizeForm(&sample.form);

    EXPECT_EQ(sample.form.windowTitle(), QStringLiteral("Breezel ver 2.0.7.45 beta"));
    EXPECT_EQ(sample.button->text(), QStringLiteral("Gut"));
    EXPECT_EQ(sample.check->text(), QStringLiteral("Kasten"));
    EXPECT_EQ(sample.label->text(), QStringLiteral("Beschriftung"));
    EXPECT_EQ(sample.item->text(), QStringLiteral("Eintrag"));
    // Stays although "Abgeleitet" is stored for it: being derived from a button is not enough.
    EXPECT_EQ(sample.derived->text(), QStringLiteral("Derived"));
    EXPECT_EQ(sample.credits->text(), QStringLiteral("Credits"));
    EXPECT_EQ(sample.edit->text(), QStringLiteral("Edit"));
    // A hint is shown as the plain text it is; a component without a hint gets none.
    EXPECT_EQ(sample.edit->toolTip(),
              Qt::convertFromPlainText(QString::fromUtf8("Wof\xC3\xBCr der <b>Name</b> ist"),
                                       Qt::WhiteSpaceNormal));
    EXPECT_EQ(sample.label->toolTip(), QString());
    // List items are taken as stored; a one-letter item is ignored; the count never changes.
    ASSERT_EQ(sample.list->count(), 2);
    // The quotes preserve the outer blanks and nothing trims them, unlike a caption, where "
    // Hallo " becomes "Hallo".
    EXPECT_EQ(sample.list->item(0)->text(), QStringLiteral("  Allgemein "));
    EXPECT_EQ(sample.list->item(1)->text(), QStringLiteral("Region"));
}

TEST(DialogCaption, PutsOneBlankBetweenNameAndVersion) {
    // The blank is added only where it is needed: a name that already ends in one gets no second,
    // and an empty name leaves no blank in front of the version.
    EXPECT_EQ(DialogCaption("Breezel", "ver 2.0.7.45 beta"), "Breezel ver 2.0.7.45 beta");
    EXPECT_EQ(DialogCaption("Breezel ", "ver 2.0.7.45 beta"), "Breezel ver 2.0.7.45 beta");
    EXPECT_EQ(DialogCaption("", "ver 2.0.7.45 beta"), "ver 2.0.7.45 beta");
}

TEST_F(FormCaptionsTest, SaveFormCaptionsWritesWhatLocalizeFormReadsAndTaggedLabels) {
    SampleForm saved;
    SaveFormCaptions(&saved.form);
    EXPECT_EQ(Stored("SampleForm", "OKButton"), "OK");
    EXPECT_EQ(Stored("SampleForm", "CreditsLabel"), "Credits");
    EXPECT_EQ(Stored("SampleForm", "PageList1"), "Region");
    EXPECT_EQ(Stored("SampleForm", "MenuItem"), "Item");
    // Neither text would be read back, the button for its derived class and the edit for its kind,
    // so neither is written. The edit's hint is read, and so is saved.
    EXPECT_EQ(Stored("SampleForm", "DerivedButton"), "0");
    EXPECT_EQ(Stored("SampleForm", "NameEdit"), "0");
    EXPECT_EQ(Stored("SampleForm", "NameEditHint"), "What the name is for");

    SampleForm loaded;
    // The file holds "Credits", the label's built-in text as well. Only a different text can show
    // whether the label was read back.
    loaded.credits->setText(QStringLiteral("Changed"));
    LocalizeForm(&loaded.form);
    EXPECT_EQ(loaded.credits->text(), QStringLiteral("Changed")); // never read back
}

TEST_F(FormCaptionsTest, WithoutLocalIniTheSettingsDialogKeepsItsPages) {
    TCustForm settings(nullptr);
    // No Local.ini was written, so every lookup misses, and each item has to keep its built-in
    // text and its place.
    LocalizeForm(&settings);
    const auto* pages = settings.findChild<QListWidget*>(QStringLiteral("CustListBox"));
    ASSERT_NE(pages, nullptr);
    QStringList items;
    for (int n = 0; n < pages->count(); ++n) {
        items << pages->item(n)->text();
    }
    EXPECT_EQ(items, QStringList({"General", "Region", "Network", "Profiles"}));
}

// Built on the shell fixture because the command is an action of the main form, which the other
// fixture does not create.
class SaveCaptionsTest : public ShellTest {
protected:
    std::string Stored(const char* section, const char* key) {
        return ReadSetting(section, key, LocalTextsFile);
    }
};

TEST_F(SaveCaptionsTest, WritesEveryTextAndTheDialogsBuiltInCaptions) {
    CreateForm();
    form_->SaveCaptions1->trigger();

    EXPECT_EQ(Stored("APPLICATION", "NAME"), AppName);
    // The test opens none of these dialogs, so the command has to get at their captions without
    // the user having visited them.
    EXPECT_EQ(Stored("CustForm", "CustListBox0"), "General");
    EXPECT_EQ(Stored("CustForm", "CustListBox3"), "Profiles");
    EXPECT_EQ(Stored("EditProfileForm", "UpdatesListBox0"), "00:00");
    EXPECT_EQ(Stored("AboutForm", "AuthorsLabel"), "Designed and written by the Breezel team");
    EXPECT_EQ(Stored("MainForm", "Exit1"), "Exit");
    EXPECT_EQ(Stored("ErrorMess", "Err13"), ErrorMessages[13]);
    EXPECT_EQ(Stored("WindSpeedMeasure", "WindSpeed3"), "kn");

    // The text tables' keys stand in table order.
    const std::string file = ReadFile(Folder() / "Local.ini");
    // The search starts at the section header, and each key is looked for from the one before it,
    // so a key out of order is not found where it should be. The "=" in the pattern keeps "Err1"
    // from matching "Err10" to "Err13".
    std::size_t previous = file.find("[ErrorMess]");
    ASSERT_NE(previous, std::string::npos);
    for (int n = 1; n <= 13; ++n) {
        const std::size_t at = file.find("Err" + std::to_string(n) + "=", previous);
        EXPECT_GT(at, previous) << n;
        previous = at;
    }

    // Loading the file back changes no caption but the two that the reading rules alter: a
    // caption is cut to 50 characters and loses its trailing blank.
    TCustForm plain(nullptr);
    TCustForm localized(nullptr);
    LocalizeForm(&localized);
    EXPECT_EQ(VisibleTexts(&localized), VisibleTexts(&plain));
    TEditProfileForm plainEditor(nullptr);
    TEditProfileForm localizedEditor(nullptr);
    LocalizeForm(&localizedEditor);
    EXPECT_EQ(VisibleTexts(&localizedEditor), VisibleTexts(&plainEditor));
    TAboutForm plainAbout(nullptr, QString());
    TAboutForm localizedAbout(nullptr, QString());
    LocalizeForm(&localizedAbout);
    auto aboutTexts = VisibleTexts(&plainAbout);
    // The expected text is set by hand for this one key, without the blank at its end; a
    // difference in any other entry still fails the comparison.
    aboutTexts["LocalizedLabel1"] = QStringLiteral("Localized by");
    EXPECT_EQ(VisibleTexts(&localizedAbout), aboutTexts);
}

TEST_F(SaveCaptionsTest, AFailedWriteIsShownAndEndsTheCommand) {
    CreateForm();
    {
        // The inner block ends the limit before the checks run. The size leaves room for the
        // application's name but not for the first list item of the settings dialog, as the last
        // two checks show.
        FileSizeLimit limit(200);
        form_->SaveCaptions1->trigger();
    }
    QString shown;
    // The command hands back no box, so it is looked for among the open windows. If none is there,
    // the text stays empty and the comparison fails.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget)) {
            shown = box->text();
        }
    }
    const QString path = QString::fromStdString((Folder() / "Local.ini").string());
    EXPECT_EQ(shown, QStringLiteral("Unable to write to ") + path);
    // The settings dialog's captions come after the application's name in the file, so a missing
    // first item shows that the command stopped at the failure.
    EXPECT_EQ(Stored("CustForm", "CustListBox0"), "0");
    EXPECT_NE(Stored("APPLICATION", "NAME"), "0"); // the writes before the failure stay
}

#include "FormCaptionsTest.moc"
