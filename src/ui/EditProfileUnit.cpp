// The profile editor's handlers: loading the current profile into the fields, writing them on
// OK, the update-times list with its time picker, and the Try download of the typed query.
#include "ui/EditProfileUnit.h"

#include "extract/JsonValues.h"
#include "extract/NumberText.h"
#include "extract/ShownForecast.h"
#include "extract/TriedValues.h"
#include "extract/WeatherValues.h"
#include "net/FetchStatus.h"
#include "net/UserProxyDownload.h"
#include "platform/ReadableColors.h"
#include "platform/ScreenFit.h"
#include "platform/WindowHints.h"
#include "storage/CommaText.h"
#include "storage/Global.h"
#include "storage/ProfileName.h"
#include "storage/TextTables.h"
#include "ui/AppErrors.h"
#include "ui/ConditionIconColumn.h"
#include "ui/ForecastPage.h"
#include "ui/FormCaptions.h"
#include "ui_EditProfileUnit.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QThread>
#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>

namespace {

constexpr int kCloudinessKeyWidth = 80;
constexpr int kCloudinessIconColumn = 2;
constexpr int kTownsListXml = 1;
constexpr int kTownsListJson = 2;
constexpr int kJsonAnswers = 1;
constexpr int kForecastPage = 3;
// Room beside the longest page name in the page list.
constexpr int kListPadding = 12;

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// Adds the names of a measure table as the combo box's entries; does not clear it first.
void FillMeasureCombo(QComboBox* combo, std::span<const std::string> table) {
    for (const std::string& name : table) {
        combo->addItem(Text(name));
    }
}

// A stored index: not a number counts as 0, an index outside the entries selects none.
void SelectStoredIndex(QComboBox* combo, const std::string& stored) {
    const int index = ParseInteger(stored).value_or(0);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

// A quantity's row: its three tag edits, its unit and the label that shows what Try found.
struct QuantityRow {
    const char* section;
    QLineEdit* element;
    QLineEdit* attribute1;
    QLineEdit* attribute2;
    QComboBox* measure; // nullptr for the quantities that are not converted
    std::span<const std::string> units;
    QLabel* tried;
    bool optional; // shown only where the profile names its tag
};

std::array<QuantityRow, 9> QuantityRows(const Ui::TEditProfileForm& ui) {
    return {{
        {"TEMPERATURE", ui.TemperatureEdit, ui.TemperatureSub1Edit, ui.TemperatureSub2Edit,
         ui.TempCombo, TempMeasures, ui.TemperatureTryLabel, false},
        {"CLOUDNESS",
         ui.CloudnessEdit,
         ui.CloudnessSub1Edit,
         ui.CloudnessSub2Edit,
         nullptr,
         {},
         ui.CloudnessTryLabel,
         false},
        {"HUMIDITY",
         ui.HumidityEdit,
         ui.HumiditySub1Edit,
         ui.HumiditySub2Edit,
         nullptr,
         {},
         ui.HumidityTryLabel,
         false},
        {"PRESSURE", ui.PressureEdit, ui.PressureSub1Edit, ui.PressureSub2Edit, ui.PressureCombo,
         PressureMeasures, ui.PressureTryLabel, false},
        {"WINDSPEED", ui.WindSpeedEdit, ui.WindSpeedSub1Edit, ui.WindSpeedSub2Edit,
         ui.WindSpeedCombo, WindSpeedMeasures, ui.WindSpeedTryLabel, false},
        {"FEELS_LIKE", ui.FeelsLikeEdit, ui.FeelsLikeSub1Edit, ui.FeelsLikeSub2Edit,
         ui.FeelsLikeCombo, TempMeasures, ui.FeelsLikeTryLabel, true},
        {"WIND_DIRECTION",
         ui.WindDirectionEdit,
         ui.WindDirectionSub1Edit,
         ui.WindDirectionSub2Edit,
         nullptr,
         {},
         ui.WindDirectionTryLabel,
         true},
        {"GUSTS", ui.GustsEdit, ui.GustsSub1Edit, ui.GustsSub2Edit, ui.GustsCombo,
         WindSpeedMeasures, ui.GustsTryLabel, true},
        {"IS_DAY",
         ui.IsDayEdit,
         ui.IsDaySub1Edit,
         ui.IsDaySub2Edit,
         nullptr,
         {},
         ui.IsDayTryLabel,
         true},
    }};
}

// A worker's download result, handed to the main thread when the worker ends.
struct TryDownload {
    DownloadResult result{{}, StatusUnset};
    std::optional<WeatherAnswer> answer; // read from result.text on the worker after a download
};

// Try's found values and what is wrong, in these hues, as light or dark as the theme needs.
const QColor kFoundColor(0, 0, 255);
const QColor kProblemColor(0xc0, 0, 0);

QColor WindowColor(const QWidget* form) {
    return form->palette().color(QPalette::Window);
}

} // namespace

TEditProfileForm::TEditProfileForm(QWidget* owner)
    : QDialog(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::TEditProfileForm>()) {
    ui_->setupUi(this);
    ui_->ProfileNameMessage->setStyleSheet(ReadableColorRule(kProblemColor, WindowColor(this)));
    // Key and icon as wide as they need; the words take the rest.
    QTableWidget* cloudiness = ui_->CloudnessValues;
    cloudiness->setColumnWidth(0, kCloudinessKeyWidth);
    cloudiness->setItemDelegateForColumn(kCloudinessIconColumn,
                                         new ConditionIconColumn(cloudiness));
    cloudiness->setColumnWidth(kCloudinessIconColumn, ConditionIconColumn::WidthIn(cloudiness));
    cloudiness->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (QObject* watched :
         {static_cast<QObject*>(ui_->UpdatesListBox), static_cast<QObject*>(ui_->Picker),
          static_cast<QObject*>(ui_->CloudnessValues)}) {
        watched->installEventFilter(this);
    }

    connect(ui_->CustListBox, &QListWidget::currentRowChanged, this,
            &TEditProfileForm::CustListBoxClick);
    for (const auto& [keys, step] : {std::pair(QKeyCombination(Qt::CTRL, Qt::Key_PageDown), 1),
                                     std::pair(QKeyCombination(Qt::CTRL, Qt::Key_PageUp), -1)}) {
        connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this,
                [this, step] { TurnPage(step); });
    }
    connect(ui_->OKButton, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { OKButtonClick(); }); });
    connect(ui_->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->CopyCurrentButton, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { LoadFields(ReadProfileValue); }); });
    connect(ui_->FormatTownsListCombo, &QComboBox::currentIndexChanged, this,
            &TEditProfileForm::FormatTownsListComboChange);
    connect(ui_->UpdatesListBox, &QListWidget::currentRowChanged, this,
            &TEditProfileForm::PlacePicker);
    connect(ui_->UpdatesListBox->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TEditProfileForm::PlacePicker);
    connect(ui_->AddTimeButton, &QPushButton::clicked, this, &TEditProfileForm::AddUpdateTime);
    connect(ui_->RemoveTimeButton, &QPushButton::clicked, this,
            &TEditProfileForm::RemoveUpdateTime);
    connect(ui_->AddCloudnessButton, &QPushButton::clicked, this,
            &TEditProfileForm::AddCloudinessRow);
    connect(ui_->RemoveCloudnessButton, &QPushButton::clicked, this,
            &TEditProfileForm::RemoveCloudinessRow);
    connect(ui_->Picker, &QTimeEdit::timeChanged, this, &TEditProfileForm::PickerChange);
    connect(ui_->ProfileNameEdit, &QLineEdit::textEdited, ui_->ProfileNameMessage, &QWidget::hide);
    connect(ui_->TryButton, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { TryButtonClick(); }); });
    // The forecast page follows the designed pages, above the spacer that keeps them at the top.
    forecastPage_ = new TForecastPage(ui_->PagesWidget, kForecastPage);
    ui_->PagesLayout->insertWidget(ui_->PagesLayout->count() - 1, forecastPage_);
    connect(forecastPage_->TryButton(), &QPushButton::clicked, this,
            [this] { RunGuarded([this] { ForecastTryClick(); }); });
}

