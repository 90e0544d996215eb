// The info window's forecast rows.
#include "app/ForecastRows.h"

#include "ui/ForecastText.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace {

// The designed rows' pitch, and the gap between the temperatures and the words.
constexpr int kRowPitch = 16;
constexpr int kColumnGap = 8;

QLabel* StyledLabel(QWidget* form, const QLabel& style, const QString& name) {
    auto* label = new QLabel(form);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(style.font());
    label->setPalette(style.palette());
    return label;
}

void SetSizedText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

} // namespace

ForecastRows::ForecastRows(QWidget* form, const QLabel& caption, const QLabel& value)
    : form_(form), caption_(caption), value_(value) {}

ForecastRows::Row ForecastRows::AddRow() {
    const QString number = QString::number(rows_.size());
    const Row row{StyledLabel(form_, caption_, QStringLiteral("ForecastDayLabel") + number),
                  StyledLabel(form_, value_, QStringLiteral("ForecastTempLabel") + number),
                  StyledLabel(form_, value_, QStringLiteral("ForecastWordsLabel") + number)};
    for (QLabel* label : {row.weekday, row.temperatures, row.condition}) {
        label->setEnabled(!dimmed_);
    }
    return row;
}

void ForecastRows::SetDimmed(bool dimmed) {
    dimmed_ = dimmed;
    for (const Row& row : rows_) {
        for (QLabel* label : {row.weekday, row.temperatures, row.condition}) {
            label->setEnabled(!dimmed);
        }
    }
}

void ForecastRows::FollowStyle() {
    for (const Row& row : rows_) {
        row.weekday->setPalette(caption_.palette());
        row.temperatures->setPalette(value_.palette());
        row.condition->setPalette(value_.palette());
    }
}

void ForecastRows::Show(const std::vector<ShownForecastDay>& days) {
    while (rows_.size() < static_cast<qsizetype>(days.size())) {
        rows_.append(AddRow());
    }
    shown_ = static_cast<int>(days.size());
    texts_.clear();
    for (const ShownForecastDay& day : days) {
        texts_.push_back(ForecastRowText(day).toStdString());
    }
    for (int i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        const bool used = i < shown_;
        for (QLabel* label : {row.weekday, row.temperatures, row.condition}) {
            label->setVisible(used);
        }
        if (used) {
            const ShownForecastDay& day = days[static_cast<std::size_t>(i)];
            SetSizedText(row.weekday, ForecastWeekday(day.date));
            SetSizedText(row.temperatures, QString::fromStdString(ForecastTemperatures(day)));
            SetSizedText(row.condition, QString::fromStdString(day.condition));
        }
    }
}

int ForecastRows::Arrange(int top, int left, int valueLeft) {
    int weekdaysWidth = 0;
    int temperaturesWidth = 0;
    for (int i = 0; i < shown_; ++i) {
        weekdaysWidth = std::max(weekdaysWidth, rows_[i].weekday->width());
        temperaturesWidth = std::max(temperaturesWidth, rows_[i].temperatures->width());
    }
    // A long weekday name pushes the columns right rather than touching them.
    const int temperaturesLeft = std::max(valueLeft, left + weekdaysWidth + kColumnGap);
    const int wordsLeft = temperaturesLeft + temperaturesWidth + kColumnGap;
    int right = 0;
    for (int i = 0; i < shown_; ++i) {
        const Row& row = rows_[i];
        const int y = top + i * kRowPitch;
        row.weekday->move(left, y);
        row.temperatures->move(temperaturesLeft, y);
        row.condition->move(wordsLeft, y);
        right = std::max({right, row.weekday->geometry().right() + 1,
                          row.temperatures->geometry().right() + 1,
                          row.condition->geometry().right() + 1});
    }
    return right;
}

int ForecastRows::Height() const {
    return shown_ * kRowPitch;
}
