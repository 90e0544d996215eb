// The tray menu's About command: one About window at a time, the profile link's request for
// the settings dialog once the window has closed (the dialog then opens on its profiles page),
// and a skin file that cannot be read.
#include "ShellFixture.h"

#include "skin/AboutUnit.h"
#include "skin/SkinPicture.h"
#include "ui/CustUnit.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QSignalSpy>

namespace {

class AboutCommandTest : public ShellTest {
protected:
    // Runs the step inside the About window's modal run, as soon as that run has begun.
    static void DuringAbout(std::function<void(TAboutForm&)> step) {
        QTimer::singleShot(0, [step = std::move(step)] {
            ASSERT_NE(AboutForm, nullptr);
            step(*AboutForm);
        });
    }
    static void ClickLabel(TAboutForm& form, const char* name) {
        const QPointF point(
            form.findChild<QLabel*>(QString::fromLatin1(name))->geometry().center());
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, point, form.mapToGlobal(point), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&form, &event);
        }
    }
    // Runs the step on the settings dialog once it runs modally (polling, as the request that
    // opens it is queued); gives up after about five seconds.
    static void WhenSettingsOpen(std::function<void(TCustForm&)> step, int triesLeft = 500) {
        QTimer::singleShot(10, [step = std::move(step), triesLeft]() mutable {
            auto* dialog = qobject_cast<TCustForm*>(QApplication::activeModalWidget());
            if (dialog == nullptr && triesLeft > 0) {
                WhenSettingsOpen(std::move(step), triesLeft - 1);
                return;
            }
            ASSERT_NE(dialog, nullptr) << "no settings dialog";
            step(*dialog);
        });
    }
    static int AboutWindows() {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            count += qobject_cast<TAboutForm*>(widget) != nullptr ? 1 : 0;
        }
        return count;
    }
};

TEST_F(AboutCommandTest, ProfileLinkAsksForTheSettingsAfterTheWindowHasClosed) {
    TMainForm& form = CreateForm();
    QSignalSpy settings(&form, &TMainForm::ProfilesSettingsRequested);
    DuringAbout([&settings](TAboutForm& about) {
        EXPECT_TRUE(about.isVisible());
        EXPECT_FALSE(about.testAttribute(Qt::WA_ShowModal) &&
                     about.windowModality() == Qt::ApplicationModal)
            << "the tray menu must stay usable";
        ClickLabel(about, "URLLabel1");
        EXPECT_EQ(settings.count(), 0) << "asked before the window has closed";
    });
    form.About1->trigger();

    EXPECT_EQ(settings.count(), 1);
    EXPECT_EQ(AboutForm, nullptr);
    EXPECT_EQ(AboutWindows(), 0);
    EXPECT_EQ(CustForm, nullptr) << "the settings dialog ran inside the About command";

    bool checked = false;
    WhenSettingsOpen([&checked](TCustForm& dialog) {
        EXPECT_EQ(dialog.findChild<QListWidget*>(QStringLiteral("CustListBox"))->currentRow(),
                  TCustForm::ProfilesPage);
        EXPECT_TRUE(dialog.findChild<QWidget*>(QStringLiteral("ProfilePanel"))->isVisible());
        checked = true;
        dialog.reject();
    });
    EXPECT_TRUE(WaitUntil([&checked] { return checked && CustForm == nullptr; }));
}

TEST_F(AboutCommandTest, SecondAboutOnlyKeepsTheOpenWindow) {
    TMainForm& form = CreateForm();
    QSignalSpy settings(&form, &TMainForm::ProfilesSettingsRequested);
    DuringAbout([&form](TAboutForm& about) {
        form.About1->trigger(); // returns at once
        EXPECT_EQ(AboutForm, &about);
        EXPECT_EQ(AboutWindows(), 1);
        ClickLabel(about, "ExitImage");
    });
    form.About1->trigger();

    EXPECT_EQ(settings.count(), 0);
    EXPECT_EQ(AboutForm, nullptr);
}

// An unreadable skin is reported, and the window comes up on its built-in background as
// without a skin file.
TEST_F(AboutCommandTest, UnreadableSkinIsReportedAndTheWindowKeepsItsDesign) {
    const auto skin = Folder() / "skins" / "default" / "about.png";
    const std::string prefix = "Cannot read image \"" + skin.string() + "\". ";
    QImage tooWide(kMaxSkinSide + 1, 1, QImage::Format_ARGB32);
    tooWide.fill(Qt::white);
    struct Case {
        const char* name;
        std::function<void()> write;
        std::string error;
    };
    const Case cases[] = {
        {"no PNG", [&] { WriteFile(skin, "<html>not a picture</html>"); },
         prefix + "Unable to read image data"},
        {"too wide", [&] { ASSERT_TRUE(tooWide.save(QString::fromStdString(skin.string()))); },
         prefix + "The picture is larger than 4096 x 4096 pixels"},
    };
    TMainForm& form = CreateForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        const auto errorBox = [] {
            QMessageBox* shown = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* message = qobject_cast<QMessageBox*>(widget);
                shown = message != nullptr && message->isVisible() ? message : shown;
            }
            return shown;
        };
        bool checked = false;
        DuringAbout([&checked](TAboutForm& about) {
            EXPECT_TRUE(about.isVisible());
            EXPECT_FALSE(about.Skinned());
            checked = true;
            ClickLabel(about, "ExitImage");
        });
        form.About1->trigger();

        EXPECT_TRUE(checked);
        ASSERT_TRUE(WaitUntil([&] { return errorBox() != nullptr; })) << "no error box";
        EXPECT_EQ(errorBox()->text().toStdString(), c.error);
        delete errorBox();
        EXPECT_EQ(AboutForm, nullptr);
        EXPECT_TRUE(form.About1->isEnabled());
    }
}

} // namespace
