// Placement of the info window beside the panel.
#include "app/TrayPlacement.h"

namespace {

constexpr int kRightMargin = 5;

int LeftFollowingPointer(QPoint cursor, QSize window, QSize screen) {
    if (cursor.x() + window.width() + kRightMargin <= screen.width()) {
        return cursor.x();
    }
    return screen.width() - window.width() - kRightMargin;
}

int TopBesideSidePanel(QPoint cursor, QSize window, QSize screen) {
    if (cursor.y() + window.height() > screen.height()) {
        return screen.height() - window.height();
    }
    return cursor.y();
}

} // namespace

std::vector<PanelSide> PanelSides(const EdgeRect& panel, QSize screen) {
    const int width = screen.width();
    const int height = screen.height();
    const int horizontal = panel.bottom - panel.top;
    const int vertical = panel.right - panel.left;
    std::vector<PanelSide> sides;
    if (panel.left <= 0 && panel.right >= width && panel.bottom >= height) {
        sides.push_back({TaskbarBottom, horizontal});
    }
    if (panel.left <= 0 && panel.bottom >= height && panel.top <= 0) {
        sides.push_back({TaskbarLeft, vertical});
    }
    if (panel.top <= 0 && panel.bottom >= height && panel.right >= width) {
        sides.push_back({TaskbarRight, vertical});
    }
    if (panel.left <= 0 && panel.right >= width && panel.top <= 0) {
        sides.push_back({TaskbarTop, horizontal});
    }
    return sides;
}

QPoint PlaceNearTray(int edge, int thickness, QPoint cursor, QSize window, QSize screen,
                     QPoint current) {
    switch (edge) {
    case TaskbarBottom:
        return {LeftFollowingPointer(cursor, window, screen),
                screen.height() - window.height() - thickness};
    case TaskbarLeft:
        return {thickness, TopBesideSidePanel(cursor, window, screen)};
    case TaskbarRight:
        return {screen.width() - thickness - window.width(),
                TopBesideSidePanel(cursor, window, screen)};
    case TaskbarTop:
        return {LeftFollowingPointer(cursor, window, screen), thickness};
    default:
        return current;
    }
}
