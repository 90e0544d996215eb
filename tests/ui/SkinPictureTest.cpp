// The skin's pixel work: premultiplication of a small hand-made PNG, opaque rectangles clipped
// to the picture, regions from pixels, and the errors of files that are no PNG.
#include "TempAppFolder.h"

#include "skin/SkinPicture.h"

#include <QImage>
#include <gmock/gmock.h>

namespace {

// The pixel's bytes as stored (premultiplied), not converted back to straight alpha.
QRgb StoredPixel(const QImage& picture, int x, int y) {
    return reinterpret_cast<const QRgb*>(picture.constScanLine(y))[x];
}

class SkinPictureTest : public TempAppFolder {
protected:
    QString WritePng(const QImage& image, const char* name) {
        const QString path = QString::fromStdString((Folder() / name).string());
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
};

struct PixelCase {
    QRgb skin;     // straight alpha, as in the file
    QRgb expected; // composited over white, then premultiplied
};

TEST_F(SkinPictureTest, ColoursAreCompositedOverWhiteThenMultipliedByAlpha) {
    const std::vector<PixelCase> cases = {
        {qRgba(255, 0, 0, 255), qRgba(255, 0, 0, 255)},   // opaque: unchanged
        {qRgba(0, 0, 255, 128), qRgba(64, 64, 128, 128)}, // half: white shows through
        {qRgba(0, 0, 0, 64), qRgba(48, 48, 48, 64)},      // faint black turns faint grey
        {qRgba(200, 100, 50, 1), qRgba(1, 1, 1, 1)},      // almost clear
        {qRgba(90, 180, 30, 0), qRgba(0, 0, 0, 0)},       // clear: colour dropped
    };
    QImage skin(static_cast<int>(cases.size()), 1, QImage::Format_ARGB32);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        skin.setPixel(static_cast<int>(i), 0, cases[i].skin);
    }
    const QImage picture = LoadSkinPicture(WritePng(skin, "tiny.png"));

    ASSERT_EQ(picture.size(), skin.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(StoredPixel(picture, static_cast<int>(i), 0), cases[i].expected)
            << "pixel " << i << ": " << std::hex << StoredPixel(picture, static_cast<int>(i), 0);
    }
}

TEST_F(SkinPictureTest, SkinWithoutAlphaIsOpaque) {
    QImage skin(2, 1, QImage::Format_RGB888);
    skin.setPixel(0, 0, qRgb(10, 20, 30));
    skin.setPixel(1, 0, qRgb(0, 0, 0));
    const QImage picture = LoadSkinPicture(WritePng(skin, "rgb.png"));
    EXPECT_EQ(StoredPixel(picture, 0, 0), qRgba(10, 20, 30, 255));
    EXPECT_EQ(StoredPixel(picture, 1, 0), qRgba(0, 0, 0, 255));
}

TEST_F(SkinPictureTest, FileThatIsNoPngGivesTheReadersError) {
    QImage jpeg(4, 4, QImage::Format_RGB32);
    jpeg.fill(Qt::red);
    const QString path = QString::fromStdString((Folder() / "photo.png").string());
    ASSERT_TRUE(jpeg.save(path, "JPG"));
    WriteFile(Folder() / "text.png", "not a picture\n");
    WriteFile(Folder() / "cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));

    for (const char* name : {"photo.png", "text.png", "cut.png"}) {
        const QString file = QString::fromStdString((Folder() / name).string());
        try {
            LoadSkinPicture(file);
            ADD_FAILURE() << name << " was read";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), ::testing::StartsWith("Cannot read image \"" +
                                                            file.toStdString() + "\". "));
            EXPECT_GT(std::string(error.what()).size(), file.size() + 23) << "no reader error";
        }
    }
}

