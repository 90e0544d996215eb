#include "tray/ConditionTrayPicture.h"

#include "tray/DrawnIconEngine.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace {

// Of the icon's side: the condition stands in an upper corner, the number in front of it moved
// to the opposite lower corner, so that each keeps as much of the square as it can.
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

// How many drawn pixels of the condition at `at` the number at `numberAt` leaves in sight.
int Visible(const QImage& condition, QPoint at, const QImage& number, QPoint numberAt) {
    int visible = 0;
    for (int y = 0; y < condition.height(); ++y) {
        for (int x = 0; x < condition.width(); ++x) {
            const QPoint over = at + QPoint(x, y) - numberAt;
            const bool covered = number.rect().contains(over) && qAlpha(number.pixel(over)) == 255;
            visible += qAlpha(condition.pixel(x, y)) != 0 && !covered ? 1 : 0;
        }
    }
    return visible;
}

void DrawBoth(QPainter& painter, int size, const QIcon& condition, const QIcon& text) {
    const int side = static_cast<int>(std::lround(size * kConditionShare));
    const QPixmap picture = condition.pixmap(QSize(side, side), 1.0);
    const QPixmap number = text.pixmap(QSize(size, size), 1.0);
    const QImage pictureImage = picture.toImage();
    const QImage numberImage = number.toImage();
    const QRect drawn = Drawn(numberImage);
    // The condition in the upper right with the number in the lower left, or the other way
    // round, whichever leaves more of the condition in sight ("-4" leaves room above the minus).
    const int bottom = size - 1 - drawn.bottom();
    const QPoint rightPicture(size - side, 0), leftNumber(-drawn.left(), bottom);
    const QPoint leftPicture(0, 0), rightNumber(size - 1 - drawn.right(), bottom);
    const bool right = Visible(pictureImage, rightPicture, numberImage, leftNumber) >=
                       Visible(pictureImage, leftPicture, numberImage, rightNumber);
    painter.drawPixmap(right ? rightPicture : leftPicture, picture);
    painter.drawPixmap(right ? leftNumber : rightNumber, number);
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
        DrawBoth(painter, size, condition, text);
    }));
}

QString ConditionTrayName(TrayShows shows, const QIcon& condition, const QString& text,
                          const QString& words) {
    if (condition.isNull() || words.isEmpty() || shows == TrayShows::Temperature) {
        return text;
    }
    return shows == TrayShows::Condition ? words : text + QStringLiteral(", ") + words;
}
