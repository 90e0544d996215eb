// The profile editor's forecast page, built in code at the designed pages' place and grid.
#include "ui/ForecastPage.h"

#include "extract/ForecastLayout.h"
#include "extract/JsonValues.h"
#include "extract/NumberText.h"
#include "net/FetchStatus.h"
#include "storage/TextLines.h"
#include "storage/TextTables.h"
#include "ui/ForecastText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The grid of the designed pages: 15-pixel captions over 23-pixel fields, 48 pixels a row.
constexpr int kCaptionHeight = 15;
constexpr int kFieldHeight = 23;
constexpr int kPageWidth = 449;
constexpr int kColumn = 114;     // four columns
constexpr int kWideColumn = 152; // three columns

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    return label;
}

} // namespace

TForecastPage::TForecastPage(QWidget* editor, const QRect& place, int page) : QFrame(editor) {
    setObjectName(QStringLiteral("ForecastPanel"));
    setGeometry(place);
    setProperty("tag", page);
    setVisible(false);
    AddLabel(this, QStringLiteral("ForecastTitleLabel"), QStringLiteral("Forecast"),
             QRect(0, 2, 300, 21));
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(0, 24, kPageWidth + 8, 2);
    tryButton_ = new QPushButton(QStringLiteral("Try"), this);
    tryButton_->setObjectName(QStringLiteral("ForecastTryButton"));
    tryButton_->setAutoDefault(false);
    tryButton_->setGeometry(374, 0, 75, 23);

    query_ = AddEdit("ForecastQueryEdit", "Forecast query (empty: in the weather answer)", 0, 32,
                     kPageWidth);
    format_ = AddCombo(
        "ForecastFormatCombo", "Answer format", 0, 80, kWideColumn - 7,
        {QStringLiteral("Like the weather"), QStringLiteral("XML"), QStringLiteral("JSON")});
    shape_ = AddCombo("ForecastShapeCombo", "Periods", kWideColumn, 80, kWideColumn - 7,
                      {QStringLiteral("Records"), QStringLiteral("Parallel arrays")});
    list_ = AddEdit("ForecastListEdit", "Records or arrays tag", 2 * kWideColumn, 80,
                    kPageWidth - 2 * kWideColumn);
    time_ = AddEdit("ForecastTimeEdit", "Time tag", 0, 128, kColumn - 7);
    end_ = AddEdit("ForecastEndEdit", "End tag", kColumn, 128, kColumn - 7);
    zone_ = AddCombo("ForecastZoneCombo", "Times without zone", 2 * kColumn, 128, kColumn - 7,
                     {QStringLiteral("Local time"), QStringLiteral("UTC")});
    AddLabel(this, QStringLiteral("ForecastDaysLabel"), QStringLiteral("Days"),
             QRect(3 * kColumn, 128, kPageWidth - 3 * kColumn, kCaptionHeight));
    days_ = new QSpinBox(this);
    days_->setObjectName(QStringLiteral("ForecastDaysSpin"));
    days_->setRange(1, kMaxForecastDays);
    days_->setGeometry(3 * kColumn, 128 + 16, kPageWidth - 3 * kColumn, kFieldHeight);
    temperature_ = AddEdit("ForecastTempEdit", "Temperature tag", 0, 176, kColumn - 7);
    high_ = AddEdit("ForecastHighEdit", "High tag", kColumn, 176, kColumn - 7);
    low_ = AddEdit("ForecastLowEdit", "Low tag", 2 * kColumn, 176, kColumn - 7);
    code_ =
        AddEdit("ForecastCodeEdit", "Cloudiness tag", 3 * kColumn, 176, kPageWidth - 3 * kColumn);
    // Filled when the profile is loaded, as the other unit lists are, so that the unit names
    // are the text tables' own and not captions.
    measure_ = AddCombo("ForecastMeasureCombo", "Measure", 0, 224, kColumn + kColumn / 2, {});
    result_ = AddLabel(this, QStringLiteral("ForecastTryLabel"), QString(),
                       QRect(kColumn + kColumn / 2 + 8, 224, kPageWidth - kColumn - kColumn / 2 - 8,
                             kMaxForecastDays * kCaptionHeight));
    result_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QLineEdit* TForecastPage::AddEdit(const char* name, const char* caption, int x, int y, int width) {
    AddLabel(this, QString::fromLatin1(name) + QStringLiteral("Label"), QString::fromUtf8(caption),
             QRect(x, y, width, kCaptionHeight));
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(2048);
    edit->setGeometry(x, y + 16, width, kFieldHeight);
    return edit;
}

QComboBox* TForecastPage::AddCombo(const char* name, const char* caption, int x, int y, int width,
                                   const QStringList& items) {
    AddLabel(this, QString::fromLatin1(name) + QStringLiteral("Label"), QString::fromUtf8(caption),
             QRect(x, y, width, kCaptionHeight));
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    combo->setGeometry(x, y + 16, width, kFieldHeight);
    return combo;
}

void TForecastPage::Load(const ProfileValueReader& profile) {
    const auto read = [&](std::string_view key) {
        return profile("FORECAST", key, "");
    };
    const auto text = [&](QLineEdit* edit, std::string_view key) {
        edit->setText(QString::fromStdString(read(key)));
    };
    text(query_, "QUERY");
    const std::string format = read("FORMAT");
    format_->setCurrentIndex(format.empty() ? 0 : IsJsonFormat(format) ? 2 : 1);
    shape_->setCurrentIndex(SameTextIgnoringCase(read("SHAPE"), "ARRAYS") ? 1 : 0);
    text(list_, "LIST_TAG");
    text(time_, "TIME_TAG");
    text(end_, "END_TAG");
    zone_->setCurrentIndex(SameTextIgnoringCase(read("TIME_ZONE"), "UTC") ? 1 : 0);
    days_->setValue(ParseInteger(read("DAYS")).value_or(kDefaultForecastDays));
    text(temperature_, "TEMP_TAG");
    text(high_, "HIGH_TAG");
    text(low_, "LOW_TAG");
    text(code_, "CODE_TAG");
    measure_->clear();
    measure_->addItem(QStringLiteral("Like the temperature"));
    for (const std::string& name : TempMeasures) {
        measure_->addItem(QString::fromStdString(name));
    }
    const std::optional<int32_t> unit = ParseInteger(read("MEASURE"));
    measure_->setCurrentIndex(unit && *unit >= 0 && *unit + 1 < measure_->count() ? *unit + 1 : 0);
    result_->clear();
}

void TForecastPage::AddValues(
    const std::function<void(std::string_view, std::string_view, std::string)>& add) const {
    const auto text = [&](std::string_view key, const QLineEdit* edit) {
        add("FORECAST", key, edit->text().toStdString());
    };
    text("QUERY", query_);
    const char* formats[] = {"", "XML", "JSON"};
    add("FORECAST", "FORMAT", formats[std::max(0, format_->currentIndex())]);
    add("FORECAST", "SHAPE", shape_->currentIndex() == 1 ? "ARRAYS" : "RECORDS");
    text("LIST_TAG", list_);
    text("TIME_TAG", time_);
    text("END_TAG", end_);
    add("FORECAST", "TIME_ZONE", zone_->currentIndex() == 1 ? "UTC" : "LOCAL");
    add("FORECAST", "DAYS", std::to_string(days_->value()));
    text("TEMP_TAG", temperature_);
    text("HIGH_TAG", high_);
    text("LOW_TAG", low_);
    text("CODE_TAG", code_);
    add("FORECAST", "MEASURE",
        measure_->currentIndex() > 0 ? std::to_string(measure_->currentIndex() - 1) : "");
}

std::string TForecastPage::TryUrl(const std::string& weatherQuery) const {
    const std::string own = query_->text().toStdString();
    return own.empty() ? weatherQuery : own;
}

void TForecastPage::ShowTryResult(int32_t status, const std::vector<ShownForecastDay>& days) {
    QStringList lines;
    if (status > 0 && status < static_cast<int32_t>(ErrorMessages.size())) {
        lines << QString::fromStdString(ErrorMessages[status]);
    } else if (status == StatusOk && days.empty()) {
        lines << QStringLiteral("No days found");
    }
    for (const ShownForecastDay& day : days) {
        lines << ForecastRowText(day);
    }
    result_->setText(lines.join(u'\n'));
}
