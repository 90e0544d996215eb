// Colours that read: the contrast of two colours as WCAG 2 measures it, a colour moved just far
// enough from a background to read on it, and the colour sets of the windows that do not take
// the style's own (the info window's card, the tray number).
#pragma once

#include "tray/TrayPictures.h"

#include <QColor>
#include <QPalette>
#include <QString>

// The least contrast for text (WCAG 2, level AA for normal text).
inline constexpr double kReadableContrast = 4.5;

// WCAG 2 relative luminance, 0 for black to 1 for white.
double RelativeLuminance(const QColor& color);
// (L1 + 0.05) / (L2 + 0.05) of the lighter to the darker colour: 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);
// True when light text reads better on the colour than dark text.
bool IsDarkBackground(const QColor& background);
// The colour itself when it reaches the contrast on the background; otherwise the same hue
// lightened (on a dark background) or darkened (on a light one) just until it does.
QColor ReadableOn(const QColor& color, const QColor& background,
                  double contrast = kReadableContrast);

// A style sheet rule giving a label's text the colour, made readable on the background.
QString ReadableColorRule(const QColor& color, const QColor& background);

// The info window's colours: a tooltip-like card where the palette is light, a dark card where
// it is dark; every text colour reads on the background.
struct CardColors {
    QColor background;
    QColor text;   // captions, town, weekdays
    QColor accent; // values
    // Text and values of a reading that is no longer current: fainter, still readable.
    QColor dimmedText;
    QColor dimmedAccent;
    QColor frame;
};
CardColors InfoCardColors(const QPalette& palette);

// The tray number on a panel of the colour: light with a dark halo on a dark panel, dark with a
// light halo on a light one; the halo keeps it apart from a busy wallpaper.
TrayTextColors TrayTextColorsOn(const QColor& panel);
// The tray number in the colour a tray asks icons to draw in, with a halo that contrasts.
TrayTextColors TrayTextColorsIn(const QColor& foreground);
