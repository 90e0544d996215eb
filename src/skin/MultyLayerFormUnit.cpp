// The drag goes to the window manager (QWindow::startSystemMove). The window manager then holds
// the pointer and Qt sees no release, so the end of the drag is found by asking the X server
// for the button's state; where the window manager refuses the move, the window follows the
// pointer itself until the release.
#include "skin/MultyLayerFormUnit.h"

#include "platform/DesktopQueries.h"
#include "skin/SkinImage.h"
#include "skin/SkinPicture.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace {

constexpr int kSkinMargin = 15;
constexpr int kDragEndPollInterval = 30;
// Without a compositor the alpha is not honoured: pixels below half alpha are cut out.
constexpr int kUncompositedAlpha = 128;
// Room kept free around a window drawn smaller to fit the screen.
constexpr int kScreenMargin = 8;

// Children of exactly the class, in the order of their creation from the design.
template <class Control> QList<Control*> ControlsOf(const QWidget* form) {
    QList<Control*> controls;
    for (QObject* child : form->children()) {
        if (child->metaObject() == &Control::staticMetaObject) {
            controls.append(static_cast<Control*>(child));
        }
    }
    return controls;
}

} // namespace

bool TMultyLayerForm::OnOrInside(const QWidget* control, QPoint point) {
    const QRect bounds = control->geometry();
    return point.x() >= bounds.left() && point.x() <= bounds.left() + bounds.width() &&
           point.y() >= bounds.top() && point.y() <= bounds.top() + bounds.height();
}

TMultyLayerForm::TMultyLayerForm(QWidget* owner, const QString& skinPath)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), skinPath_(skinPath) {
    setMouseTracking(true);
    dragEndPoll_.setInterval(kDragEndPollInterval);
    connect(&dragEndPoll_, &QTimer::timeout, this, [this] {
        if (!LeftButtonHeld(this)) {
            EndDrag();
        }
    });
}

void TMultyLayerForm::ApplySkin() {
    designSize_ = size();
    if (QFileInfo(skinPath_).isFile()) {
        try {
            picture_ = LoadSkinPicture(skinPath_);
            LoadDoubleSize();
        } catch (const std::runtime_error& error) {
            skinError_ = error;
            picture_ = QImage();
        }
    }
    if (Skinned()) {
        setAttribute(Qt::WA_TranslucentBackground);
        OffsetControls(picture_.width(), picture_.height());
        designSize_ = picture_.size();
    }
    FitScreen();
    if (Skinned()) {
        const int minAlpha = CompositorRunning() ? 1 : kUncompositedAlpha;
        setMask(QTransform::fromScale(fit_, fit_).map(PixelRegion(picture_, [minAlpha](QRgb pixel) {
            return qAlpha(pixel) >= minAlpha;
        })));
    }
    if (Skinned() || fit_ < 1.0) {
        // The window paints its picture itself; the controls neither paint nor take the
        // pointer, whose presses the window hit-tests in the design's coordinates.
        for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            control->installEventFilter(this);
            control->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
}

void TMultyLayerForm::FitScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize room =
        screen != nullptr ? screen->availableGeometry().size() - QSize(kScreenMargin, kScreenMargin)
                          : designSize_;
    fit_ = std::min({1.0, qreal(room.width()) / designSize_.width(),
                     qreal(room.height()) / designSize_.height()});
    setFixedSize((QSizeF(designSize_) * fit_).toSize());
}

QPoint TMultyLayerForm::DesignPoint(QPointF point) const {
    return (point / fit_).toPoint();
}

void TMultyLayerForm::LoadDoubleSize() {
    const QString path = DoubleSizePath(skinPath_);
    if (!QFileInfo(path).isFile()) {
        return;
    }
    QImage picture = LoadSkinPicture(path);
    if (picture.size() != picture_.size() * 2) {
        qWarning("The skin \"%s\" is not twice the size of \"%s\"; the smaller one is used",
                 qUtf8Printable(path), qUtf8Printable(skinPath_));
        return;
    }
    picture.setDevicePixelRatio(2);
    doubleSize_ = picture;
}

void TMultyLayerForm::OffsetControls(int skinWidth, int skinHeight) {
    const QPoint offset(skinWidth - width() - kSkinMargin, skinHeight - height() - kSkinMargin);
    for (QLabel* label : ControlsOf<QLabel>(this)) {
        label->move(label->pos() + offset);
    }
    for (TImage* image : ControlsOf<TImage>(this)) {
        if (image->isVisibleTo(this)) {
            image->move(image->pos() + offset);
        }
    }
}

