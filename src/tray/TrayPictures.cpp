// Tray pictures drawn with QPainter on a 16-unit design grid, scaled to each icon size.
#include "tray/TrayPictures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {

// Sizes that trays ask for; QIcon picks the nearest, so each is drawn sharp.
constexpr int kIconSizes[] = {16, 20, 22, 24, 32, 48, 64};
constexpr double kDesignGrid = 16.0;

QIcon DrawAtEverySize(const std::function<void(QPainter&, int)>& draw) {
    QIcon icon;
    for (int size : kIconSizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, size);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void DrawRefreshArrow(QPainter& painter, int size, int quarter) {
    painter.scale(size / kDesignGrid, size / kDesignGrid);
    painter.translate(8, 8);
    painter.rotate(90.0 * quarter);
    // A three-quarter ring, open at the top right, with an arrow head at its open end.
    painter.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(-5.5, -5.5, 11, 11), 90 * 16, 270 * 16);
    QPainterPath head;
    head.moveTo(-0.5, -8.5);
    head.lineTo(4.0, -5.5);
    head.lineTo(-0.5, -2.5);
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(head);
}

void DrawWarning(QPainter& painter, int size) {
    painter.scale(size / kDesignGrid, size / kDesignGrid);
    QPainterPath triangle;
    triangle.moveTo(8, 1);
    triangle.lineTo(15.3, 14.8);
    triangle.lineTo(0.7, 14.8);
    triangle.closeSubpath();
    painter.setPen(QPen(QColor(96, 64, 0), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(255, 204, 0));
    painter.drawPath(triangle);
    painter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(8, 5.5), QPointF(8, 9.8));
    painter.drawPoint(QPointF(8, 12.6));
}

// The largest pixel size at which the text fits the square, never below a readable minimum.
QFont FittedFont(const QString& text, QFont font, int size) {
    constexpr int kSmallestPixels = 6;
    for (int pixels = size; pixels > kSmallestPixels; --pixels) {
        font.setPixelSize(pixels);
        QFontMetricsF metrics(font);
        if (metrics.horizontalAdvance(text) <= size - 1 && metrics.capHeight() <= size * 0.7) {
            return font;
        }
    }
    font.setPixelSize(kSmallestPixels);
    return font;
}

void DrawText(QPainter& painter, int size, const QString& text, const QFont& font,
              const QColor& color, const QColor& halo) {
    const QFont fitted = FittedFont(text, font, size);
    QFontMetricsF metrics(fitted);
    const double x = (size - metrics.horizontalAdvance(text)) / 2.0;
    const double baseline = (size + metrics.capHeight()) / 2.0;
    QPainterPath path;
    path.addText(QPointF(x, baseline), fitted, text);
    painter.strokePath(
        path, QPen(halo, std::max(1.0, size / 16.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, color);
}

} // namespace

QList<QIcon> RefreshAnimationFrames() {
    QList<QIcon> frames;
    for (int quarter = 0; quarter < 4; ++quarter) {
        frames.append(DrawAtEverySize(
            [quarter](QPainter& painter, int size) { DrawRefreshArrow(painter, size, quarter); }));
    }
    return frames;
}

QIcon WarningPicture() {
    return DrawAtEverySize(DrawWarning);
}

QIcon TextPicture(const QString& text, const QFont& font, const QColor& color, const QColor& halo) {
    return DrawAtEverySize(
        [&](QPainter& painter, int size) { DrawText(painter, size, text, font, color, halo); });
}
