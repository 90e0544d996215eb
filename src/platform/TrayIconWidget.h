// The widget in which the desktop's tray shows the applet's icon, where there is one.
#pragma once

class QObject;
class QWidget;

// The widget that shows the tray icon on trays that embed it as a window of ours (the XEmbed
// system tray), where the pointer over the icon can be watched; null on other trays.
QWidget* FindTrayIconWidget();

// Calls the receiver's slot (a SLOT() text, no arguments) whenever the tray re-creates that
// widget: the tray restarting, or coming up after the applet.
void ConnectTrayIconWidgetChanged(QObject* receiver, const char* slot);
