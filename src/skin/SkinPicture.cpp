#include "skin/SkinPicture.h"

#include <QImageReader>
#include <QVector>
#include <stdexcept>

namespace {

// value × alpha / 255, rounded to the nearest integer.
int Scale(int value, int alpha) {
    return (value * alpha + 127) / 255;
}

// One colour byte composited over white by the alpha, then premultiplied.
int PremultipliedOverWhite(int value, int alpha) {
    return Scale(Scale(value, alpha) + Scale(255, 255 - alpha), alpha);
}

} // namespace

QImage PremultipliedSkin(const QImage& skin) {
    const QImage straight = skin.convertToFormat(QImage::Format_ARGB32);
    QImage picture(straight.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < straight.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < straight.width(); ++x) {
            const int alpha = qAlpha(from[x]);
            to[x] = qRgba(PremultipliedOverWhite(qRed(from[x]), alpha),
                          PremultipliedOverWhite(qGreen(from[x]), alpha),
                          PremultipliedOverWhite(qBlue(from[x]), alpha), alpha);
        }
    }
    return picture;
}

QImage LoadSkinPicture(const QString& path) {
    QImageReader reader(path, "png");
    const QImage skin = reader.read();
    if (skin.isNull()) {
        throw std::runtime_error(QStringLiteral("Cannot read image \"%1\". %2")
                                     .arg(path, reader.errorString())
                                     .toStdString());
    }
    return PremultipliedSkin(skin);
}

QString DoubleSizePath(const QString& path) {
    const QString suffix = QStringLiteral(".png");
    const QString stem = path.endsWith(suffix) ? path.chopped(suffix.size()) : path;
    return stem + QStringLiteral("@2x") + suffix;
}

void MakeOpaque(QImage& picture, const QRect& rect) {
    const QRect clipped = rect.intersected(picture.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            line[x] |= 0xff000000U;
        }
    }
}

QRegion PixelRegion(const QImage& picture, const std::function<bool(QRgb)>& test) {
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Runs of one row are y-x sorted and banded, as QRegion::setRects requires.
    QVector<QRect> runs;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int x = 0;
        while (x < pixels.width()) {
            if (!test(line[x])) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < pixels.width() && test(line[x])) {
                ++x;
            }
            runs.append(QRect(start, y, x - start, 1));
        }
    }
    QRegion region;
    region.setRects(runs.constData(), static_cast<int>(runs.size()));
    return region;
}
