// Tray pictures drawn for the size the tray asks for, when it asks: the symbols with QPainter on
// a 16-unit design grid scaled to the size, the text hinted in a face chosen for the size.
#include "tray/TrayPictures.h"

#include "tray/DrawnIconEngine.h"

#include <QColor>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kDesignGrid = 16.0;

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

// A kept reading: the picture faded, an amber dot in its lower right corner.
constexpr double kStaleOpacity = 0.5;
void DrawStaleMark(QPainter& painter, int size) {
    painter.scale(size / kDesignGrid, size / kDesignGrid);
    painter.setPen(QPen(QColor(96, 64, 0), 1.0));
    painter.setBrush(QColor(255, 176, 0));
    painter.drawEllipse(QPointF(13.0, 13.0), 2.6, 2.6);
}

constexpr int kHalo = 1;               // pixels of halo around every glyph
constexpr double kLegibleHeight = 0.6; // of the icon height, the least a text should reach
constexpr int kMildestStretch = 80;    // narrowest face for the exact text
constexpr int kNarrowestStretch = 40;  // narrowest face once rounding cannot help

// The whole degrees of a number text ("." or "," as the decimal mark), halves to the even
// neighbour; the text itself when it is no number or already whole.
QString WholeDegrees(const QString& text) {
    bool isNumber = false;
    const double value = QString(text).replace(u',', u'.').toDouble(&isNumber);
    if (!isNumber || !std::isfinite(value)) {
        return text;
    }
    const double whole = std::nearbyint(value) + 0.0; // + 0.0 turns -0 into 0
    return QString::number(whole, 'f', 0);
}

constexpr QChar kMinusSign(0x2212);

// A leading "-" of a number becomes the minus sign, which is drawn as a bar of its own.
QString WithMinusSign(QString text) {
    if (text.size() > 1 && text.front() == u'-') {
        text.front() = kMinusSign;
    }
    return text;
}

// The ink boxes of a text's characters in one font at any pixel size and stretch. Each stretch
// asks the font database once; the other pixel sizes are that face set to another size, which
// asks it nothing, so that trying every size for a square costs a few look-ups, not one each.
class FaceMeasure {
public:
    explicit FaceMeasure(QFont font) : font_(std::move(font)) {}

    // The font at that size and stretch, as the text is drawn in it.
    QFont Font(int pixels, int stretch) const {
        QFont font = font_;
        font.setPixelSize(pixels);
        font.setStretch(stretch);
        return font;
    }

    // Each character's ink box relative to its own baseline's start.
    QList<QRect> InkBoxes(const QString& characters, int pixels, int stretch) {
        QRawFont& face = Face(stretch);
        const QList<quint32> glyphs =
            face.isValid() ? face.glyphIndexesForString(characters) : QList<quint32>();
        QList<QRect> boxes;
        if (glyphs.size() != characters.size() || glyphs.contains(0)) {
            // A character the face lacks comes from another font: measured as drawn.
            const QFontMetrics metrics(Font(pixels, stretch));
            for (const QChar character : characters) {
                boxes.append(metrics.tightBoundingRect(QString(character)));
            }
            return boxes;
        }
        face.setPixelSize(pixels);
        for (const quint32 glyph : glyphs) {
            // As the font's metrics give a text's ink: reaching the baseline at least, so that
            // a hyphen stands where it does in a line.
            const QRectF box = face.boundingRect(glyph);
            const int top = std::min(0, qRound(box.y()));
            const int bottom = std::max(0, qRound(box.y()) + qRound(box.height()));
            boxes.append(QRect(qRound(box.x()), top, qRound(box.width()), bottom - top));
        }
        return boxes;
    }

private:
    QRawFont& Face(int stretch) {
        auto found = faces_.find(stretch);
        if (found == faces_.end()) {
            found = faces_.insert(stretch, QRawFont::fromFont(Font(font_.pixelSize(), stretch)));
        }
        return *found;
    }

    QFont font_;
    QHash<int, QRawFont> faces_; // by stretch
};

// The minus bar in a face: as long as a digit's crossbar (at least a third of the digits'
// height) and about as thick as its strokes, so that it reads as a minus at 16 pixels, where a
// bold hyphen shrinks to a dot.
struct MinusBar {
    int length;
    int thickness;
};
MinusBar MinusBarFor(const QRect& zero) {
    const int thickness = std::max(2, (zero.height() + 3) / 7);
    // In a narrow face a crossbar is short; the bar keeps a third of the digits' height.
    return {std::max({4, zero.width() - 1, (zero.height() + 2) / 3, 2 * thickness}), thickness};
}

// An empty column between two glyphs (and between the minus and the first digit), which the
// halo fills, so that the glyphs never touch.
constexpr int kGlyphGap = 1;

