// The settings dialog's "New..." and "Edit..." buttons run the profile editor modally.
#include "SettingsDialogFixture.h"

#include "storage/TextTables.h"
#include "ui/EditProfileUnit.h"
#include "ui/FormCaptions.h"

#include <QListWidget>
#include <QTimer>

namespace {

// Runs `step` on the editor once its modal run has begun.
void WithEditor(const std::function<void(TEditProfileForm&)>& step) {
    QTimer::singleShot(0, [step] {
        auto* editor = qobject_cast<TEditProfileForm*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        step(*editor);
    });
}

QLineEdit* NameEdit(TEditProfileForm& editor) {
    return editor.findChild<QLineEdit*>(QStringLiteral("ProfileNameEdit"));
}

TEST_F(SettingsDialogTest, NewProfileSavedByTheEditorShowsAsSelected) {
    WriteProfile("Alpha", "Alpha@1", "");
    SelectProfile("Alpha");
    OpenDialog(TCustForm::ProfilesPage);

    WithEditor([](TEditProfileForm& editor) {
        EXPECT_TRUE(NameEdit(editor)->isEnabled());
        EXPECT_EQ(NameEdit(editor)->text(), "");
        NameEdit(editor)->setText("Beta");
        editor.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    Child<QPushButton>("Button1")->click();

    EXPECT_EQ(CurrentProfile(), "Beta");
    EXPECT_EQ(Child<QComboBox>("ProfileCombo")->currentText(), "Beta");
    EXPECT_TRUE(Child<QPushButton>("EditButton")->isEnabled());
}

TEST_F(SettingsDialogTest, EditOpensTheSelectedProfileWithItsNameFixed) {
    WriteProfile("Alpha", "Alpha@1", "");
    SelectProfile("Alpha");
    OpenDialog(TCustForm::ProfilesPage);

    WithEditor([](TEditProfileForm& editor) {
        EXPECT_FALSE(NameEdit(editor)->isEnabled());
        EXPECT_EQ(NameEdit(editor)->text(), "Alpha");
        editor.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    Child<QPushButton>("EditButton")->click();
    EXPECT_EQ(Profile("Alpha"), "[XML]\r\nTownNum=1\r\nTownName=Alpha\r\n");
}

TEST_F(SettingsDialogTest, TheEditorOpensWithCaptionsFromLocalIni) {
    WriteProfile("Alpha", "Alpha@1", "");
    SelectProfile("Alpha");
    WriteFile(Folder() / "Local.ini", "[EditProfileForm]\nTryButton=Testen\nCustListBox1=Tags\n");
    OpenDialog(TCustForm::ProfilesPage);

    for (const char* opener : {"Button1", "EditButton"}) {
        WithEditor([](TEditProfileForm& editor) {
            EXPECT_EQ(editor.windowTitle(),
                      QString::fromStdString(DialogCaption(AppName, AppVersion)));
            EXPECT_EQ(editor.findChild<QPushButton*>(QStringLiteral("TryButton"))->text(),
                      "Testen");
            EXPECT_EQ(
                editor.findChild<QListWidget*>(QStringLiteral("CustListBox"))->item(1)->text(),
                "Tags");
            editor.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        });
        Child<QPushButton>(opener)->click();
    }
}

} // namespace
