// The settings dialog's handlers: what it shows when opened, what OK stores, the changes that
// act at once (autorun, town, profile) and the progress display of a towns-list download.
#include "ui/CustUnit.h"

#include "extract/NumberText.h"
#include "net/FetchRunning.h"
#include "net/FetchStatus.h"
#include "net/PartialDownload.h"
#include "net/ProxyAddress.h"
#include "net/SearchQuery.h"
#include "platform/AutoStart.h"
#include "platform/WindowHints.h"
#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "storage/ProfileName.h"
#include "storage/SettingValues.h"
#include "storage/TextTables.h"
#include "towns/TownChoiceNames.h"
#include "towns/TownsList.h"
#include "towns/TownsMerge.h"
#include "tray/TrayShows.h"
#include "ui/AppErrors.h"
#include "ui/EditProfileUnit.h"
#include "ui_CustUnit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <utility>

namespace {

// The progress bar's maximum for the running towns download: the number of towns that the
// previous download stored. Process-wide, so that a dialog opened again resumes with it.
int TownsExpectedCount = 0;

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Adds the names of a measure table as the group's buttons, all in one row.
void FillMeasureRadio(TRadioGroup* group, std::span<const std::string> table) {
    for (const std::string& name : table) {
        group->AddItem(Text(name));
    }
}

// A stored unit index: not a number reads as the missing value 0; an index beyond the last
// button selects the last one.
void SelectStoredUnit(TRadioGroup* group, const char* quantity) {
    const int stored = ParseInteger(ReadSetting("MEASURE", quantity, SettingsFile)).value_or(0);
    group->SetItemIndex(std::min(stored, group->Count() - 1));
}

// The profile names in the folder, one per regular file ending in ".bzp" whose name can be
// made current, sorted without regard to letter case; nothing when the folder cannot be made.
std::optional<QStringList> ProfileNames() {
    const std::filesystem::path folder = AppFolder() / "profiles";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        return std::nullopt;
    }
    QStringList names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        const std::string name =
            file.substr(0, file.size() - std::min<std::size_t>(4, file.size()));
        std::error_code typeError;
        if (file.ends_with(".bzp") && entry.is_regular_file(typeError) &&
            IsPlainProfileName(name)) {
            names << Text(name);
        }
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

// True when the object is the widget or lies inside it, popups of its children included.
bool IsWithin(QObject* object, const QWidget* ancestor) {
    for (auto* widget = qobject_cast<QWidget*>(object); widget != nullptr;
         widget = widget->parentWidget()) {
        if (widget == ancestor) {
            return true;
        }
    }
    return false;
}

bool IsPrintable(const QKeyEvent& key) {
    return !key.text().isEmpty() && key.text().at(0).isPrint();
}

// A typed character passes when it is one of `allowed`; keys that type no character
// (backspace, arrows, Ctrl combinations such as copy and paste) always pass.
bool RefusesTyped(const QKeyEvent& key, QStringView allowed) {
    return IsPrintable(key) && !key.modifiers().testFlag(Qt::ControlModifier) &&
           !allowed.contains(key.text().at(0));
}

} // namespace