TEditProfileForm::~TEditProfileForm() = default;

void TEditProfileForm::FixProfileName(const QString& name) {
    // A longer name given to a file by hand is shown whole, so that OK writes to that file.
    QLineEdit* edit = ui_->ProfileNameEdit;
    edit->setMaxLength(std::max(edit->maxLength(), static_cast<int>(name.size())));
    edit->setText(name);
    edit->setEnabled(false);
    ui_->CopyCurrentButton->hide();
}

void TEditProfileForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        RunGuarded([this] { FormShow(); });
    }
    QDialog::showEvent(event);
}

void TEditProfileForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TEditProfileForm::FormShow() {
    KeepOffTaskbar(this);
    ui_->CustListBox->setCurrentRow(0);
    ui_->Picker->setDisplayFormat(PickerFormat());
    for (const QuantityRow& row : QuantityRows(*ui_)) {
        if (row.measure) {
            FillMeasureCombo(row.measure, row.units);
        }
    }
    // "Edit..." fixes the name of the profile it edits; "New..." starts from the template.
    LoadFields(ui_->ProfileNameEdit->isEnabled() ? ReaderOf(NewProfileTemplate())
                                                 : ProfileValueReader(ReadProfileValue));
    ArrangeCaptions();
    FitOnScreen(this, WantedSize());
}

