// The forecast rows of the info window: one row per day below the designed rows, its weekday
// in the caption column, high and low in the value column and the condition's words after them.
#pragma once

#include "extract/ShownForecast.h"

#include <QList>
#include <QString>
#include <string>
#include <vector>

class QLabel;
class QWidget;

class ForecastRows {
public:
    // Rows on `form`, styled like its `caption` and `value` labels; the labels are the form's
    // own children, so they follow its font changes as the other labels do.
    ForecastRows(QWidget* form, const QLabel& caption, const QLabel& value);

    // The rows take their style labels' colours again (after those changed).
    void FollowStyle();
    // One row per day; none for an empty list.
    void Show(const std::vector<ShownForecastDay>& days);
    // Places the rows from `top` down, the weekdays at `left`, the temperatures at `valueLeft`
    // and the words after the widest temperature; returns the right edge of the widest row.
    int Arrange(int top, int left, int valueLeft);
    // Fades every row (a reading kept after a failed fetch) or shows them in full colour.
    void SetDimmed(bool dimmed);
    // The height the rows take.
    int Height() const;
    // The shown rows as lines of text (ForecastRowText).
    const std::vector<std::string>& Texts() const { return texts_; }

private:
    struct Row {
        QLabel* weekday;
        QLabel* temperatures;
        QLabel* condition;
    };
    Row AddRow();

    QWidget* form_;
    const QLabel& caption_;
    const QLabel& value_;
    QList<Row> rows_;
    int shown_ = 0;
    bool dimmed_ = false;
    std::vector<std::string> texts_;
};
