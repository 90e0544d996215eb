// Pictures for the tray icon, drawn in code for each size asked of them, when it is asked: the
// four frames of the download animation, the warning sign, and a short text rendered as an icon.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

// Four frames of a black circular arrow, each turned a quarter further.
QList<QIcon> RefreshAnimationFrames();
// A yellow triangle with an exclamation mark.
QIcon WarningPicture();
// A picture of a reading kept after a failed fetch: `picture` faded, with a small amber dot in
// its lower right corner.
QIcon StalePicture(const QIcon& picture);
// The colours of a text picture: its glyphs, and the thin halo around them that keeps them
// apart from a busy background.
struct TrayTextColors {
    QColor fill = Qt::white;
    QColor halo = Qt::black;
};
// The text on a transparent background at any size, in the largest bold face of the font's
// family that fits, each glyph apart from the next.
QIcon TextPicture(const QString& text, const QFont& font, const TrayTextColors& colors = {});

// How a text is drawn into a square icon of `size` pixels.
struct TrayTextLayout {
    struct Glyph {
        QString text;  // one character
        QPoint origin; // its baseline's start
    };
    QString text;        // what is shown: the text, or its whole degrees when that reads larger,
                         // a leading "-" as the minus sign U+2212
    QFont font;          // pixel size and stretch chosen for the square
    QList<Glyph> glyphs; // the characters after the minus sign, placed by their ink so that
                         // a column of at least one pixel parts each from the next
    QRect minus;         // the minus sign, drawn as a bar; empty for a text without one
    QRect ink;           // the drawn pixels in the square, without the halo
};
// The exact text when it reaches 60 % of the icon's height; otherwise the value rounded to
// whole degrees, when that reads larger. Nothing when no face fits at all.
std::optional<TrayTextLayout> LayOutTrayText(const QString& text, QFont font, int size);
