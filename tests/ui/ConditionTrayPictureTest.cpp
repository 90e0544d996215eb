// The tray picture for each "Tray icon shows" choice: the temperature alone, the condition's
// picture, or both, where the number is drawn exactly as alone over a smaller condition picture.
#include "tray/ConditionTrayPicture.h"
#include "ShellFixture.h"

#include "platform/TextTrayIcon.h"
#include "tray/ConditionIcon.h"
#include "tray/TrayPictures.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int kTraySizes[] = {16, 22, 24, 32, 44, 48, 64}; // 1x and 2x trays

TEST(ConditionTrayPicture, EachChoiceDrawsItsPicture) {
    const QIcon text = TextPicture(QStringLiteral("-3"), QApplication::font());
    const QIcon condition = ConditionIcon(QStringLiteral("weather-showers"));
    ASSERT_FALSE(condition.isNull());
    EXPECT_EQ(ConditionTrayPicture(TrayShows::Temperature, condition, text).cacheKey(),
              text.cacheKey());
    EXPECT_EQ(ConditionTrayPicture(TrayShows::Condition, condition, text).cacheKey(),
              condition.cacheKey());
    // A profile without icons leaves the number in the tray whatever the choice.
    for (TrayShows shows : {TrayShows::Condition, TrayShows::Both}) {
        EXPECT_EQ(ConditionTrayPicture(shows, QIcon(), text).cacheKey(), text.cacheKey());
    }
}

// Where `part`'s opaque pixels (a number's glyphs and halo) stand unchanged in `whole`: the
// offset of the first placement that matches them all; nothing when none does.
std::optional<QPoint> PlacedWhole(const QImage& part, const QImage& whole) {
    const int size = part.width();
    for (int dy = -size; dy <= size; ++dy) {
        for (int dx = -size; dx <= size; ++dx) {
            bool all = true;
            for (int y = 0; y < size && all; ++y) {
                for (int x = 0; x < size && all; ++x) {
                    if (part.pixelColor(x, y).alpha() != 255) {
                        continue;
                    }
                    const QPoint at(x + dx, y + dy);
                    all =
                        whole.rect().contains(at) && whole.pixelColor(at) == part.pixelColor(x, y);
                }
            }
            if (all) {
                return QPoint(dx, dy);
            }
        }
    }
    return std::nullopt;
}

// The number keeps every opaque pixel of its own picture (glyphs and halo) at every tray size,
// moved at most; the condition shows where the number leaves room, in an upper corner. A number
// of three wide glyphs fills a 16 px square and leaves the condition a corner only: the number
// comes first.
TEST(ConditionTrayPicture, BothKeepsTheNumberWholeBesideASmallCondition) {
    const QIcon condition = ConditionIcon(QStringLiteral("weather-few-clouds"));
    for (const char* value : {"-18", "7", "-3", "24", "-3.5", "100"}) {
        const QIcon text = TextPicture(QString::fromLatin1(value), QApplication::font());
        const QIcon both = ConditionTrayPicture(TrayShows::Both, condition, text);
        for (int size : kTraySizes) {
            SCOPED_TRACE(testing::Message() << value << " at " << size << " px");
            const QImage alone = text.pixmap(QSize(size, size), 1.0).toImage();
            const QImage drawn = both.pixmap(QSize(size, size), 1.0).toImage();
            ASSERT_EQ(drawn.size(), QSize(size, size));
            const std::optional<QPoint> placed = PlacedWhole(alone, drawn);
            ASSERT_TRUE(placed) << "the number is drawn whole";
            // The pixels the number leaves free that the condition fills.
            int conditionPixels = 0;
            QRect conditionBox;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const QPoint own = QPoint(x, y) - *placed;
                    const bool number =
                        alone.rect().contains(own) && alone.pixelColor(own).alpha() > 0;
                    if (!number && drawn.pixelColor(x, y).alpha() > 0) {
                        ++conditionPixels;
                        conditionBox = conditionBox.united(QRect(x, y, 1, 1));
                    }
                }
            }
            if (QString::fromLatin1(value).size() < 3) {
                EXPECT_GT(conditionPixels, size / 2) << "the condition shows beside the number";
            }
            EXPECT_LT(conditionBox.bottom(), size * 3 / 4);
        }
    }
}

TEST(ConditionTrayPicture, NamedByWhatItShows) {
    const QIcon condition = ConditionIcon(QStringLiteral("weather-fog"));
    const QString text = QStringLiteral("-3"), words = QStringLiteral("Fog");
    const struct {
        TrayShows shows;
        QIcon condition;
        QString words, name;
    } cases[] = {
        {TrayShows::Temperature, condition, words, text},
        {TrayShows::Condition, condition, words, words},
        {TrayShows::Both, condition, words, QStringLiteral("-3, Fog")},
        {TrayShows::Condition, QIcon(), words, text}, // no picture: the text is shown
        {TrayShows::Both, condition, QString(), text},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConditionTrayName(c.shows, c.condition, text, c.words), c.name)
            << static_cast<int>(c.shows) << " " << c.words.toStdString();
    }
}

QImage Shown(const QIcon& icon) {
    return icon.pixmap(QSize(22, 22), 1.0).toImage();
}

// The tray follows the stored choice with the fetched condition's picture and words.
using TrayCondition = ShellTest;

TEST_F(TrayCondition, TheTrayShowsTheChosenPictureNamedByTheCondition) {
    WriteServedProfile();
    SetCurrentProfile("Test");
    WriteProfileValue("CLOUDNESS", "3", "2;Cloudy;weather-overcast");
    StoreTrayShows(TrayShows::Condition);
    TMainForm& form = CreateForm();
    QWidget icon;
    form.TrayIcon->WatchHoverWidget(&icon);
    ASSERT_TRUE(WaitForFetchEnd());
    const QImage overcast = Shown(ConditionIcon(QStringLiteral("weather-overcast")));
    EXPECT_EQ(Shown(form.TrayIcon->CurrentIcon()), overcast);
    EXPECT_EQ(icon.accessibleName(), "Cloudy");

    StoreTrayShows(TrayShows::Both);
    form.Updateweatherinfo1->trigger();
    ASSERT_TRUE(WaitForFetchEnd());
    const QImage both = Shown(form.TrayIcon->CurrentIcon());
    EXPECT_NE(both, overcast);
    EXPECT_EQ(icon.accessibleName(), form.TrayIcon->Text() + ", Cloudy");

    StoreTrayShows(TrayShows::Temperature);
    form.Updateweatherinfo1->trigger();
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_NE(Shown(form.TrayIcon->CurrentIcon()), both);
    EXPECT_EQ(icon.accessibleName(), form.TrayIcon->Text());
}

} // namespace