TCustForm::TCustForm(QWidget* owner)
    : QDialog(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::TCustForm>()) {
    ui_->setupUi(this);
    LayOutPages();
    places_.emplace(PlacesEditor::Controls{ui_->PlacesList, ui_->AddPlaceButton,
                                           ui_->RemovePlaceButton, ui_->PlaceUpButton,
                                           ui_->PlaceDownButton});
    qApp->installEventFilter(this);

    connect(ui_->CustListBox, &QListWidget::currentRowChanged, this,
            [this] { RunGuarded([this] { CustListBoxClick(); }); });
    connect(ui_->OKButton, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { OKButtonClick(); }); });
    connect(ui_->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->AutoRunCheck, &QCheckBox::clicked, this, &TCustForm::AutoRunCheckClick);
    connect(ui_->TownsCombo, &TTownsComboBox::Change, this, &TCustForm::TownsComboChange);
    connect(ui_->ProfileCombo, &QComboBox::activated, this,
            [this] { RunGuarded([this] { ProfileComboChange(); }); });
    connect(ui_->RefreshButton, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { RefreshButtonClick(); }); });
    connect(ui_->SearchButton, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { SearchButtonClick(); }); });
    connect(ui_->StopSearchButton, &QPushButton::clicked, this, &TCustForm::StopSearchButtonClick);
    connect(ui_->TownSearchEdit, &QLineEdit::textChanged, this, &TCustForm::ShowSearchControls);
    connect(ui_->ProxyCheck, &QCheckBox::toggled, this, &TCustForm::ShowProxyProblem);
    connect(ui_->ProxyAdrEdit, &QLineEdit::textChanged, this, &TCustForm::ShowProxyProblem);
    connect(ui_->ProxyPortEdit, &QLineEdit::textChanged, this, &TCustForm::ShowProxyProblem);
    connect(ui_->ResultsList, &QListWidget::currentRowChanged, this, &TCustForm::PickResult);
    connect(ui_->ResultsList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { PickResult(ui_->ResultsList->row(item)); });
    connect(ui_->PlacesList, &QListWidget::currentRowChanged, this,
            [this] { places_->UpdateButtons(); });
    connect(ui_->AddPlaceButton, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { places_->AddCurrentTown(); }); });
    connect(ui_->RemovePlaceButton, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { places_->RemoveSelected(); }); });
    connect(ui_->PlaceUpButton, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { places_->MoveSelected(-1); }); });
    connect(ui_->PlaceDownButton, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { places_->MoveSelected(1); }); });
    connect(ui_->Button1, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { Button1Click(); }); });
    connect(ui_->EditButton, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { EditButtonClick(); }); });
}

TCustForm::~TCustForm() {
    qApp->removeEventFilter(this);
}

void TCustForm::LayOutPages() {
    auto* pages = new QVBoxLayout;
    pages->setContentsMargins(0, 0, 0, 0);
    pages->setSpacing(0);
    for (QWidget* panel :
         {ui_->GeneralPanel, ui_->RegionPanel, ui_->NetworkPanel, ui_->ProfilePanel}) {
        // Pages without a layout of their own keep their designed size as the least.
        if (panel->layout() == nullptr) {
            panel->setMinimumSize(panel->size());
        }
        pages->addWidget(panel);
    }
    pages->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch();
    buttons->addWidget(ui_->OKButton);
    buttons->addWidget(ui_->CancelButton);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 6, 3);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    ui_->CustListBox->setFixedWidth(ui_->CustListBox->width());
    grid->addWidget(ui_->CustListBox, 0, 0);
    grid->addLayout(pages, 0, 1);
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(1, 1);
    for (QPushButton* button : {ui_->OKButton, ui_->CancelButton}) {
        button->setFixedSize(button->size());
    }
}

QSize TCustForm::PagesSize() const {
    // The largest page as it shows now (the Region page by its profile), so that the dialog
    // keeps its size from page to page.
    int pagesHeight = 0;
    for (const QWidget* panel :
         {ui_->GeneralPanel, ui_->RegionPanel, ui_->NetworkPanel, ui_->ProfilePanel}) {
        pagesHeight = std::max(pagesHeight, panel->layout() != nullptr
                                                ? panel->layout()->totalSizeHint().height()
                                                : panel->minimumHeight());
    }
    const QMargins margins = layout()->contentsMargins();
    return {width(), margins.top() + pagesHeight + 6 + ui_->OKButton->height() + margins.bottom()};
}

void TCustForm::ShowPage(int page) {
    {
        const QSignalBlocker quiet(ui_->CustListBox);
        ui_->CustListBox->setCurrentRow(page);
    }
    RunGuarded([this] { CustListBoxClick(); });
    if (page == RegionPage && !ui_->TownSearchEdit->isHidden()) {
        ui_->TownSearchEdit->setFocus();
    }
}

