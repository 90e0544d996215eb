// Fixture for tests of the settings dialog: a temporary app folder with profiles, the autostart
// folder pointed at a temporary XDG_CONFIG_HOME, and the dialog shown without a modal run.
#pragma once

#include "ShellFixture.h"

#include "ui/CustUnit.h"
#include "ui/RadioGroup.h"
#include "ui/TownsComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>

class SettingsDialogTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((Folder() / "config").string()));
    }

    void TearDown() override {
        dialog_.reset();
        qunsetenv("XDG_CONFIG_HOME");
        SetCurrentProfile("");
        SetTownNum("");
        SetTownName("");
        ShellTest::TearDown();
    }

    // Writes profiles/<name>.bzp with a selected town and a stored towns block.
    void WriteProfile(const std::string& name, const std::string& townEntry,
                      const std::string& townsBlock) {
        const auto at = townEntry.find('@');
        WriteFile(Folder() / "profiles" / (name + ".bzp"),
                  "[XML]\r\nTownNum=" + townEntry.substr(at + 1) +
                      "\r\nTownName=" + townEntry.substr(0, at) + "\r\n" + townsBlock);
    }

    // Makes the profile current with its town, as start-up does.
    static void SelectProfile(const std::string& name) {
        SetCurrentProfile(name);
        ReadSelectedTown();
    }

    TCustForm& OpenDialog(int page = TCustForm::GeneralPage) {
        dialog_ = std::make_unique<TCustForm>(nullptr);
        dialog_->ShowPage(page);
        dialog_->show();
        return *dialog_;
    }

    template <class Widget> Widget* Child(const char* name) const {
        auto* widget = dialog_->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    std::string Settings() const { return ReadFile(Folder() / "Breezel.ini"); }
    std::string Profile(const std::string& name) const {
        return ReadFile(Folder() / "profiles" / (name + ".bzp"));
    }

    std::unique_ptr<TCustForm> dialog_;
};
