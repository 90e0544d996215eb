// The About window on the offscreen platform: its skinned and colour-keyed states, the moved
// controls, its captions, and what presses on it do.
#include "TempAppFolder.h"

#include "skin/AboutUnit.h"
#include "skin/SkinImage.h"
#include "skin/WebLink.h"
#include "storage/Global.h"
#include "storage/TextTables.h"
#include "ui/FormCaptions.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QPushButton>
#include <gmock/gmock.h>

namespace {

// Receives the addresses that the window hands to the desktop, instead of a browser.
class OpenedAddresses : public QObject {
    Q_OBJECT
public:
    OpenedAddresses() {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open");
    }
    ~OpenedAddresses() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    QStringList opened;

public slots:
    void Open(const QUrl& address) { opened.append(address.toString()); }
};

void SendMouse(QWidget* window, QEvent::Type type, Qt::MouseButton button, QPoint point) {
    const QPointF local(point);
    QMouseEvent event(type, local, window->mapToGlobal(local), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                      Qt::NoModifier);
    QApplication::sendEvent(window, &event);
}

// A press and release without moving, as a click on that point of the window.
void Click(QWidget* window, Qt::MouseButton button, QPoint point) {
    SendMouse(window, QEvent::MouseButtonPress, button, point);
    SendMouse(window, QEvent::MouseButtonRelease, button, point);
}

class AboutFormTest : public TempAppFolder {
protected:
    void TearDown() override {
        form_.reset();
        TempAppFolder::TearDown();
    }

    QString SkinPath() const {
        return QString::fromStdString((Folder() / "skins" / "default" / "about.png").string());
    }
    void WriteSkin(const QImage& skin) {
        std::filesystem::create_directories(Folder() / "skins" / "default");
        ASSERT_TRUE(skin.save(SkinPath(), "PNG"));
    }
    void CopyShippedSkin() {
        std::filesystem::create_directories(Folder() / "skins" / "default");
        std::filesystem::copy_file(BREEZEL_SOURCE_DIR "/data/skins/default/about.png",
                                   Folder() / "skins" / "default" / "about.png");
    }

    TAboutForm& ShowForm() {
        form_ = std::make_unique<TAboutForm>(nullptr, SkinPath());
        form_->show();
        return *form_;
    }
    template <class Control = QLabel> Control* Find(const char* name) const {
        return form_->findChild<Control*>(QString::fromLatin1(name));
    }
    QPoint CentreOf(const char* name) const { return Find<QWidget>(name)->geometry().center(); }

