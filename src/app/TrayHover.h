// TTrayHover: shows the info window once the pointer has rested on the tray icon and hides it
// once the pointer has left both the icon and the window. Where the tray reports no pointer,
// a click on the icon shows the window, and a second click on it, a click anywhere else, Escape
// or the window losing activation hides it.
#pragma once

#include <QElapsedTimer>
#include <QObject>

class QTimer;
class QWidget;
class TTextTrayIcon;

class TTrayHover : public QObject {
    Q_OBJECT
public:
    // Owned by `window`, the info window.
    TTrayHover(QWidget* window, TTextTrayIcon* trayIcon);

    // How long the pointer must rest on the icon, and how often a shown window looks whether
    // the pointer has left it (1000 ms each by default). Takes effect at the next start.
    void SetIntervals(int showMilliseconds, int hideMilliseconds);

    // The pointer moves over the tray icon: the window comes up once it has rested.
    void TextTrayIconMouseMove();
    // The pointer leaves the tray icon: the window goes once the pointer is off it too.
    void TextTrayIconMouseExit();
    // The tray menu opens: the window must not come up under it.
    void TrayMenuPopup();
    // A click on the icon where the tray reports no pointer: shows the window, or hides it when
    // it is up. A click that comes right after the window went on losing activation is the
    // same click (the panel took the focus first) and leaves it hidden.
    void TextTrayIconClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer* CreateTimer(const char* name, int interval, void (TTrayHover::*tick)());
    void ShowTimerTick();
    void HideTimerTick();

    QWidget* window_;
    TTextTrayIcon* trayIcon_;
    int showInterval_ = 1000;
    int hideInterval_ = 1000;
    // Created on first use.
    QTimer* ShowTimer = nullptr;
    QTimer* HideTimer = nullptr;
    // The pointer has moved over the icon while the window was hidden, and has neither left the
    // icon nor opened the menu since.
    bool TrayHoverPending = false;
    // Since the window went on losing activation.
    QElapsedTimer sinceDeactivated_;
};