TEST(MakeOpaque, SetsAlphaInsideTheRectangleClippedToThePicture) {
    struct Case {
        QRect rect;
        const char* opaque; // rows of the 4 x 3 picture, 'x' where alpha becomes 255
    };
    const std::vector<Case> cases = {
        {QRect(1, 0, 2, 2), ".xx..xx....."},
        {QRect(2, 1, 5, 5), "......xx..xx"}, // beyond the right and bottom edges
        {
            QRect(-3, -3, 4, 5),
            "x...x.......",
        },                                   // before the left and top edges
        {QRect(5, 0, 2, 2), "............"}, // wholly outside
    };
    for (const Case& test : cases) {
        QImage picture(4, 3, QImage::Format_ARGB32_Premultiplied);
        picture.fill(qRgba(5, 6, 7, 9));
        MakeOpaque(picture, test.rect);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                const bool opaque = test.opaque[y * 4 + x] == 'x';
                EXPECT_EQ(StoredPixel(picture, x, y), qRgba(5, 6, 7, opaque ? 255 : 9))
                    << "rect " << test.rect.x() << "," << test.rect.y() << " pixel " << x << ","
                    << y;
            }
        }
    }
}

TEST(PixelRegion, HoldsExactlyThePixelsThatPassTheTest) {
    QImage picture(5, 2, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    for (const QPoint point : {QPoint(1, 0), QPoint(2, 0), QPoint(4, 0), QPoint(0, 1)}) {
        picture.setPixel(point, qRgba(0, 0, 0, 200));
    }
    const QRegion region = PixelRegion(picture, [](QRgb pixel) { return qAlpha(pixel) > 0; });
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(region.contains(QPoint(x, y)), qAlpha(picture.pixel(x, y)) > 0)
                << x << "," << y;
        }
    }
}

// A skin of alternating clear and solid pixels would take a rectangle per pixel, more than
// the X server takes in one request: its shape is made of cells instead, and still holds
// every solid pixel.
TEST_F(SkinPictureTest, ShapeOfScatteredPixelsStaysBounded) {
    QImage checkerboard(2100, 2100, QImage::Format_ARGB32);
    for (int y = 0; y < checkerboard.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(checkerboard.scanLine(y));
        for (int x = 0; x < checkerboard.width(); ++x) {
            line[x] = (x + y) % 2 == 0 ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0);
        }
    }
    const QImage picture = LoadSkinPicture(WritePng(checkerboard, "checkerboard.png"));
    const QRegion region = PixelRegion(picture, [](QRgb pixel) { return qAlpha(pixel) > 0; });
    EXPECT_LE(region.rectCount(), kMaxShapeRects);
    for (const QPoint solid :
         {QPoint(0, 0), QPoint(1, 1), QPoint(2098, 0), QPoint(2099, 2099), QPoint(1049, 1051)}) {
        EXPECT_TRUE(region.contains(solid)) << solid.x() << "," << solid.y();
    }
    EXPECT_EQ(region.boundingRect(), picture.rect());

    // A skin of few runs keeps its exact shape: a disc.
    QImage disc(400, 400, QImage::Format_ARGB32);
    disc.fill(Qt::transparent);
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            if ((x - 200) * (x - 200) + (y - 200) * (y - 200) < 150 * 150) {
                disc.setPixel(x, y, qRgba(0, 0, 0, 255));
            }
        }
    }
    const QRegion shape = PixelRegion(disc, [](QRgb pixel) { return qAlpha(pixel) > 0; });
    for (int y = 0; y < 400; y += 3) {
        for (int x = 0; x < 400; x += 3) {
            ASSERT_EQ(shape.contains(QPoint(x, y)), qAlpha(disc.pixel(x, y)) > 0) << x << "," << y;
        }
    }
}

TEST_F(SkinPictureTest, SkinLargerThanTheLimitIsRefused) {
    for (const QSize size : {QSize(kMaxSkinSide + 1, 1), QSize(1, kMaxSkinSide + 1)}) {
        QImage skin(size, QImage::Format_ARGB32);
        skin.fill(Qt::white);
        const QString path = WritePng(skin, "large.png");
        EXPECT_THAT([&path] { LoadSkinPicture(path); },
                    ::testing::ThrowsMessage<std::runtime_error>(
                        "Cannot read image \"" + path.toStdString() +
                        "\". The picture is larger than 4096 x 4096 pixels"));
    }
    QImage largest(kMaxSkinSide, 1, QImage::Format_ARGB32);
    largest.fill(Qt::white);
    EXPECT_EQ(LoadSkinPicture(WritePng(largest, "largest.png")).width(), kMaxSkinSide);
}

} // namespace
