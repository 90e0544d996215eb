// The info window's forecast rows and the chart below them.
#include "app/ForecastRows.h"

#include "ui/ForecastText.h"
#include "ui/NextHoursChart.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace {

// The designed rows' pitch, the gap between columns, and between the rows and the chart.
constexpr int kRowPitch = 16;
constexpr int kColumnGap = 8;
constexpr int kPictureGap = 4;
constexpr int kChartGap = 6;

QLabel* StyledLabel(QWidget* form, const QLabel& style, const QString& name) {
    auto* label = new QLabel(form);
    label->setObjectName(name);
    // Condition words come from a service's answer, so any markup in them is shown literally.
    label->setTextFormat(Qt::PlainText);
    label->setFont(style.font());
    label->setPalette(style.palette());
    return label;
}

// The label shrinks to its text, which gives Arrange the width it measures; an empty text hides
// the label and so takes no part in its column's width.
void SetSizedText(QLabel* label, const std::string& text) {
    label->setText(QString::fromStdString(text));
    label->adjustSize();
    label->setVisible(!text.empty());
}

} // namespace

// Both style labels are kept by reference and read again by AddRow and FollowStyle, so they must
// outlive this object.
ForecastRows::ForecastRows(QWidget* form, const QLabel& caption, const QLabel& value)
    : form_(form), caption_(caption), value_(value), chart_(new NextHoursChart(form)) {
    chart_->setFont(caption.font());
}

ForecastRows::Row ForecastRows::AddRow() {
    const QString number = QString::number(rows_.size());
    auto* picture = new ConditionPictureLabel(form_);
    picture->setObjectName(QStringLiteral("ForecastPictureLabel") + number);
    const Row row{picture,
                  StyledLabel(form_, caption_, QStringLiteral("ForecastDayLabel") + number),
                  StyledLabel(form_, value_, QStringLiteral("ForecastTempLabel") + number),
                  StyledLabel(form_, value_, QStringLiteral("ForecastWordsLabel") + number),
                  StyledLabel(form_, value_, QStringLiteral("ForecastPrecipLabel") + number),
                  StyledLabel(form_, value_, QStringLiteral("ForecastProbLabel") + number)};
    row.precipitation->setAlignment(Qt::AlignRight);
    row.probability->setAlignment(Qt::AlignRight);
    // A row added while a kept reading is faded has to start faded too, since SetDimmed reaches
    // only the rows that exist when it is called.
    for (QLabel* label : row.Labels()) {
        label->setEnabled(!dimmed_);
    }
    return row;
}

void ForecastRows::SetDimmed(bool dimmed) {
    dimmed_ = dimmed;
    for (const Row& row : rows_) {
        for (QLabel* label : row.Labels()) {
            label->setEnabled(!dimmed);
        }
    }
    chart_->setEnabled(!dimmed);
}

void ForecastRows::FollowStyle() {
    for (const Row& row : rows_) {
        for (QLabel* label : row.Labels()) {
            label->setPalette(label == row.weekday ? caption_.palette() : value_.palette());
        }
    }
    chart_->update();
}

void ForecastRows::Show(const ShownForecast& forecast) {
    const std::vector<ShownForecastDay>& days = forecast.days;
    // Rows are added but never removed: after seven days, a forecast of three leaves rows 3 to 6
    // hidden for later use.
    while (rows_.size() < static_cast<qsizetype>(days.size())) {
        rows_.append(AddRow());
    }
    shown_ = static_cast<int>(days.size());
    texts_.clear();
    pictures_ = false;
    for (int i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        if (i >= shown_) {
            for (QLabel* label : row.Labels()) {
                label->hide();
            }
            continue;
        }
        const ShownForecastDay& day = days[static_cast<std::size_t>(i)];
        texts_.push_back(ForecastRowText(day).toStdString());
        row.picture->ShowCondition(day.icon, day.condition);
        // isHidden() tells whether the label itself was hidden, so the result is right even while
        // the form is not on screen; isVisible() would be false then.
        pictures_ = pictures_ || !row.picture->isHidden();
        SetSizedText(row.weekday, ForecastWeekday(day.date).toStdString());
        SetSizedText(row.temperatures, ForecastTemperatures(day));
        SetSizedText(row.condition, day.condition);
        SetSizedText(row.precipitation, day.precipitation);
        SetSizedText(row.probability, day.probability);
    }
    // With no days the chart gets no hours either, even if the forecast carries some.
    chart_->SetHours(shown_ > 0 ? forecast.nextHours : std::nullopt, forecast.inchesShown);
    if (!chart_->isHidden()) {
        texts_.push_back(chart_->accessibleName().toStdString());
    }
}

// Works in two passes, first measuring every column over all shown rows, then placing the labels,
// so that columns line up. Call it after Show, whose texts set the widths, and before FitChart,
// which uses the top stored here. With no rows it returns 0.
int ForecastRows::Arrange(int top, int left, int valueLeft) {
    top_ = top;
    // The widest entry of each column but the picture's, in the order of Row::Labels().
    std::array<int, 6> widths{};
    for (int i = 0; i < shown_; ++i) {
        const auto labels = rows_[i].Labels();
        for (std::size_t column = 1; column < labels.size(); ++column) {
            if (!labels[column]->isHidden()) {
                widths[column] = std::max(widths[column], labels[column]->width());
            }
        }
    }
    // The indent applies to all rows once one has a picture. With left 8 the weekdays start at 8 +
    // 16 + 4 = 28; if the widest is 60, the temperatures start at 96 or at valueLeft, whichever is
    // larger.
    const int weekdayLeft = left + (pictures_ ? kConditionPictureSize + kPictureGap : 0);
    // A long weekday name pushes the columns right rather than touching them.
    std::array<int, 6> lefts{left, weekdayLeft,
                             std::max(valueLeft, weekdayLeft + widths[1] + kColumnGap)};
    for (std::size_t column = 3; column < lefts.size(); ++column) {
        // A column with no text in any row has width 0 and adds no gap, so the next one takes its
        // place.
        lefts[column] =
            lefts[column - 1] + widths[column - 1] + (widths[column - 1] > 0 ? kColumnGap : 0);
    }
    int right = 0;
    for (int i = 0; i < shown_; ++i) {
        const auto labels = rows_[i].Labels();
        const int y = top + i * kRowPitch;
        for (std::size_t column = 0; column < labels.size(); ++column) {
            QLabel* label = labels[column];
            // Amounts and probabilities are right-aligned in their column.
            const bool number = column >= 4;
            if (number) {
                // Right alignment shows only when the label is as wide as its column; Show shrinks
                // it to its text again.
                label->resize(widths[column], label->height());
            }
            label->move(lefts[column], y);
            if (!label->isHidden()) {
                // QRect::right() is the last pixel inside the label, hence the 1 added for the
                // edge.
                right = std::max(right, label->geometry().right() + 1);
            }
        }
    }
    return right;
}

void ForecastRows::FitChart(int left, int width) {
    // Three rows from top 100 put the chart at 100 + 48 + 6 = 154.
    chart_->setGeometry(left, top_ + RowsHeight() + kChartGap, width, chart_->sizeHint().height());
}

int ForecastRows::RowsHeight() const {
    return shown_ * kRowPitch;
}

int ForecastRows::Height() const {
    // A hidden chart takes neither its height nor its gap, so three rows alone need 48.
    return RowsHeight() + (chart_->isHidden() ? 0 : kChartGap + chart_->sizeHint().height());
}