QList<QWidget*> TEditProfileForm::Pages() const {
    return {ui_->GeneralPanel, ui_->TagsPanel, ui_->TownsQueryPanel, forecastPage_};
}

void TEditProfileForm::ArrangeCaptions() {
    const QList<QGridLayout*> grids = ui_->PagesWidget->findChildren<QGridLayout*>();
    int width = 0;
    for (const QGridLayout* grid : grids) {
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            QWidget* caption = grid->itemAt(i)->widget();
            if (column != 0 || columns != 1 || !caption) {
                continue;
            }
            width = std::max(width, caption->sizeHint().width());
            const QLayoutItem* field = grid->itemAtPosition(row, 1);
            if (caption->toolTip().isEmpty() && field && field->widget()) {
                caption->setToolTip(field->widget()->toolTip());
            }
        }
    }
    // Every page's heading row is as tall as the ones that hold a Try button.
    const int headingHeight = ui_->TryButton->sizeHint().height();
    for (QGridLayout* grid : grids) {
        grid->setColumnMinimumWidth(0, width);
        grid->setRowMinimumHeight(0, headingHeight);
    }
    // The one long button keeps its whole caption with the style's margins (the style's own
    // size leaves a few pixels short of them).
    QPushButton* copy = ui_->CopyCurrentButton;
    copy->setMinimumWidth(
        copy->fontMetrics().horizontalAdvance(copy->text()) +
        2 * copy->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, copy) +
        2 * copy->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, copy));
    // The page list as wide as its longest name.
    QListWidget* list = ui_->CustListBox;
    list->setFixedWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + kListPadding);
}

QSize TEditProfileForm::WantedSize() const {
    QSize pages;
    for (const QWidget* page : Pages()) {
        pages = pages.expandedTo(page->sizeHint());
    }
    // A Try adds a line of results under each of the Answer page's quantities.
    const int resultLine =
        ui_->TemperatureTryLabel->fontMetrics().height() + ui_->TagsGrid->verticalSpacing();
    const int quantities = static_cast<int>(QuantityRows(*ui_).size());
    pages = pages.expandedTo(ui_->TagsPanel->sizeHint() + QSize(0, quantities * resultLine));
    // The scroll area's own hint is bounded; the pages' full size takes its place.
    const QSize scroll = ui_->PageScroll->sizeHint();
    return sizeHint() + (pages - scroll).expandedTo(QSize(0, 0));
}