void TMultyLayerForm::SetClickHandler(QLabel* label, std::function<void(QLabel*)> handler) {
    clickHandlers_[label] = std::move(handler);
}

bool TMultyLayerForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && (Skinned() || fit_ < 1.0) && !renderingDesign_ &&
        watched->parent() == this) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TMultyLayerForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
    FormShow();
    if (!Skinned()) {
        // Colour key: the black of the window's design lets the desktop show through.
        const QImage design = grab().toImage();
        setMask(PixelRegion(design, [](QRgb pixel) { return (pixel & 0xffffffU) != 0; }));
    }
}

void TMultyLayerForm::DrawCaptions(QPainter& painter) const {
    for (QLabel* label : ControlsOf<QLabel>(this)) {
        label->ensurePolished();
        painter.setFont(label->font());
        painter.setPen(label->palette().color(QPalette::WindowText));
        // One line from the label's top-left corner, whatever its alignment.
        painter.drawText(QRect(label->pos(), picture_.size()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, label->text());
    }
}

QImage TMultyLayerForm::RedrawLayer(bool withCaptions) const {
    QImage layer = devicePixelRatioF() > 1.0 && !doubleSize_.isNull() ? doubleSize_ : picture_;
    if (withCaptions) {
        // The painter works in the window's pixels, whatever the picture's density.
        QPainter painter(&layer);
        DrawCaptions(painter);
    }
    const qreal density = layer.devicePixelRatio();
    for (QLabel* label : ControlsOf<QLabel>(this)) {
        const QRect bounds = label->geometry();
        MakeOpaque(layer, QRect(bounds.topLeft() * density, bounds.size() * density));
    }
    return layer;
}

QImage TMultyLayerForm::RenderDesign() {
    const qreal density = devicePixelRatioF();
    QImage design(designSize_ * density, QImage::Format_ARGB32_Premultiplied);
    design.setDevicePixelRatio(density);
    design.fill(palette().color(QPalette::Window));
    renderingDesign_ = true;
    QPainter painter(&design);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isVisibleTo(this)) {
            // Without their window's background, as the controls paint in place.
            control->render(&painter, control->pos(), QRegion(), QWidget::DrawChildren);
        }
    }
    painter.end();
    renderingDesign_ = false;
    return design;
}

void TMultyLayerForm::paintEvent(QPaintEvent* event) {
    if (!Skinned() && fit_ >= 1.0) {
        QDialog::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(fit_, fit_);
    if (!Skinned()) {
        painter.drawImage(0, 0, RenderDesign());
        return;
    }
    // Drawn smaller, the captions are drawn at their smaller size rather than shrunk with the
    // picture, so that they stay sharp.
    const bool scaled = fit_ < 1.0;
    painter.drawImage(0, 0, RedrawLayer(!scaled));
    if (scaled) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        DrawCaptions(painter);
    }
}

void TMultyLayerForm::mousePressEvent(QMouseEvent* event) {
    FormMouseDown(event->button(), DesignPoint(event->position()));
}

void TMultyLayerForm::mouseMoveEvent(QMouseEvent* event) {
    if (manualDrag_) {
        move(event->globalPosition().toPoint() - pressPoint_ * fit_);
        return;
    }
    FormMouseMove(DesignPoint(event->position()));
}

void TMultyLayerForm::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_ && event->button() == Qt::LeftButton) {
        EndDrag();
    }
}

void TMultyLayerForm::FormMouseDown(Qt::MouseButton button, QPoint point) {
    if (button != Qt::LeftButton) {
        close();
        return;
    }
    pressPoint_ = point;
    dragging_ = true;
    if (windowHandle() != nullptr && windowHandle()->startSystemMove()) {
        dragEndPoll_.start();
    } else {
        manualDrag_ = true;
    }
}

void TMultyLayerForm::EndDrag() {
    if (!dragging_) {
        return;
    }
    dragEndPoll_.stop();
    dragging_ = false;
    manualDrag_ = false;
    AfterDrag(pressPoint_);
}

void TMultyLayerForm::AfterDrag(QPoint pressPoint) {
    for (QLabel* label : ControlsOf<QLabel>(this)) {
        const auto handler = clickHandlers_.find(label);
        if (handler != clickHandlers_.end() && OnOrInside(label, pressPoint)) {
            handler->second(label);
        }
    }
}

void TMultyLayerForm::FormMouseMove(QPoint point) {
    const QLabel* under = nullptr;
    for (QLabel* label : ControlsOf<QLabel>(this)) {
        if (OnOrInside(label, point)) {
            under = label;
        }
    }
    if (under != nullptr) {
        setCursor(under->cursor());
    } else {
        unsetCursor();
    }
}
