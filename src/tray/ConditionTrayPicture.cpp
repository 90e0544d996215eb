#include "tray/ConditionTrayPicture.h"

#include "tray/DrawnIconEngine.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace {

// Of the icon's side: the condition stands in the upper right corner, the number in front of it
// moved to the lower left, so that each keeps as much of the square as it can.
constexpr double kConditionShare = 0.7;

// The box of the pixels a picture draws (its glyphs and their halo for a text).
QRect Drawn(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                box = box.united(QRect(x, y, 1, 1));
            }
        }
    }
    return box;
}

} // namespace

QIcon ConditionTrayPicture(TrayShows shows, const QIcon& condition, const QIcon& text) {
    if (condition.isNull() || shows == TrayShows::Temperature) {
        return text;
    }
    if (shows == TrayShows::Condition) {
        return condition;
    }
    return QIcon(new DrawnIconEngine([condition, text](QPainter& painter, int size) {
        const int side = static_cast<int>(std::lround(size * kConditionShare));
        painter.drawPixmap(size - side, 0, condition.pixmap(QSize(side, side), 1.0));
        const QPixmap number = text.pixmap(QSize(size, size), 1.0);
        const QRect drawn = Drawn(number.toImage());
        painter.drawPixmap(-drawn.left(), size - 1 - drawn.bottom(), number);
    }));
}

QString ConditionTrayName(TrayShows shows, const QIcon& condition, const QString& text,
                          const QString& words) {
    if (condition.isNull() || words.isEmpty() || shows == TrayShows::Temperature) {
        return text;
    }
    return shows == TrayShows::Condition ? words : text + QStringLiteral(", ") + words;
}