// Fields in the order the profile is read; every key with an empty default.
void TEditProfileForm::LoadFields(const ProfileValueReader& profile) {
    const auto read = [&profile](std::string_view section, std::string_view key) {
        return profile(section, key, "");
    };
    const auto text = [&](QLineEdit* edit, std::string_view section, std::string_view key) {
        edit->setText(Text(read(section, key)));
    };

    ui_->UpdatesListBox->clear();
    for (const std::string& time : SplitCommaText(read("UPDATES", "UPDATES"))) {
        ui_->UpdatesListBox->addItem(Text(time));
    }
    text(ui_->QueryEdit, "QUERY", "STRING");
    text(ui_->CreditEdit, "PROFILE", "CREDIT");
    text(ui_->ParentTagEdit, "XML", "PARENT_TAG");
    ui_->AnswerFormatCombo->setCurrentIndex(IsJsonFormat(read("XML", "FORMAT")) ? kJsonAnswers : 0);
    for (const QuantityRow& row : QuantityRows(*ui_)) {
        text(row.element, row.section, "PARENT_TAG");
        text(row.attribute1, row.section, "SUBTAG1");
        text(row.attribute2, row.section, "SUBTAG2");
        if (row.measure) {
            SelectStoredIndex(row.measure, read(row.section, "MEASURE"));
        }
    }
    text(ui_->TownsQueryEdit, "STATIONS", "QUERY");
    const int cloudinessCount = ParseInteger(read("CLOUDNESS", "COUNT")).value_or(0);
    SelectStoredIndex(ui_->FormatTownsListCombo, read("STATIONS", "MEASURE"));
    text(ui_->TownIdTagEdit, "STATIONS", "ID_TAG");
    text(ui_->TownNameTagEdit, "STATIONS", "NAME_TAG");
    text(ui_->ListTagEdit, "STATIONS", "LIST_TAG");
    FormatTownsListComboChange();
    forecastPage_->Load(profile);

    // One row per stored entry, repeated codes and codes holding "=" included: OK writes the
    // rows back one for one.
    QTableWidget* table = ui_->CloudnessValues;
    table->setRowCount(0);
    for (int n = 1; n <= cloudinessCount; ++n) {
        const std::string entry = read("CLOUDNESS", std::to_string(n));
        const Cloudiness cloudiness = SplitCloudiness(entry);
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(Text(SplitPair(entry, 1))));
        table->setItem(row, 1, new QTableWidgetItem(Text(cloudiness.words)));
        table->setItem(row, kCloudinessIconColumn, new QTableWidgetItem(Text(cloudiness.icon)));
    }
    if (table->rowCount() == 0) {
        table->insertRow(0);
    }
}

