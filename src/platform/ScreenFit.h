// Sizing a dialog to its screen: wanted size shrunk to what the screen's free area holds with
// the window manager's frame around it, centred there.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// The client size that fits `wanted` into `available` with `frame` (the frame's extra width
// and height) around it, never below `minimum`.
QSize FittedClientSize(QSize wanted, QSize minimum, QSize available, QSize frame);

// Resizes the top-level `window` to `wanted`, shrunk to fit its screen's available area (a 2×
// scale on a small screen leaves little room), and centres it there.
void FitOnScreen(QWidget* window, QSize wanted);
