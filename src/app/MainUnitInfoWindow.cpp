// The info window's look, its placement beside the panel, and the display of a fetch status
// and of a weather document.
#include "app/AppState.h"
#include "app/ClockText.h"
#include "app/ConditionPicture.h"
#include "app/ForecastRows.h"
#include "app/MainUnit.h"
#include "app/StatusSentence.h"
#include "app/TrayPlacement.h"
#include "app/UpdateScheduler.h"
#include "extract/ShownWeather.h"
#include "platform/PanelGeometry.h"
#include "platform/ReadableColors.h"
#include "platform/TextTrayIcon.h"
#include "platform/WindowHints.h"
#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "storage/TextTables.h"
#include "tray/ConditionIcon.h"
#include "ui_MainUnit.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QShowEvent>
#include <algorithm>

namespace {

constexpr char kDesignFontFamily[] = "Arial";
constexpr int kWindowFontPixels = 11;
constexpr int kTownFontPixels = 12;
// The designed layout, kept as the minimum: values start at x 86, the window is 192 wide and
// 131 high, and the town's label leaves 8 pixels on the left and 7 on the right. Forecast
// rows follow the last designed row (the update time at y 112) after a small gap, at the
// designed rows' pitch, and add their height and the gap to the window's.
constexpr int kDesignValueLeft = 86;
constexpr int kDesignWidth = 192;
constexpr int kDesignHeight = 131;
constexpr int kForecastGap = 4;
constexpr int kForecastTop = 112 + 16 + kForecastGap;
constexpr int kLeftMargin = 8;
constexpr int kRightMargin = 7;
constexpr int kColumnGap = 8;
// The window grows for a long town name up to this width; a longer name ends in "…".
constexpr int kMaxTownWidth = 320;
constexpr int kPanelInset = 2;
// A status line stands between the town's name and the first row and moves the rows down by
// its height.
constexpr int kStatusLineTop = 21;
// Between the temperature and what it feels like.
constexpr char kAdditionMark[] = " \u00B7 ";
// Between the cloudiness words and their picture.
constexpr int kPictureGap = 4;
// Kept free on each side of the window where the screen is narrow.
constexpr int kScreenRoom = 8;

QFont DesignFont(int pixels, bool bold) {
    QFont font(QString::fromLatin1(kDesignFontFamily));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Labels other than the town's are sized to their text, as designed.
void SetSizedText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The minute at which a retry due at `due` runs: the check runs once a minute, so a retry due
// within a minute shows that minute's end.
QDateTime RetryMinute(const QDateTime& due) {
    const QTime time = due.time();
    const bool whole = time.second() == 0 && time.msec() == 0;
    const QDateTime minute = due.addMSecs(-(time.second() * 1000 + time.msec()));
    return whole ? minute : minute.addSecs(60);
}

} // namespace

void TMainForm::ApplyDesignFonts() {
    setAutoFillBackground(true);
    setFont(DesignFont(kWindowFontPixels, false));

    ui_->TownNameLabel->setFont(DesignFont(kTownFontPixels, true));
    ui_->TempLabel->setFont(DesignFont(kWindowFontPixels, false));
    for (QLabel* value : ValueLabels()) {
        value->setFont(DesignFont(kWindowFontPixels, true));
    }
    for (QLabel* caption : {ui_->TempLabel, ui_->CloudsLabel, ui_->MoistLabel, ui_->PressureLabel,
                            ui_->WindLabel, ui_->UpdateLabel}) {
        caption->adjustSize();
    }
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label != ui_->TownNameLabel && label != ui_->ErrorPanel) {
            designTops_.append({label, label->y()});
        }
    }
}

QList<QLabel*> TMainForm::ValueLabels() const {
    return {ui_->TempValLabel,     ui_->CloudsValLabel, ui_->MoistValLabel,
            ui_->PressureValLabel, ui_->WindValLabel,   ui_->UpdateValLabel};
}

void TMainForm::ApplyCardColors() {
    // From the palette the application gives the window, not from the card's own.
    card_ = InfoCardColors(QApplication::palette(this));
    // A disabled label shows a value that is no longer current: dimmed, still readable.
    const auto colored = [this](const QColor& text, const QColor& dimmed) {
        QPalette colors = QApplication::palette(this);
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            colors.setColor(group, QPalette::Window, card_.background);
            colors.setColor(group, QPalette::WindowText,
                            group == QPalette::Disabled ? dimmed : text);
        }
        return colors;
    };
    setPalette(colored(card_.text, card_.dimmedText));
    const QPalette values = colored(card_.accent, card_.dimmedAccent);
    for (QLabel* value : ValueLabels()) {
        value->setPalette(values);
    }
    forecast_->FollowStyle();
    update();
}

void TMainForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange) {
        ApplyCardColors();
    }
}

void TMainForm::SetStatus(int32_t code, long httpStatus) {
    CheckReading();
    fetch_.ShowStatus(code, httpStatus);
    ShowFetchState();
}

