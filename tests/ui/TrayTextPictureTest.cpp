// The temperature drawn as the tray picture: at each size trays use, the drawn glyphs lie
// inside the icon with room for their halo and reach 60 % of its height; a value that cannot
// reach that height exactly is drawn in whole degrees.
#include "tray/TrayPictures.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

constexpr int kTraySizes[] = {16, 22, 24, 32};
const char* const kTexts[] = {"-18", "25", "100", "-3.5"};

// The bounding box of the opaque pixels that are light (the glyphs) or dark (their halo).
QRect OpaquePixels(const QImage& image, bool light) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() >= 128 && (pixel.lightness() >= 128) == light) {
                box = box.united(QRect(x, y, 1, 1));
            }
        }
    }
    return box;
}

QRect GlyphPixels(const QImage& image) {
    return OpaquePixels(image, true);
}

TEST(TrayTextPicture, TextFitsInsideAndReachesTheLegibleHeightAtEveryTraySize) {
    const QFont font = QApplication::font();
    for (const char* text : kTexts) {
        const QIcon icon = TextPicture(QString::fromLatin1(text), font);
        for (int size : kTraySizes) {
            SCOPED_TRACE(testing::Message() << '"' << text << "\" at " << size << " px");
            const QPixmap pixmap = icon.pixmap(QSize(size, size));
            ASSERT_EQ(pixmap.size(), QSize(size, size)) << "drawn at another size and scaled";
            const QRect glyphs = GlyphPixels(pixmap.toImage());
            ASSERT_FALSE(glyphs.isEmpty()) << "nothing drawn";
            // One pixel all round is left for the halo.
            EXPECT_TRUE(QRect(1, 1, size - 2, size - 2).contains(glyphs))
                << "glyphs at " << glyphs.x() << ',' << glyphs.y() << ' ' << glyphs.width() << 'x'
                << glyphs.height();
            EXPECT_GE(glyphs.height(), 0.6 * size)
                << "glyphs only " << glyphs.height() << " px high";
        }
    }
}

TEST(TrayTextPicture, HaloSurroundsTheGlyphsOnATransparentBackground) {
    const QImage image =
        TextPicture(QStringLiteral("25"), QApplication::font()).pixmap(22).toImage();
    EXPECT_EQ(OpaquePixels(image, false), GlyphPixels(image).adjusted(-1, -1, 1, 1));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

struct ShownCase {
    const char* text;
    int size;
    const char* shown;
};

TEST(TrayTextPicture, DecimalsGiveWayToWholeDegreesOnlyWhenTooSmall) {
    const ShownCase cases[] = {
        {"-3.5", 16, "-4"},                    // halves go to the even neighbour
        {"-3,5", 16, "-4"},                    // the regional decimal comma
        {"2.5", 16, "2"},   {"-0.4", 16, "0"}, // no minus zero
        {"25", 16, "25"},   {"100", 16, "100"}, {"n/a", 16, "n/a"}, // no number: drawn as it is
    };
    for (const ShownCase& c : cases) {
        const auto layout =
            LayOutTrayText(QString::fromLatin1(c.text), QApplication::font(), c.size);
        ASSERT_TRUE(layout.has_value()) << c.text;
        EXPECT_EQ(layout->text, QString::fromLatin1(c.shown))
            << '"' << c.text << "\" at " << c.size;
    }
}

} // namespace
