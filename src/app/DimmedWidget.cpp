// Fading through an opacity effect, so that it works over any palette.
#include "app/DimmedWidget.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace {

constexpr double kDimmedOpacity = 0.55;

} // namespace

void SetDimmed(QWidget* widget, bool dimmed) {
    if (!dimmed) {
        widget->setGraphicsEffect(nullptr); // deletes the effect
        return;
    }
    if (widget->graphicsEffect() == nullptr) {
        auto* effect = new QGraphicsOpacityEffect(widget);
        effect->setOpacity(kDimmedOpacity);
        widget->setGraphicsEffect(effect);
    }
}
