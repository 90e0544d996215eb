#include "skin/SkinPicture.h"

#include <QImageReader>
#include <QVector>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// value × alpha / 255, rounded to the nearest integer.
int Scale(int value, int alpha) {
    return (value * alpha + 127) / 255;
}

// One colour byte composited over white by the alpha, then premultiplied.
int PremultipliedOverWhite(int value, int alpha) {
    return Scale(Scale(value, alpha) + Scale(255, 255 - alpha), alpha);
}

// Runs of square cells, `cell` pixels on each side, that hold a passing pixel; one band of
// runs per row of cells, y-x sorted as QRegion::setRects requires. Nothing when they are more
// than kMaxShapeRects.
std::optional<QVector<QRect>> CellRuns(const std::vector<uint8_t>& passes, int width, int height,
                                       int cell) {
    const int columns = (width + cell - 1) / cell;
    std::vector<uint8_t> filled(static_cast<std::size_t>(columns));
    QVector<QRect> runs;
    for (int top = 0; top < height; top += cell) {
        const int rows = std::min(cell, height - top);
        std::fill(filled.begin(), filled.end(), 0);
        for (int y = top; y < top + rows; ++y) {
            const uint8_t* line = passes.data() + static_cast<std::size_t>(y) * width;
            for (int x = 0; x < width; ++x) {
                filled[static_cast<std::size_t>(x / cell)] |= line[x];
            }
        }
        for (int column = 0; column < columns;) {
            if (filled[static_cast<std::size_t>(column)] == 0) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < columns && filled[static_cast<std::size_t>(column)] != 0) {
                ++column;
            }
            const int right = std::min(column * cell, width);
            runs.append(QRect(start * cell, top, right - start * cell, rows));
            if (runs.size() > kMaxShapeRects) {
                return std::nullopt;
            }
        }
    }
    return runs;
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
    const QSize size = reader.size();
    if (size.width() > kMaxSkinSide || size.height() > kMaxSkinSide) {
        throw std::runtime_error(
            QStringLiteral("Cannot read image \"%1\". The picture is larger than %2 x %2 pixels")
                .arg(path)
                .arg(kMaxSkinSide)
                .toStdString());
    }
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
    const int width = pixels.width();
    const int height = pixels.height();
    std::vector<uint8_t> passes(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            passes[static_cast<std::size_t>(y) * width + x] = test(line[x]) ? 1 : 0;
        }
    }
    // A cell as large as the picture gives one rectangle at most, so the doubling ends.
    for (int cell = 1;; cell *= 2) {
        if (const auto runs = CellRuns(passes, width, height, cell)) {
            QRegion region;
            region.setRects(runs->constData(), static_cast<int>(runs->size()));
            return region;
        }
    }
}
