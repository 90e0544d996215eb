#include "tray/DrawnIconEngine.h"

#include <QPainter>
#include <algorithm>

DrawnIconEngine::DrawnIconEngine(Draw draw)
    : drawn_(std::make_shared<Drawn>(Drawn{std::move(draw), {}})) {}

QPixmap DrawnIconEngine::pixmap(const QSize& size, QIcon::Mode, QIcon::State) {
    const int side = std::min(size.width(), size.height());
    if (side <= 0) {
        return QPixmap();
    }
    auto found = drawn_->sizes.constFind(side);
    if (found == drawn_->sizes.constEnd()) {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        drawn_->draw(painter, side);
        painter.end();
        found = drawn_->sizes.insert(side, picture);
    }
    return *found;
}

void DrawnIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                            QIcon::State state) {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    picture.setDevicePixelRatio(ratio);
    const QSize shown = picture.deviceIndependentSize().toSize();
    painter->drawPixmap(QRect(rect.center() - QPoint(shown.width() / 2, shown.height() / 2), shown),
                        picture);
}

QList<QSize> DrawnIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    return {QSize(16, 16), QSize(22, 22), QSize(24, 24),
            QSize(32, 32), QSize(48, 48), QSize(64, 64)};
}

QIconEngine* DrawnIconEngine::clone() const {
    return new DrawnIconEngine(*this);
}

QString DrawnIconEngine::key() const {
    return QStringLiteral("DrawnIconEngine");
}
