// TMultyLayerForm: the base of windows whose shape and translucency come from a PNG skin with
// an alpha channel. With the skin file present the window is frameless and translucent: it
// paints the skin's premultiplied picture with its labels' captions drawn in (each label's
// rectangle opaque), and the skin's transparent pixels are cut out of its shape, so clicks
// there reach the windows below. Without the file the window shows its design, and black is
// keyed out of its shape. A left press drags the window, any other press closes it. A window
// larger than the screen's free area (a small screen at a high scale) is drawn smaller, in
// proportion; its controls keep their designed places.
#pragma once

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

class TMultyLayerForm : public QDialog {
    Q_OBJECT
public:
    TMultyLayerForm(QWidget* owner, const QString& skinPath);

    // True when the skin file was found and loaded (the window is translucent); false in the
    // colour-keyed state.
    bool Skinned() const { return !picture_.isNull(); }
    // The skin's premultiplied picture (null without a skin).
    const QImage& SkinPicture() const { return picture_; }
    // Why the skin file could not be used, when it is there but unreadable (the form then keeps
    // its design, as without the file).
    const std::optional<std::runtime_error>& SkinError() const { return skinError_; }

    // Moves every text label and every visible image by the skin's size less the designed
    // size less 15 pixels in each direction.
    void OffsetControls(int skinWidth, int skinHeight);
    // How much smaller than designed the window is drawn so that it fits the screen: 1 when it
    // fits as it is.
    qreal Fit() const { return fit_; }

protected:
    // Called by the derived form's constructor once its design is loaded: loads the skin,
    // moves the controls to fit it and takes its size; without the file, or with one that
    // cannot be read (see SkinError), the form keeps its design. Either is then drawn smaller
    // where it does not fit the screen.
    void ApplySkin();
    // The label's click handler, run when a left press on the window, edges included, lay on
    // it (after the drag that the press starts).
    void SetClickHandler(QLabel* label, std::function<void(QLabel* sender)> handler);

    // Runs when the window is about to be shown.
    virtual void FormShow() {}
    // A press at a point of the window: any button but the left closes it; the left one drags
    // it until the button is released, and then AfterDrag runs with the press point.
    virtual void FormMouseDown(Qt::MouseButton button, QPoint point);
    // The window's cursor becomes the cursor of the last label under the point.
    virtual void FormMouseMove(QPoint point);
    // Runs the click handler of every label whose bounds, edges included, hold the point.
    virtual void AfterDrag(QPoint pressPoint);
    // True when the point lies within the control's bounds, right and bottom edges included.
    static bool OnOrInside(const QWidget* control, QPoint point);

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The skin's double-size picture, when there is one of exactly twice the size.
    void LoadDoubleSize();
    void EndDrag();
    // The picture the window shows: the skin, at twice the size on a screen of that density,
    // with the labels' rectangles opaque and their captions drawn in unless told otherwise.
    QImage RedrawLayer(bool withCaptions = true) const;
    // The labels' captions, each one line from its label's top-left corner.
    void DrawCaptions(QPainter& painter) const;
    // The design without a skin as its controls paint it, for drawing it smaller.
    QImage RenderDesign();
    // Takes the scale at which the window fits the primary screen's free area.
    void FitScreen();
    // A point of the window in the design's coordinates.
    QPoint DesignPoint(QPointF point) const;

    QString skinPath_;
    QImage picture_;
    std::optional<std::runtime_error> skinError_;
    // The skin drawn at twice the size, painted where the screen has two device pixels to a
    // pixel; null when the skin has none.
    QImage doubleSize_;
    std::map<QLabel*, std::function<void(QLabel*)>> clickHandlers_;
    qreal fit_ = 1.0;
    QSize designSize_;
    bool renderingDesign_ = false;
    bool dragging_ = false;
    bool manualDrag_ = false;
    QPoint pressPoint_;
    QTimer dragEndPoll_;
};
