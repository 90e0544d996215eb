// The profile editor's forecast page, built in code on the designed pages' grid: captions in
// the first column, tags in the second, addresses and templates across the row.
#include "ui/ForecastPage.h"

#include "extract/ForecastLayout.h"
#include "extract/JsonValues.h"
#include "extract/NumberText.h"
#include "net/FetchStatus.h"
#include "storage/TextLines.h"
#include "storage/TextTables.h"
#include "ui/ForecastText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The designed pages' columns: caption, tag, two sub tags, unit.
constexpr int kColumns = 5;
// Columns from the first field column to the last: a field at column 1 that spans 4 ends at column
// 4. The same number serves as the index of the last column, where the Try button stands beside a
// title that spans columns 0 to 3.
constexpr int kAcross = kColumns - 1;

} // namespace

// Builds the title row and the rule first, then one row for each AddEdit, AddCombo or AddRow call.
// Each row goes below the last one, so the order of the calls is the order on screen. The widgets
// are children of the page and Qt deletes them with it. The fields hold no profile values until
// Load runs.
TForecastPage::TForecastPage(QWidget* parent, int page) : QFrame(parent) {
    setObjectName(QStringLiteral("ForecastPanel"));
    setProperty("tag", page);
    setVisible(false);
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(5);
    // Spare width is shared 3:1:1:2 among columns 1 to 4. Column 0 has no stretch, so the captions
    // keep to the width they need while the fields grow.
    for (const auto& [column, stretch] :
         {std::pair(1, 3), std::pair(2, 1), std::pair(3, 1), std::pair(4, 2)}) {
        grid_->setColumnStretch(column, stretch);
    }
    auto* title = new QLabel(QStringLiteral("Forecast"), this);
    title->setObjectName(QStringLiteral("ForecastTitleLabel"));
    grid_->addWidget(title, 0, 0, 1, kAcross);
    tryButton_ = new QPushButton(QStringLiteral("Try"), this);
    tryButton_->setObjectName(QStringLiteral("ForecastTryButton"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // Try instead of the dialog's own default button.
    tryButton_->setAutoDefault(false);
    tryButton_->setToolTip(QStringLiteral(
        "Asks the forecast query and shows the days the fields below find, without saving"));
    grid_->addWidget(tryButton_, 0, kAcross, Qt::AlignRight);
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    grid_->addWidget(bevel, 1, 0, 1, kColumns);

    query_ = AddEdit("ForecastQueryEdit", "Forecast URL",
                     "The address of the forecast, with @townnum@ like the weather query; empty: "
                     "the forecast stands in the weather answer",
                     kAcross);
    // Load and AddValues know these entries by position: 0 is the empty key, 1 is XML, 2 is JSON.
    // A new or moved entry needs the same change in both. The other lists with fixed entries
    // depend on their positions in the same way.
    format_ = AddCombo(
        "ForecastFormatCombo", "Answer format",
        "Whether the forecast answer is XML or JSON; Like the weather: as on the General page",
        {QStringLiteral("Like the weather"), QStringLiteral("XML"), QStringLiteral("JSON")});
    shape_ = AddCombo("ForecastShapeCombo", "Periods",
                      "Records: one element or object per period; Parallel arrays: JSON arrays "
                      "whose elements at the same place make one period",
                      {QStringLiteral("Records"), QStringLiteral("Parallel arrays")});
    list_ = AddEdit("ForecastListEdit", "Records or arrays tag",
                    "XML: the element repeated for each period; JSON: the array of records or the "
                    "object holding the arrays; empty: the whole answer",
                    1);
    time_ = AddEdit("ForecastTimeEdit", "Time tag",
                    "Where each period's start stands: an attribute (@from), an element (date), "
                    "an element's attribute (time@from), a member path, or a template such as "
                    "{@year}-{@month}-{@day}",
                    kAcross);
    end_ = AddEdit("ForecastEndEdit", "End tag",
                   "Where each period's end stands, written like the time tag (may stay empty)",
                   kAcross);
    zone_ = AddCombo("ForecastZoneCombo", "Times without zone",
                     "The time zone of times written without Z or an offset",
                     {QStringLiteral("Local time"), QStringLiteral("UTC")});
    days_ = new QSpinBox(this);
    days_->setObjectName(QStringLiteral("ForecastDaysSpin"));
    // The spin box also clamps what Load sets, so a stored 0 shows as 1 and a number above the
    // maximum shows as the maximum.
    days_->setRange(1, kMaxForecastDays);
    AddRow(days_, "ForecastDaysLabel", "Days", "How many days the info window shows", 1);
    temperature_ = AddEdit("ForecastTempEdit", "Temperature tag",
                           "Where a temperature of each period stands", 1);
    high_ = AddEdit("ForecastHighEdit", "High tag",
                    "Where the period's own highest temperature stands (may stay empty)", 1);
    low_ = AddEdit("ForecastLowEdit", "Low tag",
                   "Where the period's own lowest temperature stands (may stay empty)", 1);
    code_ = AddEdit("ForecastCodeEdit", "Cloudiness tag",
                    "Where the period's condition code stands; the cloudiness values on the "
                    "Answer page turn it into words",
                    1);
    // The unit names are added when the profile is loaded, as the other unit lists are, so
    // that they are the text tables' own and not captions.
    measure_ = AddCombo("ForecastMeasureCombo", "Unit",
                        "The unit of the forecast's temperatures; Like the temperature: as on the "
                        "Answer page",
                        {QStringLiteral("Like the temperature")});
    precipitation_ = AddEdit("ForecastPrecipEdit", "Precipitation tag",
                             "Where the amount of precipitation of each period stands (may stay "
                             "empty)",
                             1);
    // Stored as "mm" or "in" whatever the entries read in the user's language.
    precipitationUnit_ = AddCombo("ForecastPrecipMeasureCombo", "Precipitation unit",
                                  "The unit of the precipitation amounts: millimetres or inches",
                                  {QStringLiteral("mm"), QStringLiteral("in")});
    probability_ = AddEdit("ForecastProbEdit", "Probability tag",
                           "Where the period's probability of precipitation in % stands (may stay "
                           "empty)",
                           1);
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("ForecastTryLabel"));
    // Without this the label would guess the format, and text that looks like markup would be
    // rendered instead of shown as it is.
    result_->setTextFormat(Qt::PlainText);
    result_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    result_->setVisible(false);
    // Must come after all the fields, since rowCount() then gives the row below the last one.
    // While hidden, the label takes no room in the grid.
    grid_->addWidget(result_, grid_->rowCount(), 1, 1, kAcross);
}

void TForecastPage::AddRow(QWidget* field, const char* captionName, const char* caption,
                           const char* hint, int columns) {
    auto* label = new QLabel(QString::fromUtf8(caption), this);
    label->setObjectName(QString::fromLatin1(captionName));
    label->setTextFormat(Qt::PlainText);
    field->setToolTip(QString::fromUtf8(hint));
    // Read once, before either widget is added: placing the caption makes the grid one row longer,
    // so a second rowCount() would put the field one row too low.
    const int row = grid_->rowCount();
    grid_->addWidget(label, row, 0);
    grid_->addWidget(field, row, 1, 1, columns);
}

// The caption's object name is the field's name plus "Label", so ForecastQueryEdit gets
// ForecastQueryEditLabel. The temporary string lives until AddRow returns, and AddRow copies it
// into a QString.
QLineEdit* TForecastPage::AddEdit(const char* name, const char* caption, const char* hint,
                                  int columns) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    // The limit holds for setText in Load as well as for typing.
    edit->setMaxLength(2048);
    AddRow(edit, (std::string(name) + "Label").c_str(), caption, hint, columns);
    return edit;
}

