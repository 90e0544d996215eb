// Condition icons from the icon theme or the shipped set, and the next 24 hours' chart drawn
// at one and two device pixels per point.
#include "tray/ConditionIcon.h"
#include "ui/NextHoursChart.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The icon theme of a test: its name and search paths put back afterwards.
class IconThemeScope {
public:
    // Construct it before the test's first change of theme: whatever is set at that moment is what
    // the destructor puts back, also when a failed ASSERT leaves the test early.
    IconThemeScope() : name_(QIcon::themeName()), paths_(QIcon::themeSearchPaths()) {}
    ~IconThemeScope() {
        QIcon::setThemeSearchPaths(paths_);
        QIcon::setThemeName(name_);
    }

private:
    QString name_;
    QStringList paths_;
};

// Samples one pixel of the icon drawn at 32 x 32. A null icon yields an image without that pixel,
// so the shipped icons are checked with isNull() before their colour is read.
QColor CentreColour(const QIcon& icon) {
    const QImage image = icon.pixmap(32, 32).toImage();
    return image.pixelColor(16, 16);
}

// A theme holding one plain magenta weather-clear icon.
void WriteMagentaTheme(const QTemporaryDir& folder) {
    // QFile::open and QImage::save create no folders, so the whole chain has to exist first.
    QDir(folder.path()).mkpath(QStringLiteral("Test/32x32/status"));
    QFile index(folder.filePath(QStringLiteral("Test/index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // The theme's folder is declared at the 32 px size that CentreColour asks for, and its section
    // name must repeat the entry in Directories.
    index.write("[Icon Theme]\nName=Test\nDirectories=32x32/status\n\n"
                "[32x32/status]\nSize=32\nContext=Status\nType=Fixed\n");
    index.close();
    QImage magenta(32, 32, QImage::Format_ARGB32);
    magenta.fill(Qt::magenta);
    ASSERT_TRUE(
        magenta.save(folder.filePath(QStringLiteral("Test/32x32/status/weather-clear.png"))));
}

TEST(ConditionIcon, ThemeFirstThenTheShippedSet) {
    IconThemeScope scope;
    QTemporaryDir folder;
    WriteMagentaTheme(folder);

    // The path list is replaced, not extended, so that a weather-clear of the desktop's own theme
    // cannot stand in for the magenta one.
    QIcon::setThemeSearchPaths({folder.path()});
    QIcon::setThemeName(QStringLiteral("Test"));
    EXPECT_EQ(CentreColour(ConditionIcon(QStringLiteral("weather-clear"))), QColor(Qt::magenta));
    // The theme lacks the overcast sky: the shipped one is drawn.
    const QIcon overcast = ConditionIcon(QStringLiteral("weather-overcast"));
    ASSERT_FALSE(overcast.isNull());
    EXPECT_GT(CentreColour(overcast).alpha(), 0);

    // The search path still points at the magenta folder; only the theme name goes, and the same
    // icon name must now give another picture.
    QIcon::setThemeName(QString());
    const QIcon shipped = ConditionIcon(QStringLiteral("weather-clear"));
    ASSERT_FALSE(shipped.isNull());
    EXPECT_NE(CentreColour(shipped), QColor(Qt::magenta));
    EXPECT_GT(CentreColour(shipped).alpha(), 0);
    for (const char* name :
         {"weather-clear-night", "weather-few-clouds", "weather-few-clouds-night",
          "weather-showers", "weather-showers-scattered", "weather-snow", "weather-storm",
          "weather-fog", "weather-severe-alert"}) {
        EXPECT_FALSE(ConditionIcon(QString::fromLatin1(name)).pixmap(16, 16).isNull()) << name;
    }
    // A name without a picture gives a null icon, which the tray picture takes as its sign to show
    // the number instead.
    EXPECT_TRUE(ConditionIcon(QStringLiteral("no-such-weather")).isNull());
    EXPECT_TRUE(ConditionIcon(QString()).isNull());

    // The name changes only where a night picture exists: weather-clear has one, weather-snow does
    // not and comes back as it is.
    EXPECT_EQ(DayOrNightIconName(QStringLiteral("weather-clear"), true),
              QStringLiteral("weather-clear-night"));
    EXPECT_EQ(DayOrNightIconName(QStringLiteral("weather-clear"), false),
              QStringLiteral("weather-clear"));
    EXPECT_EQ(DayOrNightIconName(QStringLiteral("weather-snow"), true),
              QStringLiteral("weather-snow"));
}

NextHours SampleHours() {
    NextHours hours;
    // Integer division rounds down to a full hour: 1797000000 becomes 1796997600.
    hours.startUtc = 1'797'000'000 / 3600 * 3600;
    // Both ends count, so there are 25 temperatures. Bars start at hours 0, 3, ... 21, which makes
    // 8 bars of 0.6 and the total of 4.8 set below; low and high match the sine's range, 2 - 5 and
    // 2 + 5.
    for (int h = 0; h <= 24; ++h) {
        hours.temperatures.push_back({hours.startUtc + h * 3600, 2 + 5 * std::sin(h / 4.0)});
        if (h % 3 == 0 && h < 24) {
            hours.bars.push_back({hours.startUtc + h * 3600, hours.startUtc + (h + 1) * 3600, 0.6});
        }
    }
    hours.hasPrecipitation = true;
    hours.low = -3;
    hours.high = 7;
    hours.total = 4.8;
    return hours;
}

// Pixels of the chart's drawing (not of the background) in each quarter of the image.
int InkedQuarters(const QImage& image, const QColor& background) {
    int quarters = 0;
    for (int q = 0; q < 4; ++q) {
        bool inked = false;
        // Multiplying before dividing lets neighbouring strips share a border and the last one end
        // at the full width: a width of 10 is cut at 0, 2, 5, 7 and 10.
        for (int x = image.width() * q / 4; x < image.width() * (q + 1) / 4 && !inked; ++x) {
            for (int y = 0; y < image.height() && !inked; ++y) {
                inked = image.pixelColor(x, y) != background;
            }
        }
        quarters += inked;
    }
    return quarters;
}

TEST(NextHoursChart, DrawsAtOneAndTwoPixelsPerPointWithItsSummary) {
    NextHoursChart chart;
    chart.SetHours(SampleHours(), false);
    // The test never calls show(), so SetHours itself has to take the chart out of its hidden
    // state.
    EXPECT_TRUE(chart.isVisibleTo(nullptr) || !chart.isHidden());
    EXPECT_EQ(chart.accessibleName(),
              QStringLiteral("Next 24 hours: \u22123\u00B0 to 7\u00B0, 4.8 mm"));
    const QColor background = chart.palette().color(QPalette::Window);
    for (const qreal ratio : {1.0, 2.0}) {
        // The pixmap is sized in device pixels and then told its ratio, so render() still draws in
        // points and fills it. The fill gives InkedQuarters a known background to compare with.
        QPixmap pixmap(chart.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(background);
        chart.render(&pixmap);
        const QImage image = pixmap.toImage();
        EXPECT_EQ(image.width(), static_cast<int>(chart.width() * ratio));
        EXPECT_EQ(InkedQuarters(image, background), 4) << ratio;
        // The line's colour is drawn solid somewhere: crisp, not only blurred edges.
        const QColor ink = chart.palette().color(QPalette::WindowText);
        // Smoothed edges blend ink with background, so an exact match needs a pixel the line
        // covers fully.
        bool solid = false;
        for (int y = 0; y < image.height() && !solid; ++y) {
            for (int x = 0; x < image.width() && !solid; ++x) {
                solid = image.pixelColor(x, y) == ink;
            }
        }
        EXPECT_TRUE(solid) << ratio;
    }

    chart.SetHours(std::nullopt, false);
    EXPECT_TRUE(chart.isHidden());
    EXPECT_TRUE(chart.accessibleName().isEmpty());
}

} // namespace