void TCustForm::showEvent(QShowEvent* event) {
    RunGuarded([this] { FormShow(); });
    QDialog::showEvent(event);
}

void TCustForm::FormShow() {
    KeepOffTaskbar(this);
    // Placed however the rest goes.
    const auto placed = qScopeGuard([this] {
        // Small screens (or large scales) get a smaller dialog, never one beyond the screen.
        const QRect screenArea = screen()->availableGeometry();
        resize(size().expandedTo(PagesSize()).boundedTo(screenArea.size()));
        move(screenArea.center() - rect().center());
    });
    {
        const QSignalBlocker quiet(ui_->AutoRunCheck);
        ui_->AutoRunCheck->setChecked(
            AutoStartRunsExecutable(QCoreApplication::applicationFilePath()));
    }
    ReadProxySettings();
    FillMeasureRadio(ui_->TemperatureRadio, TempMeasures);
    FillMeasureRadio(ui_->PressureRadio, PressureMeasures);
    FillMeasureRadio(ui_->WindSpeedRadio, WindSpeedMeasures);
    ReadUnits();

    if (!ListProfiles()) {
        return;
    }
    ui_->RefreshButton->setEnabled(!TownsFetchRunning);
    ui_->TownsCombo->setEnabled(!TownsFetchRunning);
    ShowSearchControls();
    places_->Load();
    if (TownsFetchRunning) {
        StartTownsProgress();
    }
}

// A "Use" value that does not read as a boolean shows as the missing value: the box clear.
void TCustForm::ReadProxySettings() {
    bool useProxy = false;
    try {
        useProxy = SettingAsBool(ReadSetting("Proxy", "Use", SettingsFile));
    } catch (const std::invalid_argument&) {
    }
    ui_->ProxyCheck->setChecked(useProxy);
    ui_->ProxyAdrEdit->setText(Text(ReadSetting("Proxy", "Addr", SettingsFile)));
    ui_->ProxyPortEdit->setText(Text(ReadSetting("Proxy", "Port", SettingsFile)));
}

void TCustForm::ReadUnits() {
    SelectStoredUnit(ui_->TemperatureRadio, "TEMPERATURE");
    SelectStoredUnit(ui_->WindSpeedRadio, "WINDSPEED");
    SelectStoredUnit(ui_->PressureRadio, "PRESSURE");
    ui_->TrayShowsCombo->setCurrentIndex(static_cast<int>(StoredTrayShows()));
}

bool TCustForm::ListProfiles() {
    ui_->ProfileCombo->clear();
    const std::optional<QStringList> names = ProfileNames();
    if (!names) {
        return false;
    }
    ui_->ProfileCombo->addItems(*names);
    // File names differ by letter case here, so the current profile is matched exactly.
    ui_->ProfileCombo->setCurrentIndex(ui_->ProfileCombo->findText(
        Text(CurrentProfile()), Qt::MatchExactly | Qt::MatchCaseSensitive));
    ProfileComboChange();
    return true;
}

void TCustForm::CustListBoxClick() {
    const int page = ui_->CustListBox->currentRow();
    for (QWidget* panel :
         {ui_->GeneralPanel, ui_->RegionPanel, ui_->NetworkPanel, ui_->ProfilePanel}) {
        panel->setVisible(panel->property("tag").toInt() == page);
    }
    if (page != RegionPage) {
        return;
    }
    if (ui_->TownsCombo->count() == 0) {
        LoadStoredTowns();
    }
    // A profile that only searches has no list to download: its search fills the towns.
    const bool searchable = HasSearchPlaceholder(ReadProfileValue("STATIONS", "QUERY", ""));
    if (ui_->TownsCombo->count() == 0 && !TownsFetchRunning && !searchable) {
        RefreshButtonClick();
    }
    ui_->TownsCombo->SelectEntry(Text(CurrentTownEntry()));
    ShowSearchControls();
    places_->Load();
}