QComboBox* TForecastPage::AddCombo(const char* name, const char* caption, const char* hint,
                                   const QStringList& items) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    AddRow(combo, (std::string(name) + "Label").c_str(), caption, hint, 1);
    return combo;
}

// Reads each key with an empty default, so a missing key and an empty one look the same here. It
// can run again on the same page: the unit list is rebuilt and the last Try result is dropped.
void TForecastPage::Load(const ProfileValueReader& profile) {
    const auto read = [&](std::string_view key) {
        return profile("FORECAST", key, "");
    };
    const auto text = [&](QLineEdit* edit, std::string_view key) {
        edit->setText(QString::fromStdString(read(key)));
    };
    text(query_, "QUERY");
    const std::string format = read("FORMAT");
    // Empty selects "Like the weather", a value that IsJsonFormat accepts selects JSON, and
    // anything else counts as XML. AddValues later hands on the plain name, not the spelling that
    // was read.
    format_->setCurrentIndex(format.empty() ? 0 : IsJsonFormat(format) ? 2 : 1);
    shape_->setCurrentIndex(SameTextIgnoringCase(read("SHAPE"), "ARRAYS") ? 1 : 0);
    text(list_, "LIST_TAG");
    text(time_, "TIME_TAG");
    text(end_, "END_TAG");
    zone_->setCurrentIndex(SameTextIgnoringCase(read("TIME_ZONE"), "UTC") ? 1 : 0);
    // Text that is not a number gives the default; a number outside the range is left to the spin
    // box to clamp.
    days_->setValue(ParseInteger(read("DAYS")).value_or(kDefaultForecastDays));
    text(temperature_, "TEMP_TAG");
    text(high_, "HIGH_TAG");
    text(low_, "LOW_TAG");
    text(code_, "CODE_TAG");
    // The first entry, "like the temperature", is a caption; the units follow it.
    while (measure_->count() > 1) {
        // Removing entry 1 moves the next unit into its place, so the index stays the same until
        // only the caption is left. Without this loop a second Load would list the units twice.
        measure_->removeItem(1);
    }
    for (const std::string& name : TempMeasures) {
        measure_->addItem(QString::fromStdString(name));
    }
    const std::optional<int32_t> unit = ParseInteger(read("MEASURE"));
    // The key holds a position in TempMeasures, and the caption shifts the entries by one: "0"
    // selects entry 1. With two units the list has three entries, so "2" would need entry 3 and
    // falls back to the caption, as do a negative number and text that is not a number. The units
    // must already be in the list, because count() is the bound.
    measure_->setCurrentIndex(unit && *unit >= 0 && *unit + 1 < measure_->count() ? *unit + 1 : 0);
    text(precipitation_, "PRECIP_TAG");
    // Asks the layout reader instead of comparing the key here, so the page shows the unit that
    // the reader takes from the same profile.
    precipitationUnit_->setCurrentIndex(
        ReadForecastLayout(profile).precipitationUnit == PrecipitationUnit::Inches ? 1 : 0);
    text(probability_, "PROB_TAG");
    result_->clear();
    result_->hide();
}

