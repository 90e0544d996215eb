#include "skin/AboutUnit.h"

#include "platform/WebAddress.h"
#include "platform/WindowHints.h"
#include "skin/ProductSite.h"
#include "skin/WebLink.h"
#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "storage/TextTables.h"
#include "ui_AboutUnit.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace {

// A label of the design sized to its text, as its alignment keeps it: right-justified labels
// keep their right edge, the others their left. A wrapping label keeps its designed width and
// takes the height of its lines.
void SetCaption(QLabel* label, const QString& caption) {
    const int right = label->x() + label->width();
    label->setText(caption);
    if (label->wordWrap()) {
        label->resize(label->width(), label->heightForWidth(label->width()));
        return;
    }
    label->adjustSize();
    if (label->alignment().testFlag(Qt::AlignRight)) {
        label->move(right - label->width(), label->y());
    }
}

// Every plain label sized to its caption, which LocalizeForm may have replaced since.
void FitLabels(QWidget* form) {
    for (QLabel* label : form->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->metaObject() == &QLabel::staticMetaObject) {
            SetCaption(label, label->text());
        }
    }
}

} // namespace

TAboutForm::TAboutForm(QWidget* owner, const QString& skinPath)
    : TMultyLayerForm(owner, skinPath), ui_(std::make_unique<Ui::TAboutForm>()) {
    Q_INIT_RESOURCE(AboutArt);
    ui_->setupUi(this);
    if (devicePixelRatioF() > 1.0) {
        QPixmap background(QStringLiteral(":/skin/AboutBackground@2x.png"));
        background.setDevicePixelRatio(2);
        ui_->BackGroundImage->setPixmap(background);
    }
    ui_->URLLabel3->setText(ProductSiteAddress());
    FitLabels(this);
    ApplySkin();
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    move(desktop.center() - rect().center());

    SetClickHandler(ui_->URLLabel1, [this](QLabel*) { URLLabel1Click(); });
    for (QLabel* link : {ui_->URLLabel2, ui_->URLLabel3, ui_->URLLabel4}) {
        SetClickHandler(link, [this](QLabel* sender) { URLLabel2Click(sender); });
    }
}

TAboutForm::~TAboutForm() = default;

void TAboutForm::FormShow() {
    KeepOffTaskbar(this);
    FitLabels(this);
    SetCaption(ui_->AboutLabel, QStringLiteral("[%1]").arg(QString::fromStdString(AppVersion)));
    SetCaption(ui_->URLLabel1,
               QString::fromStdString(ReadSetting("PROFILES", "DEFAULT", SettingsFile)));
    // The data's credit, which the service's licence asks for whole, under the profile's line;
    // a long one wraps.
    SetCaption(ui_->CreditLabel, QString::fromStdString(ReadProfileValue("PROFILE", "CREDIT", "")));
    // The icons' credit stands alone at the foot, centred whatever its language's length.
    QLabel* icons = ui_->IconsLabel;
    icons->move((width() - icons->width()) / 2, icons->y());
    ui_->BackGroundImage->setVisible(!Skinned());
}

void TAboutForm::AfterDrag(QPoint pressPoint) {
    TMultyLayerForm::AfterDrag(pressPoint);
    if (OnOrInside(ui_->ExitImage, pressPoint)) {
        ExitImageClick();
    }
}

void TAboutForm::URLLabel1Click() {
    ProfilesRequested = true;
    close();
}

void TAboutForm::URLLabel2Click(QLabel* sender) {
    // A link that cannot be opened is let go: the window stays as it is.
    if (const auto address = WebLinkAddress(sender->text())) {
        OpenWebAddress(address->toString());
    }
}

void TAboutForm::ExitImageClick() {
    close();
}
