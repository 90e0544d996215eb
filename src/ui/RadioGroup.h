// A captioned group of radio buttons standing in one row, addressed by index.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QHBoxLayout;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    // Adds a button at the end of the row.
    void AddItem(const QString& caption);
    QStringList Items() const;
    int Count() const { return static_cast<int>(buttons_.buttons().size()); }

    // The checked button's index, -1 when none is checked.
    int ItemIndex() const { return buttons_.checkedId(); }
    // Checks the button at `index`; any index outside the row checks none.
    void SetItemIndex(int index);

private:
    QButtonGroup buttons_;
    QHBoxLayout* row_;
};
