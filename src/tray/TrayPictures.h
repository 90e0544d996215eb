// Pictures for the tray icon, drawn in code at every common tray size: the four frames of the
// download animation, the warning sign, and a short text rendered as an icon.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QString>

// Four frames of a black circular arrow, each turned a quarter further.
QList<QIcon> RefreshAnimationFrames();
// A yellow triangle with an exclamation mark.
QIcon WarningPicture();
// The text on a transparent background, as large as fits each size, in `color` with a thin
// halo of `halo` so that it stays legible on light and dark panels.
QIcon TextPicture(const QString& text, const QFont& font, const QColor& color, const QColor& halo);