void TMainForm::CheckReading() {
    if (lastReading_ && !lastReading_->Belongs(CurrentProfile(), TownNum())) {
        lastReading_.reset();
        townName_ = Text(TownName());
        for (QLabel* value : ValueLabels()) {
            SetSizedText(value, QString());
        }
        cloudsPicture_->ShowCondition("", "");
        forecast_->Show({});
        fetch_.ForgetReading();
        LayOutValues();
    }
    fetch_.KeepReading(lastReading_.has_value());
}

void TMainForm::ShowStatusLine(const FetchView& view) {
    QLabel* panel = ui_->ErrorPanel;
    const bool kept = lastReading_.has_value();
    const bool failed = view.status > StatusOk;
    // A reading its service marks as deprecated says so in the line while nothing failed.
    const bool notice = !failed && deprecated_ && kept;
    statusLook_ = failed ? (kept ? StatusLook::Line : StatusLook::Cover)
                         : (notice ? StatusLook::Line : StatusLook::Hidden);
    const QDateTime retry = scheduler_->NextRetry();
    const std::string retryAt =
        retry.isValid() && retry >= Now() ? HoursAndMinutes(RetryMinute(retry)).toStdString() : "";
    const std::string waitUntil =
        waitUntil_ > 0 ? HoursAndMinutes(QDateTime::fromSecsSinceEpoch(waitUntil_)).toStdString()
                       : "";
    panel->setText(Text(notice ? DeprecatedAnswerText
                               : StatusSentence(view.status, view.httpStatus, retryAt, waitUntil)));
    panel->setVisible(statusLook_ != StatusLook::Hidden);
    // The reading steps back while a failure is told over it; "Updating" leaves it as it is.
    const bool dimmed = failed && kept && view.status != StatusConnecting;
    // A disabled label takes the card's dimmed colours, which stay readable on it.
    for (QLabel* value : ValueLabels()) {
        value->setEnabled(!dimmed || value == ui_->UpdateValLabel);
    }
    cloudsPicture_->setEnabled(!dimmed);
    forecast_->SetDimmed(dimmed);
    LayOutValues();
}

void TMainForm::ShowWeather(const WeatherAnswer& answer, std::optional<QDateTime> updated) {
    townName_ = Text(TownName());
    const ShownWeather shown = ShownWeatherTexts(answer);
    std::string temperature = shown.temperature;
    if (shown.feelsLike) {
        temperature += kAdditionMark;
        temperature += ReplaceMark(FeelsLikeText, "%1", *shown.feelsLike);
    }
    SetSizedText(ui_->TempValLabel, Text(temperature));
    SetSizedText(ui_->CloudsValLabel, Text(shown.cloudiness));
    // The night picture where the service says it is night.
    const QString icon =
        DayOrNightIconName(QString::fromStdString(shown.icon), shown.daylight == false);
    cloudsPicture_->ShowCondition(icon.toStdString(), shown.cloudiness);
    ShowTrayCondition(icon, shown.cloudiness);
    SetSizedText(ui_->MoistValLabel, Text(shown.humidity));
    SetSizedText(ui_->PressureValLabel, Text(shown.pressure));
    std::string wind = shown.windSpeed;
    if (shown.windDirection) {
        wind += ' ' + *shown.windDirection;
    }
    if (shown.gusts) {
        wind += ", " + ReplaceMark(GustsText, "%1", *shown.gusts);
    }
    SetSizedText(ui_->WindValLabel, Text(wind));
    if (!TownsFetchRunning) {
        fetch_.ShowTrayText(shown.trayText);
        ShowFetchState();
    }
    const QDateTime now = updated.value_or(Now());
    SetSizedText(ui_->UpdateValLabel,
                 HoursAndMinutes(now) + QLatin1Char(' ') +
                     QLocale::system().toString(now.date(), QLocale::ShortFormat));
    lastReading_ = LastReading{CurrentProfile(), TownNum()};
    LayOutValues();
    ShowTrayToolTip();
}

void TMainForm::ShowServiceNotice(bool deprecated, int64_t waitUntil) {
    deprecated_ = deprecated;
    waitUntil_ = waitUntil;
    ShowFetchState();
}

InfoWindowTexts TMainForm::ShownTexts() const {
    const auto text = [](const QLabel* label) {
        return label->text().toStdString();
    };
    InfoWindowTexts shown{
        .town = townName_.toStdString(),
        .temperature = text(ui_->TempValLabel),
        .rows = {},
        .status = ui_->ErrorPanel->isVisibleTo(this) && fetch_.View().status > StatusOk
                      ? text(ui_->ErrorPanel)
                      : std::string(),
        .forecast = forecast_->Texts(),
        .credit = ReadProfileValue("PROFILE", "CREDIT", ""),
        .notice = deprecated_ ? DeprecatedAnswerText : std::string(),
    };
    const std::pair<const QLabel*, const QLabel*> rows[] = {
        {ui_->CloudsLabel, ui_->CloudsValLabel},     {ui_->MoistLabel, ui_->MoistValLabel},
        {ui_->PressureLabel, ui_->PressureValLabel}, {ui_->WindLabel, ui_->WindValLabel},
        {ui_->UpdateLabel, ui_->UpdateValLabel},
    };
    for (const auto& [caption, value] : rows) {
        shown.rows.push_back({text(caption), text(value)});
    }
    return shown;
}

