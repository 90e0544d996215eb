// Error boxes are shown without a modal run, so timers and fetch threads keep working and a
// synchronised step that fails does not hold its thread longer than needed.
#include "ui/AppErrors.h"

#include <QApplication>
#include <QMessageBox>

void ShowAppError(const std::exception& error) {
    auto* box = new QMessageBox(QMessageBox::Critical, QApplication::applicationName(),
                                QString::fromUtf8(error.what()), QMessageBox::Ok);
    // Error texts carry file names, profile names and server texts: never read as rich text.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("AppErrorBox"));
    box->show();
}
