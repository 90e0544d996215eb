// The forecast rows below the info window's designed rows: fetched by the forecast's own query
// after the weather answer, or read from the weather answer; a failed forecast download or a
// profile without a forecast leaves the designed window.
#include "ShellFixture.h"

#include <QLocale>

namespace {

constexpr int kDesignHeight = 131;
constexpr int kRowPitch = 16;
constexpr int kForecastGap = 4;

class ForecastRowsTest : public ShellTest {
protected:
    TMainForm& FetchedForm() {
        TMainForm& form = CreateForm();
        form.SetClock([] { return QDateTime(QDate(2026, 12, 15), QTime(12, 0)); });
        EXPECT_TRUE(WaitForFetchEnd());
        return form;
    }

    // The visible rows as "weekday|temperatures|words".
    QStringList Rows() const {
        QStringList rows;
        for (int i = 0;; ++i) {
            const auto* day =
                form_->findChild<QLabel*>(QStringLiteral("ForecastDayLabel%1").arg(i));
            if (day == nullptr || day->isHidden()) {
                return rows;
            }
            rows << day->text() + "|" +
                        LabelText(qPrintable(QStringLiteral("ForecastTempLabel%1").arg(i))) + "|" +
                        LabelText(qPrintable(QStringLiteral("ForecastWordsLabel%1").arg(i)));
        }
    }
};

QString Weekday(int day) {
    return QLocale::system().dayName(QDate(2026, 12, day).dayOfWeek(), QLocale::ShortFormat);
}

TEST_F(ForecastRowsTest, OwnQueryFillsTheRowsAndTheWindowGrows) {
    WriteForecastProfile("/files/forecast.json");
    TMainForm& form = FetchedForm();
    EXPECT_FALSE(StatusShown());
    EXPECT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));
    EXPECT_EQ(Rows(),
              (QStringList{Weekday(15) + QString::fromUtf8("|\u22122\u00B0 / \u22127\u00B0|Cloudy"),
                           Weekday(16) + QString::fromUtf8("|0\u00B0 / \u22124\u00B0|Clear"),
                           Weekday(17) + QString::fromUtf8("|13\u00B0 / 3\u00B0|Partly cloudy")}));
    EXPECT_EQ(form.height(), kDesignHeight + kForecastGap + 3 * kRowPitch);
    EXPECT_TRUE(form.TrayIcon->ToolTip().endsWith(
        "\n" + Weekday(17) + QString::fromUtf8("  13\u00B0 / 3\u00B0  Partly cloudy")))
        << form.TrayIcon->ToolTip().toStdString();
    const auto* words = form.findChild<QLabel*>(QStringLiteral("ForecastWordsLabel2"));
    EXPECT_EQ(words->textFormat(), Qt::PlainText);
    EXPECT_LE(words->geometry().right(), form.width() - 7);
    EXPECT_GT(words->x(),
              form.findChild<QLabel*>(QStringLiteral("ForecastTempLabel2"))->geometry().right());
}

// The forecast's failure is no weather failure: the values stand and no message covers them;
// a later fetch whose forecast fails takes the rows away again.
TEST_F(ForecastRowsTest, FailedForecastLeavesTheValuesAndDropsTheRows) {
    WriteForecastProfile("/files/forecast.json");
    TMainForm& form = FetchedForm();
    ASSERT_EQ(Rows().size(), 3);

    SetCurrentProfile("Test");
    WriteProfileValue("FORECAST", "QUERY", server_->BaseUrl() + "/files/no-such-forecast.json");
    form.Updateweatherinfo1->trigger();
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_FALSE(StatusShown());
    EXPECT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(form.height(), kDesignHeight);
}

// A failure keeps the rows of the town's reading, faded below the status line; a failure for
// another town takes them away.
TEST_F(ForecastRowsTest, FailureKeepsTheRowsOfItsTownOnly) {
    WriteForecastProfile("/files/forecast.json");
    TMainForm& form = FetchedForm();
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), 3);

    SetCurrentProfile("Test");
    WriteProfileValue("QUERY", "STRING", server_->BaseUrl() + "/status/503");
    form.Updateweatherinfo1->trigger();
    ASSERT_TRUE(WaitForFetchEnd());
    ASSERT_TRUE(StatusShown());
    EXPECT_EQ(Rows(), rows);
    EXPECT_FALSE(form.findChild<QLabel*>(QStringLiteral("ForecastWordsLabel2"))->isEnabled());
    const int statusHeight = form.findChild<QLabel*>(QStringLiteral("ErrorPanel"))->height();
    EXPECT_EQ(form.height(), kDesignHeight + statusHeight + kForecastGap + 3 * kRowPitch);

    SetTownNum("27613");
    form.Updateweatherinfo1->trigger();
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(LabelText("TempValLabel"), "");
}

// Entries that name an icon get their picture after the current cloudiness words and at the
// start of their days, named by the words for screen readers; the others show words alone.
TEST_F(ForecastRowsTest, PicturesWhereTheCloudinessEntriesNameThem) {
    WriteForecastProfile("/files/forecast.json");
    SetCurrentProfile("Test");
    WriteProfileValue("CLOUDNESS", "1", "0;Clear;weather-clear");
    WriteProfileValue("CLOUDNESS", "3", "2;Cloudy;weather-overcast");
    SetCurrentProfile("");
    TMainForm& form = FetchedForm();
    ASSERT_EQ(Rows().size(), 3);
    const auto picture = [&form](int row) {
        return form.findChild<QLabel*>(QStringLiteral("ForecastPictureLabel%1").arg(row));
    };
    EXPECT_EQ(picture(0)->accessibleName(), "Cloudy");
    EXPECT_EQ(picture(1)->accessibleName(), "Clear");
    EXPECT_TRUE(picture(2)->isHidden()) << "Partly cloudy names no icon";
    const auto* weekday = form.findChild<QLabel*>(QStringLiteral("ForecastDayLabel0"));
    EXPECT_GT(weekday->x(), picture(0)->geometry().right());
    EXPECT_EQ(picture(0)->y(), weekday->y());

    // The current condition's picture follows its words.
    const auto* words = form.findChild<QLabel*>(QStringLiteral("CloudsValLabel"));
    const QList<QLabel*> named = form.findChildren<QLabel*>();
    const auto current = std::find_if(named.begin(), named.end(), [&](const QLabel* label) {
        return label->objectName().isEmpty() && label->accessibleName() == words->text();
    });
    ASSERT_NE(current, named.end()) << words->text().toStdString();
    EXPECT_GT((*current)->x(), words->geometry().right());
    EXPECT_LE((*current)->geometry().right(), form.width());
}

TEST_F(ForecastRowsTest, WithoutAForecastTheWindowIsAsDesigned) {
    WriteServedProfile();
    TMainForm& form = FetchedForm();
    EXPECT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(form.height(), kDesignHeight);
}

} // namespace
