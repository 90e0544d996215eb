// The chart of the next 24 hours below the forecast rows: the temperature as a line with its
// highest and lowest value marked, precipitation as bars, every sixth hour along the bottom.
#pragma once

#include "extract/NextHours.h"

#include <QWidget>
#include <optional>

class NextHoursChart : public QWidget {
public:
    explicit NextHoursChart(QWidget* parent = nullptr);

    // The hours to draw, with their summary as the accessible name and tooltip; hidden for none.
    void SetHours(const std::optional<NextHours>& hours, bool inchesShown);
    const std::optional<NextHours>& Hours() const { return hours_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<NextHours> hours_;
    bool inchesShown_ = false;
};
