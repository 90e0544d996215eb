// Condition pictures sized for one row of the info window.
#include "app/ConditionPicture.h"

#include "tray/ConditionIcon.h"

#include <QLabel>

void ShowConditionPicture(QLabel* label, const std::string& name, const std::string& words) {
    const QIcon icon = ConditionIcon(QString::fromStdString(name));
    if (icon.isNull()) {
        label->clear();
        label->hide();
        return;
    }
    label->setPixmap(icon.pixmap(QSize(kConditionPictureSize, kConditionPictureSize),
                                 label->devicePixelRatioF()));
    label->setFixedSize(kConditionPictureSize, kConditionPictureSize);
    label->setAccessibleName(QString::fromStdString(words));
    label->show();
}
