// Breezel: starts hidden with only its tray icon; the event loop runs until Exit.
#include "app/MainUnit.h"
#include "app/SingleInstance.h"
#include "platform/SystemLocale.h"
#include "storage/AppFolderChoice.h"
#include "storage/Global.h"
#include "ui/AppErrors.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Breezel"));
    // The applet lives in the tray: closing a dialog must not end it; only Exit does.
    QApplication::setQuitOnLastWindowClosed(false);
    SetRegionalSettings(SystemRegionalSettings());
    SetUserLanguages(PreferredLanguages(SystemLocaleVariables()));
    // An installed applet keeps its files under ~/.config/Breezel, made on its first start.
    RunGuarded([] { PrepareAppFolder(); });
    const TSingleInstance instance(AppFolder());
    if (!instance.Acquired()) {
        QMessageBox::warning(nullptr, QApplication::applicationName(),
                             QStringLiteral("Breezel is already running"));
        return 0;
    }
    TMainForm mainForm;
    return QApplication::exec();
}
