// TMainForm's creation and destruction, the tray icon and menu, and the menu's own commands.
#include "app/MainUnit.h"

#include "app/AppState.h"
#include "app/ConditionPicture.h"
#include "app/ForecastRows.h"
#include "app/GetXMLThreadUnit.h"
#include "app/LocaleUnits.h"
#include "app/TrayHover.h"
#include "app/UpdateScheduler.h"
#include "extract/AnswerCheck.h"
#include "extract/ForecastLayout.h"
#include "extract/WeatherAnswer.h"
#include "net/Download.h"
#include "platform/NetworkWatch.h"
#include "platform/ResumeWatch.h"
#include "platform/SystemLocale.h"
#include "platform/TextTrayIcon.h"
#include "platform/WebAddress.h"
#include "skin/AboutUnit.h"
#include "skin/ProductSite.h"
#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "storage/ProfileName.h"
#include "storage/TextTables.h"
#include "storage/Utf8Text.h"
#include "towns/TimeZoneTown.h"
#include "tray/TrayPictures.h"
#include "ui/AppErrors.h"
#include "ui/CustUnit.h"
#include "ui/EditProfileUnit.h"
#include "ui/FormCaptions.h"
#include "ui_MainUnit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDBusConnection>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QScopeGuard>
#include <QTimer>
#include <chrono>
#include <stdexcept>
#include <utility>

namespace {

constexpr int kTrayCycleInterval = 100;
constexpr std::size_t kShortestTownNum = 2;
constexpr int kFirstStartHintDelay = 1000;
constexpr int kFirstStartHintTime = 30000;
// An abandoned download ends within about a second; a thread still busy after this (reading a
// large towns list, say) is left behind.
constexpr std::chrono::milliseconds kExitWaitForThreads{2000};

} // namespace

TMainForm::TMainForm()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::TMainForm>()), scheduler_(new TUpdateScheduler(this)) {
    // The tray icon first: it is all a start shows at once, and the tray maps it while the info
    // window's pieces are made.
    CreateTrayMenu();
    CreateTrayIcon();
    ui_->setupUi(this);
    setFixedSize(size());
    setWindowOpacity(210.0 / 255.0);
    ApplyDesignFonts();
    forecast_ = std::make_unique<ForecastRows>(this, *ui_->TempLabel, *ui_->TempValLabel);
    // Unnamed: a picture has no caption for Local.ini.
    cloudsPicture_ = new ConditionPictureLabel(this);
    ApplyCardColors();
    connect(scheduler_, &TUpdateScheduler::LostEndCheckDue, this, [this] {
        fetch_.RepairLostEnd(WeatherFetchRunning || TownsFetchRunning,
                             TrayTextBeforeFetch().toStdString());
        ShowFetchState();
    });
    const auto routineFetch = [this] {
        StartWeatherFetch(FetchReason::Routine);
    };
    connect(scheduler_, &TUpdateScheduler::UpdateTimeReached, this, routineFetch);
    connect(scheduler_, &TUpdateScheduler::RetryDue, this, routineFetch);
    connect(scheduler_, &TUpdateScheduler::WakeFetchDue, this, routineFetch);
    // Without a system bus or logind the scheduler's clock check notices a sleep on its own.
    auto* resume = new ResumeWatch(QDBusConnection::systemBus(), this);
    connect(resume, &ResumeWatch::Resumed, scheduler_, &TUpdateScheduler::Resumed);
    FormCreateSteps();
}

void TMainForm::WatchNetwork() {
    if (std::exchange(networkWatched_, true)) {
        return;
    }
    auto* network = new NetworkWatch(this);
    connect(network, &NetworkWatch::OnlineChanged, scheduler_, [this](bool online) {
        if (online) {
            scheduler_->NetworkOnline();
        }
    });
}

TMainForm::~TMainForm() {
    delete hover_;
    delete scheduler_;
    delete TrayIcon;
}

