// The temperature drawn as the tray picture: at each size trays use, the drawn glyphs lie
// inside the icon with room for their halo and reach 60 % of its height; a value that cannot
// reach that height exactly is drawn in whole degrees; a minus reads as a bar, not a dot.
#include "platform/ReadableColors.h"
#include "tray/TrayPictures.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kTraySizes[] = {16, 20, 22, 24, 32};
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
    for (const char* text : {"25", "-4"}) {
        const QImage image =
            TextPicture(QString::fromLatin1(text), QApplication::font()).pixmap(22).toImage();
        EXPECT_EQ(OpaquePixels(image, false), GlyphPixels(image).adjusted(-1, -1, 1, 1)) << text;
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << text;
    }
}

// The glyph pixels of the leftmost run of columns that hold any: the first glyph's ink.
QRect FirstGlyph(const QImage& image) {
    const QRect glyphs = GlyphPixels(image);
    int right = glyphs.left();
    const auto columnHasInk = [&](int x) {
        for (int y = glyphs.top(); y <= glyphs.bottom(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() >= 128 && pixel.lightness() >= 128) {
                return true;
            }
        }
        return false;
    };
    while (right + 1 <= glyphs.right() && columnHasInk(right + 1)) {
        ++right;
    }
    QImage run = image.copy();
    run.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = glyphs.left(); x <= right; ++x) {
            run.setPixelColor(x, y, image.pixelColor(x, y));
        }
    }
    return GlyphPixels(run);
}

// A bold hyphen at 16 pixels is a 3 x 2 dot; the minus is a bar at least 4 pixels long, twice
// as long as thick, a third as long as the digits are high, apart from them and haloed, so it
// reads on light and dark panels.
TEST(TrayTextPicture, MinusIsABarApartFromTheDigits) {
    for (const char* text : {"-20", "-4", "-18", "-0.5"}) {
        const QIcon icon = TextPicture(QString::fromLatin1(text), QApplication::font());
        for (int size : kTraySizes) {
            const auto layout =
                LayOutTrayText(QString::fromLatin1(text), QApplication::font(), size);
            ASSERT_TRUE(layout.has_value());
            if (!layout->text.startsWith(QChar(0x2212))) {
                continue; // "-0.5" in whole degrees is "0"
            }
            SCOPED_TRACE(testing::Message() << '"' << text << "\" at " << size << " px");
            const QImage image = icon.pixmap(QSize(size, size)).toImage();
            const QRect digits = GlyphPixels(image);
            const QRect minus = FirstGlyph(image);
            EXPECT_LT(minus.right(), digits.right()) << "the minus touches the digits";
            EXPECT_GE(minus.width(), 4);
            EXPECT_GE(minus.width(), 2 * minus.height()) << minus.width() << 'x' << minus.height();
            EXPECT_GE(3 * minus.width(), digits.height())
                << "minus " << minus.width() << " px wide, digits " << digits.height() << " high";
            for (int x = minus.left(); x <= minus.right(); ++x) {
                EXPECT_LT(image.pixelColor(x, minus.top() - 1).lightness(), 128) << "no halo above";
                EXPECT_LT(image.pixelColor(x, minus.bottom() + 1).lightness(), 128)
                    << "no halo below";
            }
        }
    }
}

// Runs of columns holding glyph pixels: one per glyph when no glyph touches the next.
int InkRuns(const QImage& image) {
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y) {
            const QColor pixel = image.pixelColor(x, y);
            ink = pixel.alpha() >= 128 && pixel.lightness() >= 128;
        }
        runs += ink && !inRun ? 1 : 0;
        inRun = ink;
    }
    return runs;
}

// "−20", "−40" and the like: at every drawn size from 16 to 32 pixels a column free of ink
// parts each glyph from the next (the halo fills it), so that no two digits run together.
TEST(TrayTextPicture, GlyphsNeverTouch) {
    for (const char* text : {"-20", "-40", "-13", "-18", "88", "100", "-3.5", "-0.5", "44"}) {
        const QIcon icon = TextPicture(QString::fromLatin1(text), QApplication::font());
        for (int size = 16; size <= 32; size += 2) {
            SCOPED_TRACE(testing::Message() << '"' << text << "\" at " << size << " px");
            const auto layout =
                LayOutTrayText(QString::fromLatin1(text), QApplication::font(), size);
            ASSERT_TRUE(layout.has_value());
            const QPixmap pixmap = icon.pixmap(QSize(size, size));
            ASSERT_EQ(pixmap.size(), QSize(size, size)) << "drawn at another size and scaled";
            EXPECT_EQ(InkRuns(pixmap.toImage()), layout->text.size())
                << "shown as " << layout->text.toStdString();
        }
    }
}

