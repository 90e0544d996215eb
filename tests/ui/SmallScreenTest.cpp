// The info window and the About window on the screen they are shown on: whole on it, however
// small it is for them (the test command runs this on a 1280 x 800 screen at a scale factor of
// 2, where the About window's design is taller than the screen); drawn smaller, the About
// window still answers presses at the places its controls are seen.
#include "ShellFixture.h"

#include "skin/AboutUnit.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <filesystem>

namespace {

QRect FreeArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

void Click(QWidget* window, Qt::MouseButton button, QPointF point) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, point, window->mapToGlobal(point), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                             : Qt::MouseButtons(button),
                          Qt::NoModifier);
        QApplication::sendEvent(window, &event);
    }
}

class SmallScreen : public ShellTest {
protected:
    QString ShippedSkin() {
        const std::filesystem::path skins = Folder() / "skins" / "default";
        std::filesystem::create_directories(skins);
        for (const char* name : {"about.png", "about@2x.png"}) {
            std::filesystem::copy_file(std::filesystem::path(BREEZEL_SOURCE_DIR) / "data" /
                                           "skins" / "default" / name,
                                       skins / name, std::filesystem::copy_options::skip_existing);
        }
        return QString::fromStdString((skins / "about.png").string());
    }
};

TEST_F(SmallScreen, AboutWindowFitsAndItsLinksAnswerWhereTheyAreSeen) {
    for (const bool skinned : {true, false}) {
        SCOPED_TRACE(skinned ? "skinned" : "colour-keyed");
        const QString skin = skinned ? ShippedSkin() : QString();
        for (const char* link : {"URLLabel1", "ExitImage", "CurWeatherLabel"}) {
            TAboutForm about(nullptr, skin);
            about.show();
            QApplication::processEvents();
            EXPECT_TRUE(FreeArea().contains(about.frameGeometry()))
                << about.width() << 'x' << about.height() << " on " << FreeArea().width() << 'x'
                << FreeArea().height();
            const QPointF seen =
                QPointF(about.findChild<QWidget*>(QString::fromLatin1(link))->geometry().center()) *
                about.Fit();
            Click(&about, Qt::LeftButton, seen);
            const bool profileLink = std::string(link) == "URLLabel1";
            EXPECT_EQ(about.ProfilesRequested, profileLink) << link;
            EXPECT_EQ(about.isVisible(), !profileLink && std::string(link) != "ExitImage") << link;
        }
    }
}

TEST_F(SmallScreen, InfoWindowFitsWithItsForecast) {
    WriteServedProfile();
    TMainForm& form = CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    form.show();
    QApplication::processEvents();
    EXPECT_LE(form.width(), FreeArea().width());
    EXPECT_LE(form.height(), FreeArea().height());
}

} // namespace
