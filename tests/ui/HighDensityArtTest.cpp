// The About window's pictures at the screen's density: the pictures drawn at twice the size
// where a pixel has two device pixels (the test command also runs this at QT_SCALE_FACTOR=2).
#include "TempAppFolder.h"

#include "skin/AboutUnit.h"
#include "skin/SkinImage.h"
#include "skin/SkinPicture.h"

#include <QApplication>
#include <QPixmap>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using HighDensityArt = TempAppFolder;

int Density(const QWidget& window) {
    return window.devicePixelRatioF() > 1.0 ? 2 : 1;
}

TEST_F(HighDensityArt, BuiltInBackgroundAtTheScreensDensity) {
    TAboutForm about(nullptr, QString());
    const QPixmap background =
        about.findChild<TImage*>(QStringLiteral("BackGroundImage"))->pixmap();
    EXPECT_EQ(background.devicePixelRatio(), Density(about));
    EXPECT_EQ(background.size(), QSize(399, 479) * Density(about));
}

TEST_F(HighDensityArt, SkinPaintedFromThePictureOfTheScreensDensity) {
    const std::filesystem::path skins = Folder() / "skins" / "default";
    std::filesystem::create_directories(skins);
    for (const char* name : {"about.png", "about@2x.png"}) {
        std::filesystem::copy_file(std::filesystem::path(BREEZEL_SOURCE_DIR) / "data" / "skins" /
                                       "default" / name,
                                   skins / name);
    }
    const QString path = QString::fromStdString((skins / "about.png").string());
    TAboutForm about(nullptr, path);
    about.show();
    QApplication::processEvents();
    const int density = Density(about);
    const QImage shown = about.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = LoadSkinPicture(density == 2 ? DoubleSizePath(path) : path)
                             .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), drawn.size());
    // Across the sun's edge, where a picture enlarged from the smaller one would be blurred.
    const int y = 127 * density;
    for (int x = 230 * density; x < 250 * density; ++x) {
        const QColor seen = shown.pixelColor(x, y);
        const QColor meant = drawn.pixelColor(x, y);
        EXPECT_LE(std::abs(seen.red() - meant.red()) + std::abs(seen.green() - meant.green()) +
                      std::abs(seen.blue() - meant.blue()),
                  6)
            << "at " << x << ',' << y << " (density " << density << ')';
    }
}

} // namespace
