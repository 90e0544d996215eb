// TTextTrayIcon on QSystemTrayIcon. On XEmbed trays the icon is a widget of ours; with mouse
// tracking on, an event filter on it sees the pointer enter, move and leave without any
// polling. StatusNotifierItem trays have no such widget and tell nothing about the pointer;
// there a single click is reported instead.
#include "platform/TextTrayIcon.h"

#include "platform/DesktopColorScheme.h"
#include "platform/PanelColors.h"
#include "platform/ReadableColors.h"
#include "platform/TrayIconWidget.h"
#include "tray/ConditionTrayPicture.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

// An X pointer grab fails until the window is mapped; it is tried again this often, this many
// times.
constexpr int kGrabRetryInterval = 25;
constexpr int kGrabAttempts = 40;
// A tray that embeds the icon paints its panel around it a moment later.
constexpr int kPanelSettleDelay = 1000;

// Wayland lets an application take the pointer only for a popup opened by a press on one of
// its own windows; Qt warns and does nothing for any other grab. There the window hides when
// it loses the keyboard focus instead.
bool CanGrabPointer() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

TTextTrayIcon::TTextTrayIcon(QObject* owner) : QObject(owner) {
    connect(&tray_, &QSystemTrayIcon::activated, this, &TTextTrayIcon::OnActivated);
    connect(&tray_, &QSystemTrayIcon::messageClicked, this, &TTextTrayIcon::MessageClicked);
    connect(&cycleTimer_, &QTimer::timeout, this, &TTextTrayIcon::ShowNextFrame);
    grabRetry_.setInterval(kGrabRetryInterval);
    connect(&grabRetry_, &QTimer::timeout, this, &TTextTrayIcon::GrabPointer);
    colorScheme_ = new TDesktopColorScheme(this);
    connect(colorScheme_, &TDesktopColorScheme::Changed, this, &TTextTrayIcon::FollowPanelColors);
    panelSettled_.setSingleShot(true);
    panelSettled_.setInterval(kPanelSettleDelay);
    connect(&panelSettled_, &QTimer::timeout, this, &TTextTrayIcon::FollowPanelColors);
    qApp->installEventFilter(this);
}

void TTextTrayIcon::Show() {
    tray_.show();
    WatchTrayIconWidget();
    // The tray restarting (or coming up after us) makes Qt replace its icon widget; Qt's own
    // handler runs first, so by the time this one runs the new widget exists.
    ConnectTrayIconWidgetChanged(this, SLOT(WatchTrayIconWidget()));
}

void TTextTrayIcon::WatchTrayIconWidget() {
    if (QWidget* widget = FindTrayIconWidget()) {
        WatchHoverWidget(widget);
    }
}

void TTextTrayIcon::WatchHoverWidget(QWidget* widget) {
    if (hoverWidget_ == widget) {
        return;
    }
    if (hoverWidget_) {
        hoverWidget_->removeEventFilter(this);
    }
    hoverWidget_ = widget;
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    panelSettled_.start();
    NameIcon();
    // A Qt tooltip would cover the info window that comes up on hover.
    tray_.setToolTip(QString());
}

void TTextTrayIcon::SetToolTip(const QString& text) {
    toolTip_ = text;
    if (!ReportsHover()) {
        tray_.setToolTip(text.toHtmlEscaped());
    }
}

bool TTextTrayIcon::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
        FollowPanelColors();
    }
    if (watched == hoverWidget_ && enterExitEvent_) {
        switch (event->type()) {
        case QEvent::Enter:
            emit MouseMove(static_cast<QEnterEvent*>(event)->globalPosition().toPoint());
            break;
        case QEvent::MouseMove:
            emit MouseMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            break;
        case QEvent::Leave:
            emit MouseExit();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TTextTrayIcon::OnActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::DoubleClick) {
        emit DblClick();
        QAction* action = menu_ ? menu_->defaultAction() : nullptr;
        if (action != nullptr && action->isEnabled()) {
            action->trigger();
        }
    } else if (reason == QSystemTrayIcon::Trigger) {
        emit LeftClick();
        if (!ReportsHover()) {
            emit Click();
        }
    }
}

void TTextTrayIcon::ShowMessage(const QString& title, const QString& text, int milliseconds) {
    tray_.showMessage(title, text, QSystemTrayIcon::Information, milliseconds);
}

void TTextTrayIcon::SetFont(const QFont& font) {
    font_ = font;
}

