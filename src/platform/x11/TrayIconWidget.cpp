// On XEmbed trays Qt draws the icon in a top-level widget of class QSystemTrayIconSys, and
// tells of its replacement through a signal of its X11 native interface.
#include "platform/TrayIconWidget.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

namespace {
constexpr char kTrayIconWidgetClass[] = "QSystemTrayIconSys";
} // namespace

QWidget* FindTrayIconWidget() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qstrcmp(widget->metaObject()->className(), kTrayIconWidgetClass) == 0) {
            return widget;
        }
    }
    return nullptr;
}

void ConnectTrayIconWidgetChanged(QObject* receiver, const char* slot) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    // The native interface is a QObject; its class is not in Qt's public headers, so its
    // signal can only be named.
    if (auto* native = reinterpret_cast<QObject*>(QGuiApplication::platformNativeInterface())) {
        QObject::connect(native, SIGNAL(systemTrayWindowChanged(QScreen*)), receiver, slot,
                         Qt::UniqueConnection);
    }
}
