// The info window's columns with a wide menu font: values start after the widest caption and
// the window grows so that no caption touches its value and no value reaches the frame.
#include "ShellFixture.h"

#include "app/TrayPlacement.h"
#include "platform/PanelGeometry.h"

#include <QFontInfo>

namespace {

const char* const kCaptions[] = {"TempLabel",     "CloudsLabel", "MoistLabel",
                                 "PressureLabel", "WindLabel",   "UpdateLabel"};
const char* const kValues[] = {"TempValLabel",     "CloudsValLabel", "MoistValLabel",
                               "PressureValLabel", "WindValLabel",   "UpdateValLabel"};

using InfoWindowLayout = ShellTest;

TEST_F(InfoWindowLayout, WideMenuFontMovesTheValuesAndWidensTheWindow) {
    MenuFontScope dejaVu(QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(QFontInfo(QApplication::font("QMenu")).family(), "DejaVu Sans")
        << "scripts/setup installs fonts-dejavu-core";
    WriteServedProfile();
    TMainForm& form = CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    ASSERT_EQ(LabelText("PressureValLabel"), "747 Torr (mmHg)");
    form.show();

    const int width = form.width();
    EXPECT_GT(width, 192) << "the values no longer fit the designed width";
    EXPECT_EQ(form.height(), 131);
    for (std::size_t row = 0; row < std::size(kCaptions); ++row) {
        const auto* caption = form.findChild<QLabel*>(QString::fromLatin1(kCaptions[row]));
        const auto* value = form.findChild<QLabel*>(QString::fromLatin1(kValues[row]));
        SCOPED_TRACE(kValues[row]);
        EXPECT_GE(value->x(), 86);
        EXPECT_GE(value->x() - (caption->geometry().right() + 1), 8) << "caption touches value";
        EXPECT_GE(value->width(), value->sizeHint().width()) << "value cut";
        EXPECT_LE(value->geometry().right() + 1, width - 7) << "value reaches the frame";
    }
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("TownNameLabel"))->width(), width - 15);

    // Placed with its actual width: 5 pixels off the screen's right edge.
    const PanelPlacement screen = PrimaryScreenPanel();
    form.PlaceNearTray(TaskbarBottom, 30, screen.origin + QPoint(screen.screen.width() - 1, 0));
    EXPECT_EQ(form.x() - screen.origin.x() + width, screen.screen.width() - 5);
}

// A long town name is shown whole while the window may grow for it, and beyond 320 pixels it
// ends in "…": never cut at both ends.
TEST_F(InfoWindowLayout, LongTownNamesWidenTheWindowThenEndInAnEllipsis) {
    WriteServedProfile();
    TMainForm& form = CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    form.show();
    const auto* town = form.findChild<QLabel*>(QStringLiteral("TownNameLabel"));
    struct Case {
        QString name;
        bool whole;
    };
    for (const Case& c :
         {Case{"Moscow", true}, Case{"San Crist\u00F3bal de las Casas, Chiapas, MX", true},
          Case{"San Crist\u00F3bal de las Casas, Chiapas de Corzo y Alrededores, "
               "Estados Unidos Mexicanos, MX",
               false}}) {
        SCOPED_TRACE(c.name.toStdString());
        SetTownName(c.name.toStdString());
        form_->Updateweatherinfo1->trigger();
        ASSERT_TRUE(WaitForFetchEnd());
        EXPECT_LE(form.width(), 320);
        EXPECT_EQ(town->width(), form.width() - 15);
        if (c.whole) {
            EXPECT_EQ(town->text(), c.name);
            EXPECT_GE(town->width(), town->fontMetrics().horizontalAdvance(c.name));
        } else {
            EXPECT_EQ(form.width(), 320);
            EXPECT_TRUE(town->text().endsWith(QChar(0x2026))) << town->text().toStdString();
            EXPECT_TRUE(c.name.startsWith(town->text().chopped(1)));
        }
    }
    SetTownName("");
}

} // namespace