std::vector<EditedProfileValue> TEditProfileForm::EditedValues() const {
    std::vector<EditedProfileValue> values;
    const auto add = [&values](std::string_view section, std::string_view key, std::string value) {
        values.push_back({std::string(section), std::string(key), std::move(value)});
    };
    const auto text = [](const QLineEdit* edit) {
        return Utf8(edit->text());
    };
    const auto index = [](const QComboBox* combo) {
        return std::to_string(combo->currentIndex());
    };

    std::vector<std::string> times;
    for (int i = 0; i < ui_->UpdatesListBox->count(); ++i) {
        times.push_back(Utf8(ui_->UpdatesListBox->item(i)->text()));
    }
    add("UPDATES", "UPDATES", JoinCommaText(times));
    add("QUERY", "STRING", text(ui_->QueryEdit));
    add("PROFILE", "CREDIT", text(ui_->CreditEdit));
    add("XML", "PARENT_TAG", text(ui_->ParentTagEdit));
    add("XML", "FORMAT", ui_->AnswerFormatCombo->currentIndex() == kJsonAnswers ? "JSON" : "XML");
    for (const QuantityRow& row : QuantityRows(*ui_)) {
        add(row.section, "PARENT_TAG", text(row.element));
        add(row.section, "SUBTAG1", text(row.attribute1));
        add(row.section, "SUBTAG2", text(row.attribute2));
        if (row.measure) {
            add(row.section, "MEASURE", index(row.measure));
        }
    }
    add("STATIONS", "QUERY", text(ui_->TownsQueryEdit));
    add("STATIONS", "MEASURE", index(ui_->FormatTownsListCombo));
    add("STATIONS", "ID_TAG", text(ui_->TownIdTagEdit));
    add("STATIONS", "NAME_TAG", text(ui_->TownNameTagEdit));
    add("STATIONS", "LIST_TAG", text(ui_->ListTagEdit));
    forecastPage_->AddValues(add);

    const QTableWidget* table = ui_->CloudnessValues;
    add("CLOUDNESS", "COUNT", std::to_string(table->rowCount()));
    const auto cell = [table](int row, int column) {
        const QTableWidgetItem* item = table->item(row, column);
        return item ? Utf8(item->text()) : std::string();
    };
    // An entry without an icon keeps the two-part form that every reader understands.
    for (int row = 0; row < table->rowCount(); ++row) {
        const std::string icon = cell(row, kCloudinessIconColumn);
        add("CLOUDNESS", std::to_string(row + 1),
            cell(row, 0) + ";" + cell(row, 1) + (icon.empty() ? "" : ";" + icon));
    }
    return values;
}

void TEditProfileForm::OKButtonClick() {
    const QString name = ui_->ProfileNameEdit->text();
    if (!IsPlainProfileName(Utf8(name))) {
        ShowProfileNameRefused();
        return;
    }
    SetCurrentProfile(Utf8(name));
    for (const EditedProfileValue& value : EditedValues()) {
        WriteProfileValue(value.section, value.key, value.value);
    }
    accept();
}

// An empty name only takes the focus back; any other name that is not a plain file name also
// says why.
void TEditProfileForm::ShowProfileNameRefused() {
    ui_->ProfileNameMessage->setVisible(!ui_->ProfileNameEdit->text().isEmpty());
    ui_->ProfileNameEdit->setFocus();
}

