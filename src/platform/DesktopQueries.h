// What the skinned windows ask of the desktop: whether it composites translucent windows, and
// whether the left mouse button is still held while the window manager moves a window.
#pragma once

class QWidget;

// True while a compositing manager runs on the application's X screen, so that the alpha of
// translucent windows is honoured. Off X (offscreen, Wayland) Qt composites itself: true.
bool CompositorRunning();
// The left button's state as the window system sees it now, also while the window manager
// holds the pointer for a move (Qt sees no release then).
bool LeftButtonHeld(const QWidget* window);
