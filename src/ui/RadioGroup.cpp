// A captioned row of radio buttons; see RadioGroup.h.
#include "ui/RadioGroup.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), row_(new QHBoxLayout(this)) {
    row_->setContentsMargins(6, 0, 6, 0);
    row_->setSpacing(4);
}

void TRadioGroup::AddItem(const QString& caption) {
    auto* button = new QRadioButton(caption, this);
    button->setObjectName(objectName() + QString::number(Count()));
    buttons_.addButton(button, Count());
    row_->addWidget(button, 1);
}

QStringList TRadioGroup::Items() const {
    QStringList captions;
    for (int index = 0; index < Count(); ++index) {
        captions << buttons_.button(index)->text();
    }
    return captions;
}

void TRadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* button = buttons_.button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; unchecking needs exclusivity off a moment.
    buttons_.setExclusive(false);
    for (QAbstractButton* button : buttons_.buttons()) {
        button->setChecked(false);
    }
    buttons_.setExclusive(true);
}