// The reverse of Load: what it passes on, Load turns back into the same selections. Every key is
// passed even when its field is empty, so the receiver also learns of a field that was cleared.
void TForecastPage::AddValues(
    const std::function<void(std::string_view, std::string_view, std::string)>& add) const {
    const auto text = [&](std::string_view key, const QLineEdit* edit) {
        add("FORECAST", key, edit->text().toStdString());
    };
    text("QUERY", query_);
    const char* formats[] = {"", "XML", "JSON"};
    // currentIndex() is -1 when nothing is selected; max() turns that into entry 0, the empty
    // format, and keeps the array index valid.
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
    // Undoes the shift made in Load: entry 1 is stored as "0", entry 2 as "1". The caption, or no
    // selection, is stored as empty text.
    add("FORECAST", "MEASURE",
        measure_->currentIndex() > 0 ? std::to_string(measure_->currentIndex() - 1) : "");
    text("PRECIP_TAG", precipitation_);
    add("FORECAST", "PRECIP_MEASURE", precipitationUnit_->currentIndex() == 1 ? "in" : "mm");
    text("PROB_TAG", probability_);
}

// Only a completely empty field falls back to the weather query; a single space counts as a query
// of its own. The text is returned as typed, with any @townnum@ still in it.
std::string TForecastPage::TryUrl(const std::string& weatherQuery) const {
    const std::string own = query_->text().toStdString();
    return own.empty() ? weatherQuery : own;
}

// Puts at most one message first, then a row for each day. The days are listed whatever the status
// is, so a message and rows can appear together. The bounds check keeps a status beyond the end of
// ErrorMessages from indexing past it.
void TForecastPage::ShowTryResult(int32_t status, const std::vector<ShownForecastDay>& days) {
    QStringList lines;
    if (status > 0 && status < static_cast<int32_t>(ErrorMessages.size())) {
        lines << QString::fromStdString(ErrorMessages[status]);
    } else if (status == StatusOk && days.empty()) {
        // The download itself worked but the tags found no period, so the user gets the no-data
        // message instead of a blank result.
        lines << QString::fromStdString(ErrorMessages[StatusNoData]);
    }
    for (const ShownForecastDay& day : days) {
        lines << ForecastRowText(day);
    }
    result_->setText(lines.join(u'\n'));
    // With neither a message nor a row the label is hidden, which also removes what an earlier Try
    // showed.
    result_->setVisible(!lines.isEmpty());
}
