// The icon column of the profile editor's cloudiness table: each cell shows its icon's picture
// beside the name, and is edited by choosing among the shipped weather names, each shown with
// its picture.
#pragma once

#include <QStyledItemDelegate>

class ConditionIconColumn : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    // The width that shows the longest shipped name with its picture in `view`.
    static int WidthIn(const QWidget* view);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