// The largest face, and at that size the widest, in which the text's ink, its gaps and its halo
// fit the square; nothing when even the smallest does not.
std::optional<TrayTextLayout> FitText(const QString& text, FaceMeasure& faces, int size,
                                      int narrowest) {
    constexpr int kSmallestPixels = 6;
    const int room = size - 2 * kHalo;
    const int gap = kGlyphGap;
    const bool negative = text.size() > 1 && text.front() == kMinusSign;
    const QString digits = negative ? text.mid(1) : text;
    // The digits and, last, the zero whose crossbar sizes the minus bar.
    const QString measured = digits + u'0';
    // Digits are about 0.72 em high, so a face larger than the square can still fit.
    for (int pixels = size * 3 / 2; pixels >= kSmallestPixels; --pixels) {
        for (int stretch = 100; stretch >= narrowest; stretch -= 5) {
            QList<QRect> boxes = faces.InkBoxes(measured, pixels, stretch);
            const QRect zero = boxes.takeLast();
            QRect ink;
            int width = 0;
            for (const QRect& box : boxes) {
                ink = ink.united(box);
                width += box.width();
            }
            width += gap * static_cast<int>(boxes.size() - 1);
            const MinusBar bar = MinusBarFor(zero);
            const int barWidth = negative ? bar.length + gap : 0;
            if (ink.height() > room) {
                // A narrower face of this size is as high: only a smaller size can fit.
                break;
            }
            if (barWidth + width > room) {
                continue;
            }
            const int left = (size - barWidth - width) / 2;
            const int top = (size - ink.height()) / 2;
            const int baseline = top - ink.top();
            TrayTextLayout layout{text, faces.Font(pixels, stretch), {}, QRect(), QRect()};
            int x = left + barWidth;
            for (qsizetype i = 0; i < boxes.size(); ++i) {
                layout.glyphs.append(
                    {QString(digits.at(i)), QPoint(x - boxes[i].left(), baseline)});
                layout.ink = layout.ink.united(boxes[i].translated(x - boxes[i].left(), baseline));
                x += boxes[i].width() + gap;
            }
            if (negative) {
                layout.minus = QRect(left, top + (ink.height() - bar.thickness) / 2, bar.length,
                                     bar.thickness);
                layout.ink = layout.ink.united(layout.minus);
            }
            return layout;
        }
    }
    return std::nullopt;
}

void DrawText(QPainter& painter, int size, const QString& text, const QFont& font,
              const TrayTextColors& colors) {
    const std::optional<TrayTextLayout> layout = LayOutTrayText(text, font, size);
    if (!layout) {
        return;
    }
    painter.setFont(layout->font);
    // The halo: the text drawn one pixel off in each of the eight directions, and the bar
    // one pixel larger all round.
    painter.setPen(colors.halo);
    for (int dx = -kHalo; dx <= kHalo; ++dx) {
        for (int dy = -kHalo; dy <= kHalo; ++dy) {
            if (dx == 0 && dy == 0) {
                continue;
            }
            for (const TrayTextLayout::Glyph& glyph : layout->glyphs) {
                painter.drawText(glyph.origin + QPoint(dx, dy), glyph.text);
            }
        }
    }
    if (!layout->minus.isEmpty()) {
        painter.fillRect(layout->minus.adjusted(-kHalo, -kHalo, kHalo, kHalo), colors.halo);
    }
    painter.setPen(colors.fill);
    for (const TrayTextLayout::Glyph& glyph : layout->glyphs) {
        painter.drawText(glyph.origin, glyph.text);
    }
    painter.fillRect(layout->minus, colors.fill);
}

} // namespace

QList<QIcon> RefreshAnimationFrames() {
    QList<QIcon> frames;
    for (int quarter = 0; quarter < 4; ++quarter) {
        frames.append(QIcon(new DrawnIconEngine(
            [quarter](QPainter& painter, int size) { DrawRefreshArrow(painter, size, quarter); })));
    }
    return frames;
}

QIcon WarningPicture() {
    return QIcon(new DrawnIconEngine(DrawWarning));
}

QIcon StalePicture(const QIcon& picture) {
    return QIcon(new DrawnIconEngine([picture](QPainter& painter, int size) {
        painter.setOpacity(kStaleOpacity);
        painter.drawPixmap(0, 0, picture.pixmap(QSize(size, size), 1.0));
        painter.setOpacity(1.0);
        DrawStaleMark(painter, size);
    }));
}

std::optional<TrayTextLayout> LayOutTrayText(const QString& text, QFont font, int size) {
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setPixelSize(size);
    FaceMeasure faces(font);
    std::optional<TrayTextLayout> exact =
        FitText(WithMinusSign(text), faces, size, kMildestStretch);
    const auto legible = [size](const std::optional<TrayTextLayout>& layout) {
        // The ink box counts the antialiased rows at the top and bottom; one of them is faint.
        return layout && layout->ink.height() - 1 >= kLegibleHeight * size;
    };
    if (legible(exact)) {
        return exact;
    }
    const std::optional<TrayTextLayout> whole =
        FitText(WithMinusSign(WholeDegrees(text)), faces, size, kNarrowestStretch);
    if (legible(whole) || !exact || (whole && whole->ink.height() > exact->ink.height())) {
        return whole;
    }
    return exact;
}

QIcon TextPicture(const QString& text, const QFont& font, const TrayTextColors& colors) {
    return QIcon(new DrawnIconEngine([text, font, colors](QPainter& painter, int size) {
        DrawText(painter, size, text, font, colors);
    }));
}