// A profile whose towns query searches shows the search row and no Refresh: its query sent
// without a name would only fetch an empty search.
void TCustForm::ShowSearchControls() {
    const bool searchable = HasSearchPlaceholder(ReadProfileValue("STATIONS", "QUERY", ""));
    const bool typed = !ui_->TownSearchEdit->text().trimmed().isEmpty();
    for (QWidget* control :
         {static_cast<QWidget*>(ui_->FindTownLabel), static_cast<QWidget*>(ui_->TownSearchEdit)}) {
        control->setVisible(searchable);
    }
    ui_->SearchButton->setVisible(searchable && !searching_);
    ui_->SearchButton->setEnabled(typed && !TownsFetchRunning);
    ui_->StopSearchButton->setVisible(searchable && searching_);
    ui_->SearchingLabel->setVisible(searching_);
    ui_->RefreshButton->setVisible(!searchable);
    if (!searchable) {
        ShowResults({});
    }
}

void TCustForm::SearchButtonClick() {
    const QString name = ui_->TownSearchEdit->text().trimmed();
    if (name.isEmpty() || TownsFetchRunning) {
        return;
    }
    ShowTownsMessage(StatusOk);
    ShowResults({});
    ui_->TownsCombo->setEnabled(false);
    ui_->RefreshButton->setEnabled(false);
    searching_ = true;
    searchStopped_ = false;
    ShowSearchControls();
    emit TownsFetchRequested(name);
}

void TCustForm::StopSearchButtonClick() {
    if (!searching_) {
        return;
    }
    searching_ = false;
    searchStopped_ = true;
    ui_->TownsCombo->setEnabled(true);
    ShowSearchControls();
    ui_->TownSearchEdit->setFocus();
}

void TCustForm::ShowResults(const QStringList& found) {
    const QSignalBlocker quiet(ui_->ResultsList);
    ui_->ResultsList->clear();
    std::vector<std::string> entries;
    for (const QString& town : found) {
        entries.push_back(town.toStdString());
    }
    const std::vector<std::string> names = TownChoiceNames(entries);
    for (std::size_t n = 0; n < names.size(); ++n) {
        auto* item = new QListWidgetItem(Text(names[n]), ui_->ResultsList);
        item->setData(Qt::UserRole, found.at(static_cast<qsizetype>(n)));
    }
    ui_->ResultsList->setVisible(!found.isEmpty());
    if (!found.isEmpty()) {
        ui_->ResultsList->setCurrentRow(0);
    }
}

void TCustForm::PickResult(int row) {
    const QListWidgetItem* item = ui_->ResultsList->item(row);
    if (item == nullptr) {
        return;
    }
    ui_->TownsCombo->SelectEntry(item->data(Qt::UserRole).toString());
    TownsComboChange();
}

void TCustForm::LoadStoredTowns() {
    std::vector<std::string> towns;
    LoadTownsList(towns);
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(towns.size()));
    for (const std::string& town : towns) {
        entries << Text(town);
    }
    ui_->TownsCombo->SetEntries(entries);
}

void TCustForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TCustForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || redirectingKey_ || !IsWithin(watched, this)) {
        return QDialog::eventFilter(watched, event);
    }
    auto& key = static_cast<QKeyEvent&>(*event);
    // As with the system's key events: the form first, then the control's key-down, then the
    // character it types.
    if (FormKeyDown(watched, key) || NetworkEditKeyDown(watched, key)) {
        return true;
    }
    if (watched == ui_->ProxyPortEdit && ProxyPortEditKeyPress(key)) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// On the Region page the keys serve the towns: a character typed outside the search field and
