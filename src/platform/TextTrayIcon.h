// The tray icon that draws a text as its picture: a picture or an icon list it can cycle,
// pointer move and exit notification, double click that performs the menu's default item,
// and the operations that show and hide the main window. Destroying it removes the icon.
#pragma once

#include <QFont>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include "tray/TrayPictures.h"
#include "tray/TrayShows.h"

class QMenu;
class TDesktopColorScheme;
class QWidget;

class TTextTrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TTextTrayIcon(QObject* owner);

    // Puts the icon into the notification area and starts watching it for the pointer.
    void Show();

    void SetFont(const QFont& font);
    // Draws the text as the tray picture and stops the icon cycling. An empty text shows the
    // icon list's first picture instead, so that the icon never becomes invisible. The text is
    // dark on a light panel and light on a dark one (TextColors). A stale text (a reading kept
    // after a failed fetch) is drawn faded and marked.
    void SetText(const QString& text, bool stale = false);
    QString Text() const { return text_; }
    bool TextStale() const { return stale_; }
    // What the text's picture shows (ConditionTrayPicture): the text, the current condition's
    // picture, or both; the condition's words name the picture for assistive tools (on XEmbed
    // trays). A text the tray shows is drawn again at once.
    void SetCondition(TrayShows shows, const QIcon& picture, const QString& words);
    // The colours the text is drawn in, for the panel behind the icon: on XEmbed trays the
    // colour the tray asks for, else the panel's own pixels around the icon; elsewhere (or where
    // those cannot be read) the desktop's light or dark preference, else the palette's window
    // colour. Found again at every SetText, when the tray embeds the icon anew and when the
    // preference or the palette changes.
    TrayTextColors TextColors() const { return colors_; }

    // The icon list; assigning it shows its first picture.
    void SetIconList(const QList<QIcon>& icons);
    // A single picture in place of the current one (the text stays remembered).
    void SetIcon(const QIcon& icon);
    QIcon CurrentIcon() const { return tray_.icon(); }

    void SetCycleInterval(int milliseconds);
    // Cycles through the icon list from its first picture, or stops cycling.
    void SetCycleIcons(bool cycle);
    bool CycleIcons() const { return cycleTimer_.isActive(); }

    // The tooltip, plain text, that trays without hover show when the pointer rests on the
    // icon. Where the icon reports hover the info window comes up instead, and the icon keeps
    // no tooltip.
    void SetToolTip(const QString& text);
    // The tooltip the tray currently shows, as plain text.
    QString ToolTip() const { return ReportsHover() ? QString() : toolTip_; }
    // The same as handed to the tray host: StatusNotifierItem hosts read a tooltip as markup
    // (waybar: Pango, KDE: rich text), so it is escaped.
    QString HostToolTip() const { return tray_.toolTip(); }

    // A notification from the icon (a balloon beside it, or the desktop's notification
    // service); clicking it emits MessageClicked.
    void ShowMessage(const QString& title, const QString& text, int milliseconds);

    // Pointer enter, move and exit notification on or off.
    void SetEnterExitEvent(bool on) { enterExitEvent_ = on; }
    bool EnterExitEvent() const { return enterExitEvent_; }

    // The menu shown on a right click; its default action is performed after a double click.
    void SetPopupMenu(QMenu* menu);

    // Makes the window visible (restored if minimised) and raises it. Where the tray gives no
    // hover the window is also activated and, on X11, takes the pointer the way a popup does:
    // the next press anywhere, on the icon included, goes to the window (which hides on a
    // press). Wayland has no such grab; a click elsewhere takes the focus from the window.
    void ShowMainWindow(QWidget* window);
    // Makes the window invisible and gives the pointer back.
    void HideMainWindow(QWidget* window);

    // True where the pointer over the icon is reported (XEmbed trays). Elsewhere a single click
    // is reported instead (StatusNotifierItem trays).
    bool ReportsHover() const { return !hoverWidget_.isNull(); }

    // Watches this widget for the pointer entering, moving over and leaving the icon. Show()
    // finds the tray's own icon widget; another widget can stand in for it where none exists.
    void WatchHoverWidget(QWidget* widget);

signals:
    void MouseMove(QPoint globalPos);
    void MouseExit();
    void DblClick();
    void Click();
    // Any left click on the icon, on every tray.
    void LeftClick();
    void MessageClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void WatchTrayIconWidget();
    // Finds the text's colours again and redraws the text when they changed.
    void FollowPanelColors();

private:
    void OnActivated(QSystemTrayIcon::ActivationReason reason);
    void ShowNextFrame();
    void GrabPointer();
    TrayTextColors PanelTextColors() const;
    // The icon widget's accessible name, for what the picture shows (XEmbed trays).
    void NameIcon();

    QSystemTrayIcon tray_;
    QFont font_;
    QString text_;
    bool stale_ = false;
    TrayShows shows_ = TrayShows::Temperature;
    QIcon condition_;
    QString conditionWords_;
    QString toolTip_;
    TrayTextColors colors_;
    qint64 textIconKey_ = 0; // the picture SetText drew, while the tray shows it
    TDesktopColorScheme* colorScheme_ = nullptr;
    QTimer panelSettled_;
    QList<QIcon> iconList_;
    int frame_ = 0;
    QTimer cycleTimer_;
    bool enterExitEvent_ = false;
    QPointer<QMenu> menu_;
    QPointer<QWidget> hoverWidget_;
    // The pointer grab of a window shown by a click, retried until the window is mapped.
    QPointer<QWidget> grabbingWindow_;
    QTimer grabRetry_;
    int grabAttempts_ = 0;
};
