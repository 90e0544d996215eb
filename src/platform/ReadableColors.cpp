// Luminance and contrast after WCAG 2.x (sRGB channels linearised, weighted 0.2126, 0.7152,
// 0.0722); colours are moved along their HSL lightness so that their hue stays.
#include "platform/ReadableColors.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The design's value colour, and the step by which a colour's lightness is moved.
const QColor kDesignAccent(0, 0, 255);
const QColor kDesignFrame(112, 112, 113);
constexpr double kLightnessStep = 0.01;
// How far dimmed values go from the value colour toward the background before readability
// pulls them back, and the contrast they keep: a little above the least, because faint thin
// strokes render fainter still.
constexpr double kDimming = 0.5;
constexpr double kDimmedContrast = kReadableContrast + 0.5;

QColor Mixed(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](double a, double b) {
        return a + (b - a) * share;
    };
    return QColor::fromRgbF(static_cast<float>(mix(from.redF(), to.redF())),
                            static_cast<float>(mix(from.greenF(), to.greenF())),
                            static_cast<float>(mix(from.blueF(), to.blueF())));
}

} // namespace

double RelativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkBackground(const QColor& background) {
    return ContrastRatio(background, Qt::white) > ContrastRatio(background, Qt::black);
}

QColor ReadableOn(const QColor& color, const QColor& background, double contrast) {
    if (ContrastRatio(color, background) >= contrast) {
        return color;
    }
    const bool lighten = IsDarkBackground(background);
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
    float alpha = 0;
    color.toHsl().getHslF(&hue, &saturation, &lightness, &alpha);
    for (double l = lightness; l >= 0.0 && l <= 1.0;
         l += lighten ? kLightnessStep : -kLightnessStep) {
        const QColor moved = QColor::fromHslF(hue, saturation, static_cast<float>(l)).toRgb();
        if (ContrastRatio(moved, background) >= contrast) {
            return moved;
        }
    }
    return lighten ? QColor(Qt::white) : QColor(Qt::black);
}

QString ReadableColorRule(const QColor& color, const QColor& background) {
    return QStringLiteral("color: %1;").arg(ReadableOn(color, background).name());
}

CardColors InfoCardColors(const QPalette& palette) {
    const bool darkTheme = RelativeLuminance(palette.color(QPalette::Window)) <
                           RelativeLuminance(palette.color(QPalette::WindowText));
    CardColors colors;
    // A dark theme's tooltip roles are often left at Qt's pale yellow, which would glare.
    colors.background = palette.color(darkTheme ? QPalette::Window : QPalette::ToolTipBase);
    colors.text = ReadableOn(
        palette.color(darkTheme ? QPalette::WindowText : QPalette::ToolTipText), colors.background);
    const bool darkCard = IsDarkBackground(colors.background);
    // On a dark card the theme's link colour is its own light accent; the design's blue is too
    // dark there whatever its lightness.
    colors.accent =
        ReadableOn(darkCard ? palette.color(QPalette::Link) : kDesignAccent, colors.background);
    const auto dimmed = [&colors](const QColor& color) {
        return ReadableOn(Mixed(color, colors.background, kDimming), colors.background,
                          kDimmedContrast);
    };
    colors.dimmedText = dimmed(colors.text);
    colors.dimmedAccent = dimmed(colors.accent);
    colors.frame = darkCard ? Mixed(colors.background, colors.text, 0.35) : kDesignFrame;
    return colors;
}

TrayTextColors TrayTextColorsOn(const QColor& panel) {
    if (IsDarkBackground(panel)) {
        return {QColor(Qt::white), QColor(Qt::black)};
    }
    // Black, not a softer grey: on a mid-grey panel only black still reaches the contrast.
    return {QColor(Qt::black), QColor(Qt::white)};
}

TrayTextColors TrayTextColorsIn(const QColor& foreground) {
    return {foreground, IsDarkBackground(foreground) ? QColor(Qt::white) : QColor(Qt::black)};
}