    std::unique_ptr<TAboutForm> form_;
};

TEST_F(AboutFormTest, WithoutSkinShowsTheDesignWithBlackKeyedOut) {
    TAboutForm& form = ShowForm();

    EXPECT_FALSE(form.Skinned());
    EXPECT_EQ(form.size(), QSize(399, 479));
    EXPECT_TRUE(Find<TImage>("BackGroundImage")->isVisible());
    EXPECT_EQ(Find("CurWeatherLabel")->pos(), QPoint(85, 275)); // not moved
    const QRegion shape = form.mask();
    for (const QPoint corner : {QPoint(0, 0), QPoint(398, 0), QPoint(0, 478), QPoint(398, 478)}) {
        EXPECT_FALSE(shape.contains(corner)) << "corner " << corner.x() << "," << corner.y();
    }
    EXPECT_TRUE(shape.contains(QPoint(200, 240)));
    EXPECT_TRUE(shape.contains(CentreOf("URLLabel1")));
}

TEST_F(AboutFormTest, WithSkinTakesItsSizeAndCutsItsClearPixelsOut) {
    CopyShippedSkin();
    TAboutForm& form = ShowForm();

    ASSERT_TRUE(form.Skinned());
    EXPECT_EQ(form.size(), QSize(429, 509));
    EXPECT_FALSE(Find<TImage>("BackGroundImage")->isVisible());
    EXPECT_FALSE(form.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(form.mask().contains(QPoint(214, 254)));
    // The skin's close mark lies under the close area once the controls have moved.
    EXPECT_EQ(Find<TImage>("ExitImage")->geometry(), QRect(377, 26, 25, 25));
}

TEST_F(AboutFormTest, SkinMovesLabelsAndVisibleImagesButNotHiddenImagesOrButtons) {
    // 100 x 80 design, 140 x 130 skin: (140 - 100 - 15, 130 - 80 - 15) = (25, 35).
    struct SmallForm : TMultyLayerForm {
        explicit SmallForm(const QString& skin) : TMultyLayerForm(nullptr, skin) {
            resize(100, 80);
            label = new QLabel(QStringLiteral("text"), this);
            label->move(10, 20);
            shown = new TImage(this);
            shown->move(30, 5);
            hidden = new TImage(this);
            hidden->move(40, 6);
            hidden->hide();
            button = new QPushButton(this);
            button->move(50, 7);
            ApplySkin();
        }
        QLabel* label;
        TImage* shown;
        TImage* hidden;
        QPushButton* button;
    };
    QImage skin(140, 130, QImage::Format_ARGB32);
    skin.fill(qRgba(10, 20, 30, 200));
    WriteSkin(skin);
    SmallForm form(SkinPath());

    EXPECT_EQ(form.size(), QSize(140, 130));
    EXPECT_EQ(form.label->pos(), QPoint(35, 55));
    EXPECT_EQ(form.shown->pos(), QPoint(55, 40));
    EXPECT_EQ(form.hidden->pos(), QPoint(40, 6));
    EXPECT_EQ(form.button->pos(), QPoint(50, 7));
}

TEST_F(AboutFormTest, LabelsAreDrawnIntoTheSkinWithOpaqueRectangles) {
    // A clear skin: only the labels' rectangles may show.
    QImage skin(429, 509, QImage::Format_ARGB32);
    skin.fill(Qt::transparent);
    skin.setPixel(0, 0, qRgba(0, 0, 0, 255)); // keeps the window's shape from being empty
    WriteSkin(skin);
    ShowForm();
    const QImage shown = form_->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRect profile = Find("CurWeatherLabel")->geometry();

    EXPECT_EQ(qAlpha(shown.pixel(profile.topLeft())), 255);
    EXPECT_EQ(qAlpha(shown.pixel(profile.bottomRight())), 255);
    EXPECT_EQ(qAlpha(shown.pixel(profile.right() + 2, profile.bottom() + 2)), 0);
    bool drawn = false; // some text in white over the black of the premultiplied clear skin
    for (int x = profile.left(); x <= profile.right(); ++x) {
        drawn = drawn || qRed(shown.pixel(x, profile.center().y())) > 128;
    }
    EXPECT_TRUE(drawn) << "no caption drawn in the label's rectangle";
}

TEST_F(AboutFormTest, ShowsVersionAndCurrentProfile) {
    const std::string builtIn = AppVersion;
    AppVersion = "ver 2.0.7.45 beta";
    ShowForm();
    EXPECT_EQ(Find("AboutLabel")->text(), QStringLiteral("[ver 2.0.7.45 beta]"));
    EXPECT_EQ(Find("URLLabel1")->text(), QStringLiteral("0")); // no profile chosen yet
    form_.reset();

    WriteFile(Folder() / "Breezel.ini", "[PROFILES]\r\nDEFAULT=Open-Meteo\r\n");
    ShowForm();
    EXPECT_EQ(Find("URLLabel1")->text(), QStringLiteral("Open-Meteo"));
    EXPECT_GE(Find("URLLabel1")->width(), Find("URLLabel1")->sizeHint().width());
    AppVersion = builtIn;
}

// Each shipped profile's credit stands whole under the profile line, inside the window's
// panel (the lines across the background at y 265 and 343, from x 60 to 340), whatever the
// language of the captions; a credit longer than the panel's width wraps.
TEST_F(AboutFormTest, ShowsTheCurrentProfilesCreditAndTheIconsCredit) {
    const std::pair<const char*, const char*> shipped[] = {
        {"MET Norway", "Data: MET Norway (CC BY 4.0)"},
        {"Open-Meteo", "Weather data by Open-Meteo.com (CC BY 4.0)"},
        {"OpenWeatherMap", "Data: OpenWeather"},
    };
    std::filesystem::create_directories(Folder() / "profiles");
    for (const auto& [profile, credit] : shipped) {
        std::filesystem::copy_file(std::string(BREEZEL_SOURCE_DIR "/data/profiles/") + profile +
                                       ".bzp",
                                   Folder() / "profiles" / (std::string(profile) + ".bzp"));
        SetCurrentProfile(profile);
        for (const char* language : {"en", "de", "ru"}) {
            SCOPED_TRACE(language);
            const std::string texts = ReadFile(
                std::string(BREEZEL_SOURCE_DIR "/data/translations/") + language + "/Local.ini");
            WriteFile(Folder() / "Local.ini", texts);
            form_ = std::make_unique<TAboutForm>(nullptr, SkinPath());
            LocalizeForm(form_.get());
            form_->show();
            const QLabel* label = Find("CreditLabel");
            EXPECT_EQ(label->text(), QString::fromUtf8(credit)) << profile;
            const QRect shown = label->geometry();
            EXPECT_GE(shown.height(), label->heightForWidth(shown.width())) << profile;
            EXPECT_TRUE(QRect(QPoint(60, 266), QPoint(340, 342)).contains(shown))
                << profile << " at " << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                << shown.height();
            EXPECT_GT(shown.top(), Find("CurWeatherLabel")->geometry().bottom());
            // The shipped icons' credit, whole, at the foot inside the window's border.
            const QLabel* icons = Find("IconsLabel");
            EXPECT_THAT(icons->text().toStdString(), ::testing::HasSubstr("Tango Desktop Project"));
            EXPECT_THAT(texts,
                        ::testing::HasSubstr("\nIconsLabel=" + icons->text().toStdString() + "\n"))
                << "shown whole";
            EXPECT_EQ(icons->height(), icons->fontMetrics().height()) << "one line";
            EXPECT_TRUE(QRect(QPoint(12, 0), QPoint(386, 470)).contains(icons->geometry()))
                << icons->x() << "," << icons->y() << " " << icons->width() << "x"
                << icons->height();
            EXPECT_GT(icons->y(), Find("ForUpdatesVisitLabel")->geometry().bottom());
            form_.reset();
        }
    }
    SetCurrentProfile("");
    const QString longest = QStringLiteral("Weather data by Open-Meteo.com (CC BY 4.0), ") +
                            QStringLiteral("with thanks to every station");
    WriteFile(Folder() / "profiles" / "Long.bzp",
              "[PROFILE]\r\nCREDIT=" + longest.toStdString() + "\r\n");
    SetCurrentProfile("Long");
    ShowForm();
    const QLabel* label = Find("CreditLabel");
    EXPECT_GT(label->height(), label->fontMetrics().height()) << "the credit wraps";
    EXPECT_LE(label->geometry().right(), 340);
    SetCurrentProfile("");
}

TEST_F(AboutFormTest, PressesCloseOrFollowLinks) {
    struct Case {
        const char* what;
        Qt::MouseButton button;
        const char* on; // control pressed at its centre
        bool closes;
        bool profilesRequested;
    };
    const std::vector<Case> cases = {
        {"right press on the background", Qt::RightButton, "CurWeatherLabel", true, false},
        {"middle press on the profile link", Qt::MiddleButton, "URLLabel1", true, false},
        {"left click on the close area", Qt::LeftButton, "ExitImage", true, false},
        {"left click on the profile link", Qt::LeftButton, "URLLabel1", true, true},
        {"left click on a web link", Qt::LeftButton, "URLLabel3", false, false},
        {"left click on a caption", Qt::LeftButton, "AuthorsLabel", false, false},
    };
    for (const bool skinned : {false, true}) {
        if (skinned) {
            CopyShippedSkin();
        }
        for (const Case& test : cases) {
            OpenedAddresses browser;
            TAboutForm& form = ShowForm();
            Click(&form, test.button, CentreOf(test.on));
            const char* state = skinned ? " (skinned)" : " (colour-keyed)";
            EXPECT_EQ(form.isVisible(), !test.closes) << test.what << state;
            EXPECT_EQ(form.ProfilesRequested, test.profilesRequested) << test.what << state;
            EXPECT_EQ(browser.opened.isEmpty(), std::string(test.on) != "URLLabel3")
                << test.what << state;
        }
    }
}

TEST_F(AboutFormTest, WebLinksOpenTheirAddressAndKeepTheWindow) {
    OpenedAddresses browser;
    TAboutForm& form = ShowForm();
    for (const char* link : {"URLLabel2", "URLLabel3", "URLLabel4"}) {
        Click(&form, Qt::LeftButton, Find(link)->geometry().bottomRight() + QPoint(1, 1));
    }
    EXPECT_THAT(browser.opened,
                ::testing::ElementsAre("https://breezel.org/team", "https://breezel.org",
                                       "https://l10n.breezel.org"));
    EXPECT_TRUE(form.isVisible());
}

TEST_F(AboutFormTest, LeftDragMovesTheWindowAndThenClicksTheLabelUnderThePress) {
    TAboutForm& form = ShowForm();
    const QPoint start = form.pos();
    const QPoint link = CentreOf("URLLabel1");
    SendMouse(&form, QEvent::MouseButtonPress, Qt::LeftButton, link);
    SendMouse(&form, QEvent::MouseMove, Qt::LeftButton, link + QPoint(30, 20));
    EXPECT_EQ(form.pos(), start + QPoint(30, 20));
    EXPECT_TRUE(form.isVisible()) << "the label's click waits for the end of the drag";
    SendMouse(&form, QEvent::MouseButtonRelease, Qt::LeftButton, link + QPoint(30, 20));
    EXPECT_TRUE(form.ProfilesRequested);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(AboutFormTest, CursorFollowsTheLabelUnderThePointer) {
    TAboutForm& form = ShowForm();
    SendMouse(&form, QEvent::MouseMove, Qt::NoButton, CentreOf("URLLabel4"));
    EXPECT_EQ(form.cursor().shape(), Qt::PointingHandCursor);
    SendMouse(&form, QEvent::MouseMove, Qt::NoButton, QPoint(200, 330));
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(AboutFormTest, SkinThatIsNoPngLeavesTheDesignAndSaysWhy) {
    WriteFile(SkinPath().toStdString(), "GIF89a");
    TAboutForm& form = ShowForm();
    EXPECT_FALSE(form.Skinned());
    EXPECT_TRUE(Find<TImage>("BackGroundImage")->isVisible());
    ASSERT_TRUE(form.SkinError().has_value());
    EXPECT_THAT(form.SkinError()->what(),
                ::testing::HasSubstr("Cannot read image \"" + SkinPath().toStdString()));
}

TEST(WebLinkAddress, AcceptsOnlyWebAddresses) {
    struct Case {
        const char* caption;
        const char* address; // empty: refused
    };
    const std::vector<Case> cases = {
        {"https://breezel.org/team", "https://breezel.org/team"},
        {"HTTP://Example.org", "http://example.org"},
        {"  l10n.breezel.org ", "https://l10n.breezel.org"},
        {"file:///etc/passwd", ""},
        {"ftp://breezel.org", ""},
        {"/usr/bin/xterm", ""},
        {"javascript:alert(1)", ""},
        {"", ""},
    };
    for (const Case& test : cases) {
        const auto address = WebLinkAddress(QString::fromUtf8(test.caption));
        EXPECT_EQ(address ? address->toString().toStdString() : "", test.address) << test.caption;
    }
}

} // namespace

#include "AboutFormTest.moc"