// As on tabs: the next or previous page, round, with the focus in its first field.
void TEditProfileForm::TurnPage(int step) {
    QListWidget* list = ui_->CustListBox;
    list->setCurrentRow((list->currentRow() + step + list->count()) % list->count());
    const QWidget* page = Pages().at(list->currentRow());
    for (QWidget* next = page->nextInFocusChain(); next != page; next = next->nextInFocusChain()) {
        if (page->isAncestorOf(next) && next->isVisible() && next->isEnabled() &&
            (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TEditProfileForm::CustListBoxClick() {
    const int page = ui_->CustListBox->currentRow();
    for (QWidget* panel : Pages()) {
        panel->setVisible(panel->property("tag").toInt() == page);
    }
    ui_->PageScroll->verticalScrollBar()->setValue(0);
}

// The town tags serve the XML and JSON forms of the towns list; the list member only JSON.
void TEditProfileForm::FormatTownsListComboChange() {
    const int format = ui_->FormatTownsListCombo->currentIndex();
    ui_->DetailPanel->setVisible(format == kTownsListXml || format == kTownsListJson);
    ui_->ListTagPanel->setVisible(format == kTownsListJson);
}

QString TEditProfileForm::PickerFormat() const {
    const char separator = GetRegionalSettings().timeSeparator;
    const QString quoted = separator == '\'' ? QStringLiteral("''")
                                             : QStringLiteral("'%1'").arg(QLatin1Char(separator));
    return QStringLiteral("HH") + quoted + QStringLiteral("mm");
}

bool TEditProfileForm::eventFilter(QObject* watched, QEvent* event) {
    // The picker stands over the list's entry wherever the layout moves the list.
    if (watched == ui_->UpdatesListBox &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        PlacePicker();
    }
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (watched == ui_->UpdatesListBox) {
        return UpdatesListBoxKeyDown(key.key());
    }
    if (watched == ui_->Picker && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) {
        ui_->UpdatesListBox->setFocus();
        return true;
    }
    if (watched == ui_->CloudnessValues) {
        if (key.key() == Qt::Key_Insert) {
            AddCloudinessRow();
            return true;
        }
        if (key.key() == Qt::Key_Delete && key.modifiers().testFlag(Qt::ControlModifier) &&
            ui_->CloudnessValues->currentRow() >= 0) {
            RemoveCloudinessRow();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TEditProfileForm::AddCloudinessRow() {
    QTableWidget* table = ui_->CloudnessValues;
    table->insertRow(table->rowCount());
    table->setCurrentCell(table->rowCount() - 1, 0);
    table->setFocus();
}

// The table always keeps one row to type into.
void TEditProfileForm::RemoveCloudinessRow() {
    QTableWidget* table = ui_->CloudnessValues;
    if (table->currentRow() < 0) {
        return;
    }
    table->removeRow(table->currentRow());
    if (table->rowCount() == 0) {
        table->insertRow(0);
    }
}

void TEditProfileForm::AddUpdateTime() {
    QListWidget* list = ui_->UpdatesListBox;
    list->addItem(QTime(0, 0).toString(PickerFormat()));
    list->setCurrentRow(list->count() - 1);
    list->scrollToBottom();
    PlacePicker();
}

void TEditProfileForm::RemoveUpdateTime() {
    QListWidget* list = ui_->UpdatesListBox;
    if (list->currentRow() >= 0) {
        delete list->takeItem(list->currentRow());
        PlacePicker();
    }
}

bool TEditProfileForm::UpdatesListBoxKeyDown(int key) {
    switch (key) {
    case Qt::Key_Insert:
        AddUpdateTime();
        return true;
    case Qt::Key_Delete:
        RemoveUpdateTime();
        return true;
    case Qt::Key_F2:
        ui_->Picker->setFocus();
        return true;
    default:
        return false;
    }
}

void TEditProfileForm::PlacePicker() {
    QListWidget* list = ui_->UpdatesListBox;
    QTimeEdit* picker = ui_->Picker;
    QListWidgetItem* item = list->currentItem();
    const QRect entry = item ? list->visualItemRect(item) : QRect();
    if (!item || entry.top() < 0 || entry.bottom() + 1 + 4 > list->viewport()->height()) {
        picker->hide();
        return;
    }
    const QPoint topLeft = list->viewport()->mapTo(list->parentWidget(), entry.topLeft());
    picker->setGeometry(topLeft.x(), topLeft.y(), entry.width() + 2, entry.height() + 4);
    const QTime time = QTime::fromString(item->text(), PickerFormat());
    {
        // Showing an entry is no change of it: an entry that is not a time stays as written.
        const QSignalBlocker quiet(picker);
        picker->setTime(time.isValid() ? time : QTime(0, 0));
    }
    picker->show();
    picker->raise();
}

void TEditProfileForm::PickerChange() {
    if (QListWidgetItem* item = ui_->UpdatesListBox->currentItem()) {
        item->setText(ui_->Picker->time().toString(PickerFormat()));
    }
}

ProfileValueReader TEditProfileForm::TypedValues() const {
    return ReaderOf(EditedValues());
}

void TEditProfileForm::RunTry(QPushButton* button, std::function<void()> work,
                              std::function<void()> done, QLabel* errorLabel) {
    auto error = std::make_shared<std::string>();
    // The worker holds copies only; its result reaches the form on the main thread, and not
    // at all once the form is gone.
    QThread* worker = QThread::create([work = std::move(work), error] {
        try {
            work();
        } catch (const std::exception& failure) {
            *error = failure.what();
        }
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, this, [this, button, error, errorLabel, done] {
        button->setEnabled(true);
        if (!error->empty()) {
            errorLabel->setText(Text(*error));
        } else {
            done();
        }
        emit TryFinished();
    });
    button->setEnabled(false);
    worker->start();
}

void TEditProfileForm::TryButtonClick() {
    const ProfileValueReader reader = TypedValues();
    const std::string url = Utf8(ui_->QueryEdit->text());
    auto download = std::make_shared<TryDownload>();
    ShowTryResult(StatusConnecting, std::nullopt, reader);
    RunTry(
        ui_->TryButton,
        [url, download, reader] {
            download->result = DownloadWithUserProxy(url);
            if (download->result.status == StatusOk) {
                download->answer.emplace(download->result.text, reader);
            }
        },
        [this, download, reader] {
            ShowTryResult(download->result.status, download->answer, reader);
        },
        ui_->TryStatusLabel);
}

void TEditProfileForm::ForecastTryClick() {
    const ProfileValueReader reader = TypedValues();
    const std::string url = forecastPage_->TryUrl(Utf8(ui_->QueryEdit->text()));
    struct ForecastTry {
        int32_t status = StatusUnset;
        std::vector<ShownForecastDay> days;
    };
    auto found = std::make_shared<ForecastTry>();
    forecastPage_->ShowTryResult(StatusConnecting, {});
    RunTry(
        forecastPage_->TryButton(),
        [url, found, reader] {
            const DownloadResult result = DownloadWithUserProxy(url);
            found->status = result.status;
            if (result.status == StatusOk) {
                found->days = ShownForecastDays(result.text, SystemForecastClock(), reader);
            }
        },
        [this, found] { forecastPage_->ShowTryResult(found->status, found->days); },
        forecastPage_->ResultLabel());
}

void TEditProfileForm::ShowTryResult(int32_t status, const std::optional<WeatherAnswer>& answer,
                                     const ProfileValueReader& typed) {
    const bool known = status > 0 && status < static_cast<int32_t>(ErrorMessages.size());
    ui_->TryStatusLabel->setText(known ? Text(ErrorMessages[status]) : QString());
    ui_->TryStatusLabel->setVisible(known);
    for (const QuantityRow& row : QuantityRows(*ui_)) {
        QLabel* label = row.tried;
        // Without an answer every result is hidden, as is an optional quantity the profile does
        // not name (the info window leaves it out); in an answer, a value not found or not a
        // number says so.
        const bool tried = answer && !(row.optional && row.element->text().isEmpty());
        const TriedValue value = tried ? TryValue(row.section, *answer, typed) : TriedValue{};
        const bool missing = tried && !value.found;
        const QString text = Text(!missing          ? value.text
                                  : value.notNumber ? NotNumberText
                                                    : NotFoundText);
        label->setStyleSheet(
            ReadableColorRule(missing ? kProblemColor : kFoundColor, WindowColor(this)));
        label->setText(text);
        label->setVisible(!text.isEmpty());
        // A tip takes rich text by its look; the answer's text is shown as it stands.
        label->setToolTip(text.isEmpty() ? QString()
                                         : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
    }
}

bool RunNewProfileEditor(QWidget* owner) {
    TEditProfileForm editor(owner);
    LocalizeForm(&editor);
    return editor.exec() == QDialog::Accepted;
}

bool RunEditProfileEditor(QWidget* owner, const QString& name) {
    TEditProfileForm editor(owner);
    editor.FixProfileName(name);
    LocalizeForm(&editor);
    return editor.exec() == QDialog::Accepted;
}
