// The forecast rows of the info window: one row per day below the designed rows, the
// condition's picture and its weekday in the caption column, high and low in the value column,
// then the condition's words, the day's precipitation and its probability; below them the chart
// of the next 24 hours when the forecast gives it.
#pragma once

#include "app/ConditionPicture.h"
#include "extract/ShownForecast.h"

#include <QList>
#include <QString>
#include <array>
#include <string>
#include <vector>

class NextHoursChart;
class QLabel;
class QWidget;

class ForecastRows {
public:
    // Rows on `form`, styled like its `caption` and `value` labels; the labels are the form's
    // own children, so they follow its font changes as the other labels do.
    ForecastRows(QWidget* form, const QLabel& caption, const QLabel& value);

    // The rows take their style labels' colours again (after those changed).
    void FollowStyle();
    // One row per day, and the chart when the forecast has its hours; none for no days.
    void Show(const ShownForecast& forecast);
    // Places the rows from `top` down, the weekdays at `left`, the temperatures at `valueLeft`
    // and the other columns after the widest entry of the one before; the chart below them
    // from `left`, `width` wide. Returns the right edge of the widest row.
    int Arrange(int top, int left, int valueLeft);
    // Gives the chart the window's inner width (after the window's width is known).
    void FitChart(int left, int width);
    // Fades every row (a reading kept after a failed fetch) or shows them in full colour.
    void SetDimmed(bool dimmed);
    // The height the rows and the chart take.
    int Height() const;
    // The shown rows as lines of text (ForecastRowText), then the chart's summary.
    const std::vector<std::string>& Texts() const { return texts_; }

private:
    struct Row {
        ConditionPictureLabel* picture;
        QLabel* weekday;
        QLabel* temperatures;
        QLabel* condition;
        QLabel* precipitation;
        QLabel* probability;
        std::array<QLabel*, 6> Labels() const {
            return {picture, weekday, temperatures, condition, precipitation, probability};
        }
    };
    Row AddRow();
    int RowsHeight() const;

    QWidget* form_;
    const QLabel& caption_;
    const QLabel& value_;
    QList<Row> rows_;
    NextHoursChart* chart_;
    int shown_ = 0;
    bool pictures_ = false; // some shown day has a picture: the weekdays stand after them
    int top_ = 0;
    bool dimmed_ = false;
    std::vector<std::string> texts_;
};