void TMainForm::CreateTrayMenu() {
    TrayMenu = new QMenu(this);
    TrayMenu->setObjectName(QStringLiteral("TrayMenu"));
    auto addItem = [this](const char* name, const char* caption) {
        QAction* item = TrayMenu->addAction(QString::fromUtf8(caption));
        item->setObjectName(QString::fromLatin1(name));
        return item;
    };
    Updateweatherinfo1 = addItem("Updateweatherinfo1", "Update weather");
    Addyouropinion1 = addItem("Addyouropinion1", "Add your opinion");
    Settings1 = addItem("Settings1", "Settings");
    About1 = addItem("About1", "About");
    TrayMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
    Exit1 = addItem("Exit1", "Exit");
    SaveCaptions1 = addItem("SaveCaptions1", "SaveCaptions");
    SaveCaptions1->setVisible(false);

    TrayMenu->setDefaultAction(Updateweatherinfo1);
    QFont bold = Updateweatherinfo1->font();
    bold.setBold(true);
    Updateweatherinfo1->setFont(bold);

    connect(Updateweatherinfo1, &QAction::triggered, this, &TMainForm::Updateweatherinfo1Click);
    connect(Addyouropinion1, &QAction::triggered, this, &TMainForm::Addyouropinion1Click);
    connect(Settings1, &QAction::triggered, this, &TMainForm::Settings1Click);
    connect(About1, &QAction::triggered, this, &TMainForm::About1Click);
    // Queued: the About command has returned before the settings dialog runs.
    connect(this, &TMainForm::ProfilesSettingsRequested, this, &TMainForm::OpenProfilesSettings,
            Qt::QueuedConnection);
    connect(Exit1, &QAction::triggered, this, &TMainForm::Exit1Click);
    connect(SaveCaptions1, &QAction::triggered, this, &TMainForm::SaveCaptions1Click);
    // The translators' command shows only when Shift is held as the menu opens.
    connect(TrayMenu, &QMenu::aboutToShow, this, [this] {
        SaveCaptions1->setVisible(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
        RunGuarded([this] { ShowPlacesMenu(); });
    });
}

void TMainForm::CreateTrayIcon() {
    ImageList = RefreshAnimationFrames();
    CommonImageList = {WarningPicture()};
    TrayIcon = new TTextTrayIcon(this);
    TrayIcon->SetFont(QGuiApplication::font());
    TrayIcon->SetCycleIcons(false);
    TrayIcon->SetCycleInterval(kTrayCycleInterval);
    TrayIcon->SetEnterExitEvent(true);
    hover_ = new TTrayHover(this, TrayIcon);
    connect(TrayIcon, &TTextTrayIcon::MouseExit, hover_, &TTrayHover::TextTrayIconMouseExit);
    connect(TrayIcon, &TTextTrayIcon::MouseMove, hover_, &TTrayHover::TextTrayIconMouseMove);
    connect(TrayIcon, &TTextTrayIcon::Click, hover_, &TTrayHover::TextTrayIconClick);
    connect(TrayMenu, &QMenu::aboutToShow, hover_, &TTrayHover::TrayMenuPopup);
    connect(TrayIcon, &TTextTrayIcon::DblClick, this, &TMainForm::TextTrayIconDblClick);
    // Queued: the dialog runs after the click's handling has returned.
    connect(TrayIcon, &TTextTrayIcon::LeftClick, this, &TMainForm::TextTrayIconLeftClick,
            Qt::QueuedConnection);
    connect(
        TrayIcon, &TTextTrayIcon::MessageClicked, this,
        [this] { OpenSettings(TCustForm::RegionPage); }, Qt::QueuedConnection);
    TrayIcon->SetPopupMenu(TrayMenu);
    TrayIcon->SetIconList(ImageList);
    TrayIcon->Show();
}

void TMainForm::FormCreateSteps() {
    RunGuarded([this] {
        LoadLocalTexts();
        StoreFirstStartUnits();
        // The info window and the tray menu take their captions once; each showing fits the
        // labels to them.
        LocalizeCaptions(this);
        const std::string profile = ReadSetting("PROFILES", "DEFAULT", SettingsFile);
        if (!IsPlainProfileName(profile)) {
            RefuseProfileName(profile);
            return;
        }
        SetCurrentProfile(profile);
        ReadSelectedTown();
        if (!HasTown()) {
            // First start without a town: the profile's town of the system's time zone.
            SelectTimeZoneTown(SystemTimeZoneId());
        }
        if (HasTown()) {
            ShowKeptWeather();
            StartWeatherFetch(FetchReason::Routine);
        } else {
            SetStatus(StatusNoTown);
            ShowFirstStartHint();
        }
    });
}

void TMainForm::StoreFirstStartUnits() {
    // Without them the applet still shows the built-in units; the start goes on.
    try {
        StoreLocaleUnits(QLocale::system());
    } catch (const std::exception& error) {
        qWarning("The units of the locale were not stored: %s", error.what());
    }
}

bool TMainForm::HasTown() const {
    return CountChars(TownNum()) >= kShortestTownNum;
}

void TMainForm::ShowFirstStartHint() {
    // Once the icon has found its place in the tray, so that the balloon stands beside it.
    QTimer::singleShot(kFirstStartHintDelay, this, [this] {
        if (!HasTown()) {
            TrayIcon->ShowMessage(QString::fromStdString(AppName),
                                  QString::fromStdString(ChooseTownText), kFirstStartHintTime);
        }
    });
}

void TMainForm::ShowKeptWeather() {
    const auto kept = LoadStoredAnswer(RequestedUrl(ReadProfileValue("QUERY", "STRING", "")));
    if (!kept) {
        return;
    }
    const WeatherAnswer answer(kept->body);
    if (!AnswerHoldsAnyQuantity(answer)) {
        return;
    }
    ShowWeather(answer, QDateTime::fromSecsSinceEpoch(kept->receivedAt));
    ShowServiceNotice(kept->deprecated, 0);
    const ForecastLayout layout = ReadForecastLayout();
    if (!HasForecast(layout)) {
        return;
    }
    if (layout.query.empty()) {
        ShowForecast(kept->body);
    } else if (const auto forecast = LoadStoredAnswer(RequestedUrl(layout.query))) {
        ShowForecast(forecast->body);
    }
}

void TMainForm::RefuseProfileName(const std::string& name) {
    // Starts as with no town: no file outside the profiles folder is ever touched.
    SetCurrentProfile("");
    SetTownNum("");
    SetTownName("");
    SetStatus(StatusNoTown);
    if (!name.empty()) {
        ShowAppError(std::runtime_error("The profile name \"" + name +
                                        "\" is not a plain file name; no profile is used"));
    }
}

void TMainForm::Updateweatherinfo1Click() {
    StartWeatherFetch();
}

void TMainForm::Addyouropinion1Click() {
    const QString address = ReviewPageAddress();
    if (!OpenWebAddress(address)) {
        ShowAppError(std::runtime_error("Cannot open " + address.toStdString()));
    }
}

void TMainForm::About1Click() {
    // One About window at a time: choosing About again while it is open only focuses it.
    if (AboutForm != nullptr && AboutForm->isVisible()) {
        AboutForm->raise();
        AboutForm->activateWindow();
        return;
    }
    bool profilesRequested = false;
    RunGuarded([this, &profilesRequested] {
        const auto skin = AppFolder() / "skins" / "default" / "about.png";
        TAboutForm form(this, QString::fromStdString(skin.string()));
        AboutForm = &form;
        const auto cleared = qScopeGuard([] { AboutForm = nullptr; });
        LocalizeForm(&form);
        if (const auto& skinError = form.SkinError()) {
            // Shown once the window is up, so that the box stands over it.
            QTimer::singleShot(0, this, [error = *skinError] { ShowAppError(error); });
        }
        // Modal to the main form only: the tray icon and its menu stay usable.
        form.setWindowModality(Qt::WindowModal);
        form.exec();
        profilesRequested = form.ProfilesRequested;
    });
    if (profilesRequested) {
        emit ProfilesSettingsRequested();
    }
}

void TMainForm::Exit1Click() {
    close();
}

void TMainForm::SaveCaptions1Click() {
    RunGuarded([this] {
        SaveDefaultTexts();
        SaveFormCaptions(this);
        // Each dialog is created unshown and unlocalised, so it gives its built-in captions;
        // the About window without a skin path loads no skin.
        {
            TAboutForm about(this, QString());
            SaveFormCaptions(&about);
        }
        {
            TCustForm settings(this);
            SaveFormCaptions(&settings);
        }
        TEditProfileForm editor(this);
        SaveFormCaptions(&editor);
    });
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // No fetch starts any more; running downloads are abandoned, their threads end without
    // showing or storing anything.
    WeatherFetchRunning = true;
    TFetchThread::AbandonAll(kExitWaitForThreads);
    event->accept();
    QCoreApplication::quit();
}

void TMainForm::ApplyMenuFont() {
    const QFont menuFont = QApplication::font("QMenu");
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label == ui_->ErrorPanel) {
            label->setFont(menuFont);
            continue;
        }
        QFont font = label->font();
        font.setFamily(menuFont.family());
        label->setFont(font);
        // Every label but the town's is sized to its text, also in the new face.
        if (label != ui_->TownNameLabel) {
            label->adjustSize();
        }
    }
    LayOutValues();
}

void TMainForm::mousePressEvent(QMouseEvent*) {
    TrayIcon->HideMainWindow(this);
    TrayIcon->SetEnterExitEvent(true);
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    TrayIcon->HideMainWindow(this);
}

void TMainForm::SetClock(std::function<QDateTime()> clock) {
    scheduler_->SetClock(std::move(clock));
}

QDateTime TMainForm::Now() const {
    return scheduler_->Now();
}
