// The cloudiness table's icon cells: a picture beside the name, a list of names to choose from.
#include "ui/ConditionIconColumn.h"

#include "tray/ConditionIcon.h"

#include <QComboBox>
#include <QStyle>
#include <algorithm>

QWidget* ConditionIconColumn::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                           const QModelIndex& /*index*/) const {
    auto* combo = new QComboBox(parent);
    // The empty entry: no picture for this condition.
    combo->addItem(QString());
    for (const QString& name : ShippedConditionIconNames()) {
        combo->addItem(ConditionIcon(name), name);
    }
    // A choice is taken at once, as the other cells take their text on Enter.
    auto* self = const_cast<ConditionIconColumn*>(this);
    connect(combo, &QComboBox::activated, self, [self, combo] {
        emit self->commitData(combo);
        emit self->closeEditor(combo);
    });
    return combo;
}

void ConditionIconColumn::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    const QString name = index.data(Qt::EditRole).toString();
    // A name the profile gives that is not among the shipped ones (a theme's own) is kept.
    if (combo->findText(name) < 0) {
        combo->addItem(ConditionIcon(name), name);
    }
    combo->setCurrentIndex(combo->findText(name));
}

void ConditionIconColumn::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const {
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}

int ConditionIconColumn::WidthIn(const QWidget* view) {
    const QStyle* style = view->style();
    const int icon = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    int text = 0;
    for (const QString& name : ShippedConditionIconNames()) {
        text = std::max(text, view->fontMetrics().horizontalAdvance(name));
    }
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return icon + text + 4 * margin;
}

void ConditionIconColumn::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QIcon icon = ConditionIcon(index.data(Qt::DisplayRole).toString());
    if (!icon.isNull()) {
        option->icon = icon;
        option->features |= QStyleOptionViewItem::HasDecoration;
    }
}