// its results goes to the towns combo box (and searches there); Enter in the search field
// searches, in the open towns list and the results it chooses, elsewhere it stores everything
// as OK does.
// True when the key was used here.
bool TCustForm::FormKeyDown(QObject* receiver, QKeyEvent& key) {
    if (!ui_->RegionPanel->isVisible()) {
        return false;
    }
    TTownsComboBox* towns = ui_->TownsCombo;
    const bool inSearch = receiver == ui_->TownSearchEdit;
    const bool inResults = IsWithin(receiver, ui_->ResultsList);
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (inSearch && enter) {
        RunGuarded([this] { SearchButtonClick(); });
        return true;
    }
    if (enter && IsWithin(receiver, towns->view()->window())) {
        return false; // the open list (its popup window) takes it as a choice
    }
    if (enter && inResults) {
        // Taken here, so that it never reaches the page as an OK.
        PickResult(ui_->ResultsList->currentRow());
        return true;
    }
    if (enter) {
        RunGuarded([this] { OKButtonClick(); });
        return true;
    }
    if (!IsPrintable(key) || IsWithin(receiver, towns) || inSearch || inResults) {
        return false;
    }
    towns->setFocus();
    QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                   key.count());
    redirectingKey_ = true;
    QCoreApplication::sendEvent(towns, &copy);
    redirectingKey_ = false;
    return true;
}

ProxyProblem TCustForm::CurrentProxyProblem() const {
    if (!ui_->ProxyCheck->isChecked()) {
        return ProxyProblem::None;
    }
    return CheckProxyAddress(ui_->ProxyAdrEdit->text().trimmed().toStdString(),
                             ui_->ProxyPortEdit->text().toStdString());
}

void TCustForm::ShowProxyProblem() {
    const auto problem = static_cast<std::size_t>(CurrentProxyProblem());
    ui_->ProxyProblemLabel->setText(Text(ProxyProblemTexts.at(problem)));
    ui_->ProxyProblemLabel->setVisible(problem != 0);
}

void TCustForm::OKButtonClick() {
    // An address that cannot work is never stored: the Network page shows what is wrong.
    if (const ProxyProblem problem = CurrentProxyProblem(); problem != ProxyProblem::None) {
        ShowPage(NetworkPage);
        const bool inPort =
            problem == ProxyProblem::NoPort || problem == ProxyProblem::PortOutOfRange;
        (inPort ? ui_->ProxyPortEdit : ui_->ProxyAdrEdit)->setFocus();
        return;
    }
    WriteSettingBool("Proxy", "Use", ui_->ProxyCheck->isChecked(), SettingsFile);
    WriteSetting("Proxy", "Addr", ui_->ProxyAdrEdit->text().trimmed().toStdString(), SettingsFile);
    WriteSetting("Proxy", "Port", ui_->ProxyPortEdit->text().toStdString(), SettingsFile);

    WriteSetting("MEASURE", "TEMPERATURE", std::to_string(ui_->TemperatureRadio->ItemIndex()),
                 SettingsFile);
    WriteSetting("MEASURE", "WINDSPEED", std::to_string(ui_->WindSpeedRadio->ItemIndex()),
                 SettingsFile);
    WriteSetting("MEASURE", "PRESSURE", std::to_string(ui_->PressureRadio->ItemIndex()),
                 SettingsFile);
    StoreTrayShows(static_cast<TrayShows>(ui_->TrayShowsCombo->currentIndex()));

    WriteProfileValue("XML", "TownNum", TownNum());
    WriteProfileValue("XML", "TownName", TownName());

    // Without a selected profile the one chosen for the next start stays as it was.
    const QString profile = ui_->ProfileCombo->currentText();
    if (!profile.isEmpty()) {
        WriteSetting("PROFILES", "DEFAULT", profile.toStdString(), SettingsFile);
    }

    if (townsListDownloaded_ && !TownsFetchRunning) {
        std::vector<std::string> towns;
        for (const QString& entry : ui_->TownsCombo->Entries()) {
            towns.push_back(entry.toStdString());
        }
        SaveTownsList(towns);
    }
    accept();
}

