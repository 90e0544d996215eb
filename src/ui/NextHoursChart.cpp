// Drawing the next 24 hours with the widget's palette and font.
#include "ui/NextHoursChart.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <algorithm>
#include <tuple>

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 84;
// Bars reach full height at this amount or the largest one, whichever is more, so that a
// drizzle does not look like a downpour.
constexpr double kFullBarMillimetres = 4;
constexpr double kFullBarInches = 0.16;
// Between a marked value's point and its label, which stands clear of the axis and the edge.
constexpr int kLabelRoom = 6;

QString Degrees(int degrees) {
    return QString::fromStdString(DegreesText(degrees));
}

} // namespace

NextHoursChart::NextHoursChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NextHoursChart"));
    hide();
}

void NextHoursChart::SetHours(const std::optional<NextHours>& hours, bool inchesShown) {
    hours_ = hours;
    inchesShown_ = inchesShown;
    const QString summary =
        hours ? QString::fromStdString(NextHoursSummary(*hours, inchesShown)) : QString();
    setAccessibleName(summary);
    setToolTip(summary);
    resize(sizeHint());
    setVisible(hours.has_value());
    update();
}

QSize NextHoursChart::sizeHint() const {
    return {kWidth, std::max(kHeight, fontMetrics().height() * 2 + 48)};
}

void NextHoursChart::paintEvent(QPaintEvent*) {
    if (!hours_ || hours_->temperatures.empty()) {
        return;
    }
    const NextHours& hours = *hours_;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    const int labelHeight = metrics.height();
    // The plot between a label row above (the highest value) and two below (the lowest value,
    // the hours).
    const QRectF plot(2, labelHeight + kLabelRoom, width() - 4,
                      height() - 3 * labelHeight - 3 * kLabelRoom);
    const QRectF bars(plot.left(), plot.top(), plot.width(),
                      plot.height() + labelHeight + kLabelRoom);
    const auto xOf = [&](int64_t utc) {
        return plot.left() + plot.width() * static_cast<double>(utc - hours.startUtc) /
                                 static_cast<double>(kNextHoursSpan);
    };

    const QColor text = palette().color(QPalette::WindowText);
    QColor barColour = palette().color(QPalette::Highlight);
    barColour.setAlpha(150);
    double fullBar = inchesShown_ ? kFullBarInches : kFullBarMillimetres;
    for (const NextHours::Bar& bar : hours.bars) {
        fullBar = std::max(fullBar, bar.amount);
    }
    for (const NextHours::Bar& bar : hours.bars) {
        const double top = bars.bottom() - bars.height() * bar.amount / fullBar;
        painter.fillRect(QRectF(QPointF(xOf(bar.startUtc) + 0.5, top),
                                QPointF(xOf(bar.endUtc) - 0.5, bars.bottom())),
                         barColour);
    }

    // Hours along the bottom: the local hours divisible by six.
    QColor grid = palette().color(QPalette::Mid);
    painter.setPen(QPen(grid, 1));
    painter.drawLine(QPointF(plot.left(), bars.bottom() + 0.5),
                     QPointF(plot.right(), bars.bottom() + 0.5));
    painter.setPen(text);
    // The user's clock without seconds: "06:00", "6:00 AM".
    QString hourFormat = QLocale::system().timeFormat(QLocale::ShortFormat);
    hourFormat.remove(QRegularExpression(QStringLiteral("[:.]?s+")));
    for (int64_t utc = hours.startUtc + 3600; utc < hours.startUtc + kNextHoursSpan; utc += 3600) {
        const QDateTime time = QDateTime::fromSecsSinceEpoch(utc);
        if (time.time().hour() % 6 != 0) {
            continue;
        }
        const QString label = time.time().toString(hourFormat);
        const double x = xOf(utc);
        painter.setPen(QPen(grid, 1));
        painter.drawLine(QPointF(x, bars.bottom()), QPointF(x, bars.bottom() + 3));
        painter.setPen(text);
        const int labelWidth = metrics.horizontalAdvance(label);
        const double left = std::clamp(x - labelWidth / 2.0, 0.0, double(width() - labelWidth));
        painter.drawText(QPointF(left, height() - metrics.descent() - 1), label);
    }

    // The temperature line, scaled so its lowest and highest values touch the plot's edges.
    const auto [low, high] =
        std::ranges::minmax(hours.temperatures, {}, &NextHours::Point::temperature);
    const double range = std::max(1.0, high.temperature - low.temperature);
    const auto pointOf = [&](const NextHours::Point& point) {
        const double y =
            plot.bottom() - plot.height() * (point.temperature - low.temperature) / range;
        return QPointF(xOf(point.utc), y);
    };
    QPainterPath line(pointOf(hours.temperatures.front()));
    for (const NextHours::Point& point : hours.temperatures) {
        line.lineTo(pointOf(point));
    }
    painter.setPen(QPen(text, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(line);

    // The highest value marked above its point, the lowest below.
    painter.setBrush(text);
    for (const auto& [point, value, above] :
         {std::tuple(high, hours.high, true), std::tuple(low, hours.low, false)}) {
        const QPointF at = pointOf(point);
        painter.drawEllipse(at, 2.5, 2.5);
        const QString label = Degrees(value);
        const int labelWidth = metrics.horizontalAdvance(label);
        const double left =
            std::clamp(at.x() - labelWidth / 2.0, 0.0, double(width() - labelWidth));
        const double baseline =
            above ? at.y() - 5 - metrics.descent() : at.y() + 5 + metrics.ascent();
        painter.drawText(QPointF(left, baseline), label);
    }
}
