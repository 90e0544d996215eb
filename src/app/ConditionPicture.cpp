// Condition pictures sized for one row of the info window.
#include "app/ConditionPicture.h"

#include "tray/ConditionIcon.h"

#include <QPainter>

// Keeps one fixed square per row, hidden until ShowCondition finds an icon for the name;
// paintEvent then draws it in the state the label has at that moment.
ConditionPictureLabel::ConditionPictureLabel(QWidget* parent) : QLabel(parent) {
    setFixedSize(kConditionPictureSize, kConditionPictureSize);
    hide();
}

void ConditionPictureLabel::ShowCondition(const std::string& name, const std::string& words) {
    icon_ = ConditionIcon(QString::fromStdString(name));
    setAccessibleName(icon_.isNull() ? QString() : QString::fromStdString(words));
    // ForecastRows reads this hidden state to decide whether weekdays are indented.
    setVisible(!icon_.isNull());
    update();
}

void ConditionPictureLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    icon_.paint(&painter, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}