void TTextTrayIcon::SetText(const QString& text, bool stale) {
    text_ = text;
    stale_ = stale && !text.isEmpty();
    cycleTimer_.stop();
    if (text.isEmpty()) {
        tray_.setIcon(iconList_.value(0));
        return;
    }
    colors_ = PanelTextColors();
    const QIcon picture =
        ConditionTrayPicture(shows_, condition_, TextPicture(text, font_, colors_));
    const QIcon shown = stale_ ? StalePicture(picture) : picture;
    textIconKey_ = shown.cacheKey();
    tray_.setIcon(shown);
    NameIcon();
}

void TTextTrayIcon::NameIcon() {
    if (hoverWidget_) {
        hoverWidget_->setAccessibleName(
            ConditionTrayName(shows_, condition_, text_, conditionWords_));
    }
}

void TTextTrayIcon::SetCondition(TrayShows shows, const QIcon& picture, const QString& words) {
    shows_ = shows;
    condition_ = picture;
    conditionWords_ = words;
    if (!text_.isEmpty() && tray_.icon().cacheKey() == textIconKey_) {
        SetText(text_, stale_);
    }
}

TrayTextColors TTextTrayIcon::PanelTextColors() const {
    if (ReportsHover()) {
        const XEmbedTrayLook look = ReadXEmbedTrayLook(hoverWidget_);
        if (look.foreground) {
            return TrayTextColorsIn(*look.foreground);
        }
        if (look.panel) {
            return TrayTextColorsOn(*look.panel);
        }
    }
    if (const std::optional<bool> dark = colorScheme_->PrefersDark()) {
        return TrayTextColorsOn(*dark ? QColor(Qt::black) : QColor(Qt::white));
    }
    return TrayTextColorsOn(QGuiApplication::palette().color(QPalette::Window));
}

void TTextTrayIcon::FollowPanelColors() {
    const TrayTextColors colors = PanelTextColors();
    if (colors.fill == colors_.fill && colors.halo == colors_.halo) {
        return;
    }
    colors_ = colors;
    // Only a text the tray still shows is drawn again; a picture put up since stays.
    if (!text_.isEmpty() && tray_.icon().cacheKey() == textIconKey_) {
        SetText(text_, stale_);
    }
}

void TTextTrayIcon::SetIconList(const QList<QIcon>& icons) {
    iconList_ = icons;
    frame_ = 0;
    tray_.setIcon(iconList_.value(0));
}

void TTextTrayIcon::SetIcon(const QIcon& icon) {
    tray_.setIcon(icon);
}

void TTextTrayIcon::SetCycleInterval(int milliseconds) {
    cycleTimer_.setInterval(milliseconds);
}

void TTextTrayIcon::SetCycleIcons(bool cycle) {
    if (!cycle) {
        cycleTimer_.stop();
        return;
    }
    if (iconList_.isEmpty()) {
        return;
    }
    frame_ = 0;
    tray_.setIcon(iconList_.at(0));
    cycleTimer_.start();
}

void TTextTrayIcon::ShowNextFrame() {
    frame_ = (frame_ + 1) % iconList_.size();
    tray_.setIcon(iconList_.at(frame_));
}

void TTextTrayIcon::SetPopupMenu(QMenu* menu) {
    menu_ = menu;
    tray_.setContextMenu(menu);
}

void TTextTrayIcon::ShowMainWindow(QWidget* window) {
    if (window->isMinimized()) {
        window->showNormal();
    }
    // A window that comes up on hover must not take the keyboard focus from the user's work.
    const bool passive = ReportsHover();
    window->setAttribute(Qt::WA_ShowWithoutActivating, passive);
    if (!window->isVisible() &&
        window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) != passive) {
        window->setWindowFlag(Qt::WindowDoesNotAcceptFocus, passive);
    }
    window->show();
    window->raise();
    if (!passive) {
        window->activateWindow();
        if (!CanGrabPointer()) {
            return;
        }
        // Without pointer events from the tray, a click on the bare desktop or the panel is seen
        // only through a grab; Qt then hands every press to this widget.
        window->grabMouse();
        grabbingWindow_ = window;
        grabAttempts_ = 0;
        GrabPointer();
    }
}

void TTextTrayIcon::GrabPointer() {
    QWindow* handle = grabbingWindow_ ? grabbingWindow_->windowHandle() : nullptr;
    if (handle == nullptr || !grabbingWindow_->isVisible() || handle->setMouseGrabEnabled(true) ||
        ++grabAttempts_ >= kGrabAttempts) {
        grabRetry_.stop();
        return;
    }
    grabRetry_.start();
}

void TTextTrayIcon::HideMainWindow(QWidget* window) {
    if (window == grabbingWindow_) {
        grabRetry_.stop();
        grabbingWindow_ = nullptr;
        window->releaseMouse();
    }
    window->hide();
}
