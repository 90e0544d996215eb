// The info window's hover state machine and its two timers.
#include "app/TrayHover.h"

#include "platform/TextTrayIcon.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Milliseconds within which a click on the icon belongs to the press that took the focus from
// the window.
constexpr qint64 kSameClick = 400;

} // namespace

TTrayHover::TTrayHover(QWidget* window, TTextTrayIcon* trayIcon)
    : QObject(window), window_(window), trayIcon_(trayIcon) {
    window->installEventFilter(this);
}

void TTrayHover::SetIntervals(int showMilliseconds, int hideMilliseconds) {
    showInterval_ = showMilliseconds;
    hideInterval_ = hideMilliseconds;
    if (ShowTimer != nullptr) {
        ShowTimer->setInterval(showInterval_);
    }
    if (HideTimer != nullptr) {
        HideTimer->setInterval(hideInterval_);
    }
}

QTimer* TTrayHover::CreateTimer(const char* name, int interval, void (TTrayHover::*tick)()) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(interval);
    connect(timer, &QTimer::timeout, this, tick);
    return timer;
}

void TTrayHover::TextTrayIconMouseMove() {
    if (window_->isVisible()) {
        return;
    }
    TrayHoverPending = true;
    if (ShowTimer == nullptr) {
        ShowTimer = CreateTimer("ShowTimer", showInterval_, &TTrayHover::ShowTimerTick);
        // The rest lasts what it is set to: a coarse timer may end it up to 5 % early or late.
        ShowTimer->setTimerType(Qt::PreciseTimer);
    }
    ShowTimer->start();
}

void TTrayHover::ShowTimerTick() {
    if (!TrayHoverPending) {
        ShowTimer->stop();
        return;
    }
    trayIcon_->ShowMainWindow(window_);
    window_->raise();
}

void TTrayHover::TextTrayIconMouseExit() {
    if (HideTimer == nullptr) {
        HideTimer = CreateTimer("HideTimer", hideInterval_, &TTrayHover::HideTimerTick);
    }
    HideTimer->start();
    TrayHoverPending = false;
}

void TTrayHover::HideTimerTick() {
    const QWidget* under = QApplication::widgetAt(QCursor::pos());
    if (under != nullptr && under->window() == window_) {
        return;
    }
    trayIcon_->HideMainWindow(window_);
    HideTimer->stop();
}

void TTrayHover::TrayMenuPopup() {
    TrayHoverPending = false;
}

void TTrayHover::TextTrayIconClick() {
    if (window_->isVisible()) {
        trayIcon_->HideMainWindow(window_);
    } else if (!sinceDeactivated_.isValid() || sinceDeactivated_.elapsed() > kSameClick) {
        trayIcon_->ShowMainWindow(window_);
    }
}

bool TTrayHover::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::ActivationChange &&
        !window_->isActiveWindow() && window_->isVisible() && !trayIcon_->ReportsHover()) {
        trayIcon_->HideMainWindow(window_);
        sinceDeactivated_.start();
    }
    return QObject::eventFilter(watched, event);
}