// The number is dark on light panels and light on dark ones, at 4.5:1 or more whatever the
// panel's colour, and its halo is of the other kind; a tray's own colour for icons is kept.
TEST(TrayTextPicture, ColoursReadOnThePanel) {
    for (int grey = 0; grey <= 255; grey += 5) {
        for (const QColor& panel : {QColor(grey, grey, grey), QColor(grey, grey / 2, 255 - grey),
                                    QColor(255 - grey, grey, grey / 3)}) {
            const TrayTextColors colors = TrayTextColorsOn(panel);
            EXPECT_GE(ContrastRatio(colors.fill, panel), kReadableContrast)
                << panel.name().toStdString();
            EXPECT_GE(ContrastRatio(colors.fill, colors.halo), kReadableContrast);
        }
    }
    EXPECT_LT(RelativeLuminance(TrayTextColorsOn(QColor(0xf0, 0xf0, 0xf0)).fill), 0.05);
    EXPECT_GT(RelativeLuminance(TrayTextColorsOn(QColor(0x20, 0x20, 0x20)).fill), 0.9);
    const TrayTextColors asked = TrayTextColorsIn(QColor(0x33, 0x33, 0x33));
    EXPECT_EQ(asked.fill, QColor(0x33, 0x33, 0x33));
    EXPECT_EQ(asked.halo, QColor(Qt::white));

    // Drawn in them: the glyphs take the fill, the ring around them the halo.
    const TrayTextColors dark = TrayTextColorsOn(Qt::white);
    const QImage image =
        TextPicture(QStringLiteral("25"), QApplication::font(), dark).pixmap(22).toImage();
    const QRect halo = OpaquePixels(image, true);
    const QRect glyphs = OpaquePixels(image, false);
    EXPECT_EQ(halo, glyphs.adjusted(-1, -1, 1, 1));
}

struct ShownCase {
    const char* text;
    int size;
    const char* shown;
};

TEST(TrayTextPicture, DecimalsGiveWayToWholeDegreesOnlyWhenTooSmall) {
    const ShownCase cases[] = {
        {"-3.5", 16, "\u22124"}, // halves go to the even neighbour; a true minus sign
        {"-3,5", 16, "\u22124"}, // the regional decimal comma
        {"2.5", 16, "2"},        {"-0.4", 16, "0"},  {"-0.5", 16, "0"}, // no minus zero
        {"25", 16, "25"},        {"100", 16, "100"}, {"-20", 16, "\u221220"},
        {"n/a", 16, "n/a"},      {"-", 16, "-"}, // no number: drawn as it is
    };
    for (const ShownCase& c : cases) {
        const auto layout =
            LayOutTrayText(QString::fromLatin1(c.text), QApplication::font(), c.size);
        ASSERT_TRUE(layout.has_value()) << c.text;
        EXPECT_EQ(layout->text, QString::fromUtf8(c.shown)) << '"' << c.text << "\" at " << c.size;
    }
}

// A kept reading's picture: the text at half its opacity, with an amber dot in the lower
// right corner that leaves the rest of the text as it was.
TEST(TrayTextPicture, StalePictureFadesTheTextAndMarksIt) {
    const QIcon text = TextPicture(QStringLiteral("-18"), QApplication::font());
    const QIcon stale = StalePicture(text);
    for (int size : kTraySizes) {
        SCOPED_TRACE(testing::Message() << size << " px");
        const QImage before = text.pixmap(QSize(size, size), 1.0).toImage();
        const QImage after = stale.pixmap(QSize(size, size), 1.0).toImage();
        const QColor mark = after.pixelColor(size * 13 / 16, size * 13 / 16);
        EXPECT_EQ(mark.alpha(), 255);
        EXPECT_GT(mark.red(), 200);
        EXPECT_LT(mark.blue(), 80);
        int strongest = 0;
        for (int y = 0; y < size / 2; ++y) {
            for (int x = 0; x < size; ++x) {
                strongest = std::max(strongest, before.pixelColor(x, y).alpha());
                EXPECT_LE(after.pixelColor(x, y).alpha(), before.pixelColor(x, y).alpha() / 2 + 1);
            }
        }
        EXPECT_EQ(strongest, 255) << "the text's upper half is drawn";
    }
}

} // namespace
