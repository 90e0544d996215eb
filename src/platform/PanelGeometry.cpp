// The panel's rectangle from the primary screen's geometry minus its available geometry.
// Where panels stand at more than one edge, the first of bottom, top, left, right is taken.
#include "platform/PanelGeometry.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

PanelPlacement PrimaryScreenPanel() {
    PanelPlacement placement;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return placement;
    }
    const QRect whole = screen->geometry();
    const QRect available = screen->availableGeometry().translated(-whole.topLeft());
    const int width = whole.width();
    const int height = whole.height();
    placement.origin = whole.topLeft();
    placement.screen = QSize(width, height);
    if (available.bottom() + 1 < height) {
        placement.panel = EdgeRect{0, available.bottom() + 1, width, height};
    } else if (available.top() > 0) {
        placement.panel = EdgeRect{0, 0, width, available.top()};
    } else if (available.left() > 0) {
        placement.panel = EdgeRect{0, 0, available.left(), height};
    } else if (available.right() + 1 < width) {
        placement.panel = EdgeRect{available.right() + 1, 0, width, height};
    }
    return placement;
}
