// Fitting dialogs to small or highly scaled screens.
#include "platform/ScreenFit.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// Before a window is first mapped its frame is unknown: room for a title bar and borders.
constexpr QSize kUnknownFrame(16, 40);

} // namespace

QSize FittedClientSize(QSize wanted, QSize minimum, QSize available, QSize frame) {
    return wanted.boundedTo(available - frame).expandedTo(minimum);
}

void FitOnScreen(QWidget* window, QSize wanted) {
    const QRect available = window->screen()->availableGeometry();
    QSize frame = window->frameGeometry().size() - window->size();
    if (frame.width() <= 0 && frame.height() <= 0) {
        frame = kUnknownFrame;
    }
    const QSize size = FittedClientSize(wanted, window->minimumSizeHint(), available.size(), frame);
    window->resize(size);
    // A window's position is its frame's top left corner; a window larger than the screen
    // keeps its title bar on it.
    const QSize outer = size + frame;
    window->move(available.topLeft() +
                 QPoint(std::max(0, (available.width() - outer.width()) / 2),
                        std::max(0, (available.height() - outer.height()) / 2)));
}
