// Where the info window goes beside the panel: pure geometry, in coordinates relative to the
// primary screen's top-left corner.
#pragma once

#include "platform/PanelGeometry.h"

#include <QPoint>
#include <QSize>
#include <vector>

// The panel's edge, as passed to PlaceNearTray.
enum TaskbarEdge : int { TaskbarBottom = 1, TaskbarLeft = 2, TaskbarRight = 3, TaskbarTop = 4 };

struct PanelSide {
    int edge;
    int thickness;
};

// The edge tests made on the panel's rectangle, each on its own: every side that holds, in the
// order bottom, left, right, top. A rectangle covering the whole screen passes all four.
std::vector<PanelSide> PanelSides(const EdgeRect& panel, QSize screen);

// Top-left corner of a window of size `window` against the panel's inner edge, following the
// pointer along the panel and keeping 5 pixels from the screen's right edge; `current` for an
// unknown edge. Beside a left or right panel the window hangs below the pointer, or sits on
// the screen's bottom edge when it would run past it.
QPoint PlaceNearTray(int edge, int thickness, QPoint cursor, QSize window, QSize screen,
                     QPoint current);