void TCustForm::AutoRunCheckClick(bool checked) {
    const bool done = checked ? WriteAutoStartEntry(QCoreApplication::applicationFilePath())
                              : RemoveAutoStartEntry();
    if (!done) {
        const QSignalBlocker quiet(ui_->AutoRunCheck);
        ui_->AutoRunCheck->setChecked(!checked);
    }
}

bool TCustForm::ProxyPortEditKeyPress(const QKeyEvent& key) const {
    return RefusesTyped(key, u"0123456789");
}

// Ctrl+A alone selects the whole text of either proxy edit.
bool TCustForm::NetworkEditKeyDown(QObject* edit, const QKeyEvent& key) const {
    if ((edit != ui_->ProxyAdrEdit && edit != ui_->ProxyPortEdit) || key.key() != Qt::Key_A ||
        key.modifiers() != Qt::ControlModifier) {
        return false;
    }
    static_cast<QLineEdit*>(edit)->selectAll();
    return true;
}

void TCustForm::TownsComboChange() {
    const std::string entry = ui_->TownsCombo->CurrentEntry().toStdString();
    SetTownNum(SplitTownEntry(entry, TownEntryId));
    SetTownName(SplitTownEntry(entry, TownEntryName));
    places_->UpdateButtons();
}

void TCustForm::ProfileComboChange() {
    const QString selected = ui_->ProfileCombo->currentText();
    ui_->EditButton->setEnabled(!selected.isEmpty());
    const std::string name = selected.toStdString();
    // No selection keeps the current profile; a name that is no plain file name is never made
    // current.
    if (name == CurrentProfile() || !IsPlainProfileName(name)) {
        return;
    }
    WriteProfileValue("XML", "TownNum", TownNum());
    WriteProfileValue("XML", "TownName", TownName());
    SetCurrentProfile(name);
    ReadSelectedTown();
    ShowTownsMessage(StatusOk);
    ShowResults({});
    ShowSearchControls();
    LoadStoredTowns();
    ui_->TownsCombo->SelectEntry(Text(CurrentTownEntry()));
    places_->UpdateButtons();
}

void TCustForm::RefreshButtonClick() {
    ShowTownsMessage(StatusOk);
    ui_->TownsCombo->setEnabled(false);
    ui_->RefreshButton->setEnabled(false);
    ui_->TownsProgress->setVisible(true);
    ShowSearchControls();
    emit TownsFetchRequested(QString());
    TownsExpectedCount = ParseInteger(ReadProfileValue("STATIONS", "COUNT", "0")).value_or(0);
    StartTownsProgress();
}

void TCustForm::StartTownsProgress() {
    if (!TownsCounter) {
        TownsCounter.emplace(ReadTownsListForm());
    }
    if (TownsProgressTimer == nullptr) {
        TownsProgressTimer = new QTimer(this);
        TownsProgressTimer->setObjectName(QStringLiteral("TownsProgressTimer"));
        TownsProgressTimer->setInterval(townsProgressInterval_);
        connect(TownsProgressTimer, &QTimer::timeout, this, &TCustForm::UpdateTownsProgress);
    }
    ui_->TownsProgress->setVisible(true);
    TownsProgressTimer->start();
}

void TCustForm::SetTownsProgressInterval(int milliseconds) {
    townsProgressInterval_ = milliseconds;
    if (TownsProgressTimer != nullptr) {
        TownsProgressTimer->setInterval(milliseconds);
    }
}

void TCustForm::UpdateTownsProgress() {
    if (inProgressTick_ || PartialDownloadSize() == 0 || TownsExpectedCount <= 0) {
        return;
    }
    // Pending events run inside the tick so that the dialog stays responsive; among them may
    // be the download's end, which ends the progress display, or the dialog's own deletion.
    QPointer<TCustForm> self(this);
    inProgressTick_ = true;
    QCoreApplication::processEvents();
    if (self == nullptr) {
        return;
    }
    inProgressTick_ = false;
    if (!TownsCounter) {
        return;
    }
    // Only what arrived since the last tick is read.
    TownsCounter->Feed(PartialDownloadFrom(TownsCounter->Fed()));
    ui_->TownsProgress->setMaximum(TownsExpectedCount);
    ui_->TownsProgress->setValue(static_cast<int>(std::min<std::size_t>(
        static_cast<std::size_t>(TownsExpectedCount), TownsCounter->Count())));
}

