// Where the desktop's panel (taskbar) lies on the primary screen.
#pragma once

#include <QPoint>
#include <QSize>
#include <optional>

// A rectangle given by its edges; right and bottom lie just outside it.
struct EdgeRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The primary screen's size, and the panel's rectangle relative to the screen's top-left
// corner: the strip of the screen's geometry that its available geometry leaves out (the
// panel's strut). No value when the screen has no such strip.
struct PanelPlacement {
    QPoint origin; // the primary screen's top-left corner in desktop coordinates
    QSize screen;
    std::optional<EdgeRect> panel;
};
PanelPlacement PrimaryScreenPanel();
