// An icon drawn in code for the size it is asked for, when it is asked for: nothing is drawn
// until a tray or a test wants a picture, and each size is drawn once and kept.
#pragma once

#include <QHash>
#include <QIconEngine>
#include <QPixmap>
#include <functional>
#include <memory>

class DrawnIconEngine : public QIconEngine {
public:
    // Draws the picture into a cleared square of `size` pixels.
    using Draw = std::function<void(QPainter& painter, int size)>;

    explicit DrawnIconEngine(Draw draw);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override { return false; }
    // The sizes offered to trays that take a set of pictures instead of asking for one size
    // (StatusNotifierItem); each is drawn only when such a tray takes it.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;

private:
    // Shared by the copies of the icon, so that a size drawn for one serves them all.
    struct Drawn {
        Draw draw;
        QHash<int, QPixmap> sizes;
    };
    std::shared_ptr<Drawn> drawn_;
};