void TCustForm::TownsFetchFinished() {
    ui_->TownsProgress->setValue(ui_->TownsProgress->maximum());
    if (TownsProgressTimer != nullptr) {
        TownsProgressTimer->stop();
        // The tick that runs pending events may be this very timer's handler.
        TownsProgressTimer->deleteLater();
        TownsProgressTimer = nullptr;
    }
    ui_->TownsProgress->setVisible(false);
    TownsCounter.reset();
    ui_->TownsProgress->setValue(0);
    ShowSearchControls();
}

void TCustForm::FillTownsCombo(const QStringList& towns, int32_t status) {
    if (status == StatusOk && !towns.isEmpty()) {
        ui_->TownsCombo->SetSortedEntries(towns);
        townsListDownloaded_ = true;
    }
    ShowTownsMessage(status);
    EnableTownsControls();
}

void TCustForm::AddFoundTowns(const QStringList& found, int32_t status) {
    searching_ = false;
    if (std::exchange(searchStopped_, false)) {
        EnableTownsControls();
        return;
    }
    ShowTownsMessage(status);
    if (status == StatusOk && !found.isEmpty()) {
        std::vector<std::string> stored;
        for (const QString& town : ui_->TownsCombo->Entries()) {
            stored.push_back(town.toStdString());
        }
        std::vector<std::string> foundTowns;
        for (const QString& town : found) {
            foundTowns.push_back(town.toStdString());
        }
        QStringList merged;
        for (const std::string& town : MergeFoundTowns(stored, foundTowns)) {
            merged << Text(town);
        }
        SortTownEntries(merged);
        ui_->TownsCombo->SetSortedEntries(merged);
        townsListDownloaded_ = true;
        ShowResults(found);
        PickResult(0);
        // From the field the arrows and Enter go on to the results.
        if (ui_->TownSearchEdit->hasFocus()) {
            ui_->ResultsList->setFocus();
        }
    }
    EnableTownsControls();
}

void TCustForm::EnableTownsControls() {
    ui_->TownsCombo->SelectEntry(Text(CurrentTownEntry()));
    ui_->TownsCombo->setEnabled(true);
    ui_->RefreshButton->setEnabled(true);
    ShowSearchControls();
}

void TCustForm::ShowTownsMessage(int32_t status) {
    const bool known = status > StatusOk && status < static_cast<int32_t>(ErrorMessages.size());
    ui_->NoTownLabel->setVisible(status == StatusNoData);
    ui_->TownsStatusLabel->setVisible(known && status != StatusNoData);
    ui_->TownsStatusLabel->setText(known ? Text(ErrorMessages[status]) : QString());
}

void TCustForm::done(int result) {
    FormClose();
    if (result == QDialog::Rejected) {
        RestoreTown();
    }
    QDialog::done(result);
}

void TCustForm::RestoreTown() const {
    if (CurrentProfile() == openedProfile_) {
        SetTownNum(openedTownNum_);
        SetTownName(openedTownName_);
    } else {
        ReadSelectedTown();
    }
}

void TCustForm::FormClose() {
    searching_ = false;
    TownsCounter.reset();
    if (TownsProgressTimer != nullptr) {
        TownsProgressTimer->stop();
        TownsProgressTimer->deleteLater();
        TownsProgressTimer = nullptr;
    }
}

// The editor saves into CurrentProfile; listing the folder again shows a profile just created
// and selects it.
void TCustForm::Button1Click() {
    if (RunNewProfileEditor(this)) {
        ListProfiles();
    }
}

void TCustForm::EditButtonClick() {
    RunEditProfileEditor(this, ui_->ProfileCombo->currentText());
}