void TMainForm::ShowTrayToolTip() {
    TrayIcon->SetToolTip(QString::fromStdString(BuildWeatherTooltip(ShownTexts()).Text()));
}

void TMainForm::ShowForecast(const std::string& answer) {
    ForecastClock clock = SystemForecastClock();
    clock.nowUtc = Now().toSecsSinceEpoch();
    forecast_->Show(ReadShownForecast(answer, clock));
    LayOutValues();
    ShowTrayToolTip();
}

void TMainForm::LayOutValues() {
    int captionsRight = 0;
    for (const QLabel* caption : {ui_->TempLabel, ui_->CloudsLabel, ui_->MoistLabel,
                                  ui_->PressureLabel, ui_->WindLabel, ui_->UpdateLabel}) {
        captionsRight = std::max(captionsRight, caption->geometry().right() + 1);
    }
    const int valueLeft = std::max(kDesignValueLeft, captionsRight + kColumnGap);
    int valuesRight = 0;
    for (QLabel* value : ValueLabels()) {
        value->move(valueLeft, value->y());
        valuesRight = std::max(valuesRight, valueLeft + value->width());
    }
    if (!cloudsPicture_->isHidden()) {
        valuesRight = std::max(valuesRight, ui_->CloudsValLabel->geometry().right() + 1 +
                                                kPictureGap + kConditionPictureSize);
    }
    const int forecastRight = forecast_->Arrange(kForecastTop, kLeftMargin, valueLeft);
    QLabel* town = ui_->TownNameLabel;
    const int townRight =
        kLeftMargin + QFontMetrics(town->font()).horizontalAdvance(townName_) + kRightMargin;
    QLabel* panel = ui_->ErrorPanel;
    // A status line may widen the window like a long town name, and wraps beyond that.
    const int statusRight = statusLook_ == StatusLook::Line
                                ? kLeftMargin +
                                      QFontMetrics(panel->font()).horizontalAdvance(panel->text()) +
                                      2 * panel->margin() + kRightMargin
                                : 0;
    // Never wider than the screen (a small one at a high scale): what reaches the frame then
    // is cut there.
    const int widest =
        std::max(kDesignWidth, PrimaryScreenPanel().screen.width() - 2 * kScreenRoom);
    const int width = std::min(
        widest, std::max({kDesignWidth, valuesRight + kRightMargin, forecastRight + kRightMargin,
                          std::min(std::max(townRight, statusRight), kMaxTownWidth)}));
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label != panel && label->geometry().right() + 1 > width - kRightMargin) {
            label->resize(std::max(0, width - kRightMargin - label->x()), label->height());
        }
    }
    const int lineWidth = width - kLeftMargin - kRightMargin;
    const int shift = statusLook_ == StatusLook::Line ? panel->heightForWidth(lineWidth) : 0;
    for (const auto& [label, top] : designTops_) {
        label->move(label->x(), top + shift);
    }
    forecast_->Arrange(kForecastTop + shift, kLeftMargin, valueLeft);
    forecast_->FitChart(kLeftMargin, width - kLeftMargin - kRightMargin);
    // The picture follows the words, centred on their line.
    const QRect words = ui_->CloudsValLabel->geometry();
    cloudsPicture_->move(words.right() + 1 + kPictureGap,
                         words.center().y() - kConditionPictureSize / 2);
    const int forecastHeight = forecast_->Height();
    setFixedSize(width,
                 kDesignHeight + shift + (forecastHeight > 0 ? kForecastGap + forecastHeight : 0));
    town->resize(width - kLeftMargin - kRightMargin, town->height());
    town->setText(QFontMetrics(town->font()).elidedText(townName_, Qt::ElideRight, town->width()));
    if (statusLook_ == StatusLook::Line) {
        panel->setGeometry(kLeftMargin, kStatusLineTop, lineWidth, shift);
    } else {
        panel->setGeometry(kPanelInset, kPanelInset, width - 2 * kPanelInset,
                           height() - 2 * kPanelInset);
    }
}

void TMainForm::PlaceNearTray(int edge, int thickness, QPoint cursor) {
    const PanelPlacement screen = PrimaryScreenPanel();
    move(screen.origin + ::PlaceNearTray(edge, thickness, cursor - screen.origin, size(),
                                         screen.screen, pos() - screen.origin));
}

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
    // Runs before the window is mapped, so it appears at its place and off the taskbar.
    const QPoint cursor = QCursor::pos();
    ApplyMenuFont();
    const PanelPlacement screen = PrimaryScreenPanel();
    if (screen.panel) {
        for (const PanelSide& side : PanelSides(*screen.panel, screen.screen)) {
            PlaceNearTray(side.edge, side.thickness, cursor);
        }
    }
    KeepOffTaskbar(this);
}

void TMainForm::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(card_.frame, 2));
    const int w = width();
    const int h = height();
    painter.drawPolyline(
        QPolygon({QPoint(0, 0), QPoint(w, 0), QPoint(w, h), QPoint(0, h), QPoint(0, 0)}));
}
