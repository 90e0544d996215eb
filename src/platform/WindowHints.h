// Window manager hints that Qt has no API for.
#pragma once

class QWidget;

// Asks the window manager to give the top-level window no taskbar or pager entry. Call it
// while the window is hidden, before each show: window managers drop the hint on hiding.
void KeepOffTaskbar(QWidget* window);
