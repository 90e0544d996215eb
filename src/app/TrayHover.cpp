// Showing and hiding the info window as the pointer rests on the tray icon and leaves it.
// Where the tray reports no pointer, a click on the icon shows the window and a click
// elsewhere (the window losing activation) hides it.
#include "app/MainUnit.h"
#include "platform/TextTrayIcon.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QTimer>

namespace {

constexpr int kHoverInterval = 1000;

QTimer* CreateHoverTimer(TMainForm* form, const char* name) {
    auto* timer = new QTimer(form);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(kHoverInterval);
    return timer;
}

} // namespace

void TMainForm::TextTrayIconMouseMove() {
    if (isVisible()) {
        return;
    }
    TrayHoverPending = true;
    if (ShowTimer == nullptr) {
        ShowTimer = CreateHoverTimer(this, "ShowTimer");
        connect(ShowTimer, &QTimer::timeout, this, &TMainForm::ShowTimerTick);
    }
    ShowTimer->start();
}

void TMainForm::ShowTimerTick() {
    if (!TrayHoverPending) {
        ShowTimer->stop();
        return;
    }
    TrayIcon->ShowMainWindow(this);
    raise();
}

void TMainForm::TextTrayIconMouseExit() {
    if (HideTimer == nullptr) {
        HideTimer = CreateHoverTimer(this, "HideTimer");
        connect(HideTimer, &QTimer::timeout, this, &TMainForm::HideTimerTick);
    }
    HideTimer->start();
    TrayHoverPending = false;
}

void TMainForm::HideTimerTick() {
    const QWidget* under = QApplication::widgetAt(QCursor::pos());
    if (under != nullptr && under->window() == this) {
        return;
    }
    TrayIcon->HideMainWindow(this);
    HideTimer->stop();
}

void TMainForm::TrayMenuPopup() {
    TrayHoverPending = false;
}

void TMainForm::mousePressEvent(QMouseEvent*) {
    TrayIcon->HideMainWindow(this);
    TrayIcon->SetEnterExitEvent(true);
}

void TMainForm::TextTrayIconClick() {
    TrayIcon->ShowMainWindow(this);
}

void TMainForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() &&
        !TrayIcon->ReportsHover()) {
        TrayIcon->HideMainWindow(this);
    }
}
