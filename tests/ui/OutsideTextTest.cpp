// Texts from servers, profiles and Local.ini are shown as they stand: a town named
// "<img src=/dev/zero>" must never make a label load that file.
#include "ShellFixture.h"

#include "skin/AboutUnit.h"
#include "ui/CustUnit.h"
#include "ui/EditProfileUnit.h"
#include "ui/FormCaptions.h"

#include <QScopeGuard>

#include <tuple>

namespace {

// Both strings look like markup to Qt's automatic text format, which is the default of labels and
// message boxes: one would turn bold, the other would make the label load a picture.
const QString kBold = QStringLiteral("<b>x</b>");
const QString kPicture = QStringLiteral("<img src=p.png>");

// A label or message box shows a text literally when it holds it whole and lays it out as
// plain text, never as rich text.
template <class Shown>
testing::AssertionResult ShowsLiterally(const Shown* widget, const QString& text) {
    // A name that findChild does not know gives a null pointer; the check turns that into a
    // readable failure instead of a crash.
    if (widget == nullptr) {
        return testing::AssertionFailure() << "no such widget";
    }
    if (widget->text() != text) {
        return testing::AssertionFailure() << "holds \"" << widget->text().toStdString() << '"';
    }
    // Comparing the text is not enough, since text() returns the string as it was set even when it
    // is drawn as rich text. Only the format tells how it is laid out.
    if (widget->textFormat() != Qt::PlainText) {
        return testing::AssertionFailure()
               << "may read \"" << text.toStdString() << "\" as rich text";
    }
    return testing::AssertionSuccess();
}

// Every label of a form lays its text out as plain text.
testing::AssertionResult AllLabelsPlain(const QWidget& form) {
    // Catches labels that no test names: a new one left at the default format fails here, and the
    // message gives the name of the first such label.
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        if (label->textFormat() != Qt::PlainText) {
            return testing::AssertionFailure() << label->objectName().toStdString();
        }
    }
    return testing::AssertionSuccess();
}

using OutsideText = ShellTest;

TEST_F(OutsideText, InfoWindowShowsTownValuesAndStatusAsTheyStand) {
    // The Local.ini written below replaces texts in these two global tables. They are copied
    // first, and the guard puts them back on every way out, a failed ASSERT included, so that
    // later tests see the usual texts.
    const auto saved = std::tuple(StatusLine, TempMeasures);
    const auto restored = qScopeGuard([&saved] { std::tie(StatusLine, TempMeasures) = saved; });
    WriteServedProfile();
    const auto profile = Folder() / "profiles" / "Test.bzp";
    std::string text = ReadFile(profile);
    // The 6 and the 10 are the lengths of the texts being replaced. Should the served profile lose
    // one of them, find gives npos and replace throws, so the test cannot go on with an unchanged
    // profile.
    text.replace(text.find("Moscow"), 6, kPicture.toStdString());
    text.replace(text.find("3=2;Cloudy"), 10, "3=2;" + kBold.toStdString());
    WriteFile(profile, text);
    WriteFile(Folder() / "Local.ini",
              "[TempMeasure]\r\nTemp0=<b>C</b>\r\n[StatusLine]\r\nStatus1=" +
                  kPicture.toStdString() + "\r\n");

    TMainForm& form = CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    const auto label = [&form](const char* name) {
        return form.findChild<QLabel*>(QString::fromLatin1(name));
    };
    EXPECT_TRUE(ShowsLiterally(label("TownNameLabel"), kPicture));
    EXPECT_TRUE(ShowsLiterally(label("CloudsValLabel"), kBold));
    EXPECT_TRUE(ShowsLiterally(label("TempValLabel"), QString::fromUtf8("\u22124 <b>C</b>")));

    // With the server gone the next fetch must fail. This has to come after the first fetch, whose
    // reading is expected to stay below the status.
    server_.reset();
    form.Updateweatherinfo1->trigger();
    ASSERT_TRUE(WaitForFetchEnd());
    // "No connection", translated, over the kept reading.
    EXPECT_TRUE(ShowsLiterally(label("ErrorPanel"), label("ErrorPanel")->text()));
    // The check above compares the panel with its own text and so proves only the format. This one
    // proves that the translated status is there; just the start is compared, because more text
    // follows it.
    EXPECT_TRUE(label("ErrorPanel")->text().startsWith(kPicture + " "));
    EXPECT_TRUE(ShowsLiterally(label("TempValLabel"), QString::fromUtf8("\u22124 <b>C</b>")));
    EXPECT_TRUE(AllLabelsPlain(form));
}

// StatusNotifierItem hosts read the tooltip as markup: a lone "&" made waybar's whole tooltip
// an empty box, and tags drew bold text. Every outside text reaches the host escaped.
TEST_F(OutsideText, TrayTooltipReachesTheHostEscaped) {
    const QString town = QStringLiteral("Fish & Chips <b>x</b>");
    WriteServedProfile();
    const auto profile = Folder() / "profiles" / "Test.bzp";
    std::string text = ReadFile(profile);
    text.replace(text.find("TownName=Moscow"), 15, "TownName=" + town.toStdString());
    text.replace(text.find("3=2;Cloudy"), 10, "3=2;<i>Cloudy</i>");
    // The credit goes into a section of its own at the end of the profile, and its text makes up
    // the last line of the tooltip.
    WriteFile(profile, text + "[PROFILE]\nCREDIT=Data & more <a href=x>here</a>\n");
    TMainForm& form = CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    const QString shown = form.TrayIcon->ToolTip();
    EXPECT_TRUE(shown.startsWith(town + QString::fromUtf8(": \u22124 \u00B0C\n")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains("<i>Cloudy</i>")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("\nData & more <a href=x>here</a>")) << shown.toStdString();
    // There are two forms of one text: ToolTip() keeps it as it stands, HostToolTip() is the same
    // with its markup characters escaped. Escaping twice would fail here too, as "&amp;" would
    // become "&amp;amp;".
    EXPECT_EQ(form.TrayIcon->HostToolTip(), shown.toHtmlEscaped());
    EXPECT_FALSE(form.TrayIcon->HostToolTip().contains(u'<'));
    EXPECT_TRUE(form.TrayIcon->HostToolTip().startsWith("Fish &amp; Chips &lt;b&gt;x&lt;/b&gt;: "));
}

TEST_F(OutsideText, ErrorBoxShowsItsTextAsItStands) {
    WriteFile(Folder() / "Breezel.ini", "[PROFILES]\r\nDEFAULT=" + kBold.toStdString() + "\r\n");
    CreateForm(); // the name is refused, and the error box names it
    const QMessageBox* box = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Keeps the first box found and passes over the later windows.
        box = box != nullptr ? box : qobject_cast<QMessageBox*>(widget);
    }
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains(kBold)) << box->text().toStdString();
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
}

TEST_F(OutsideText, DialogCaptionsFromLocalIniAndTheAboutProfileShowAsTheyStand) {
    const std::string picture = kPicture.toStdString();
    const std::string bold = kBold.toStdString();
    WriteFile(Folder() / "Local.ini", "[CustForm]\r\nSetRegionLabel=" + bold +
                                          "\r\n[EditProfileForm]\r\nLabel7=" + picture +
                                          "\r\n[AboutForm]\r\nCurWeatherLabel=" + bold + "\r\n");
    // The About window shows this stored name in URLLabel1, while CreditLabel takes its text from
    // the current profile, set below to another one. One window thus shows outside text from three
    // sources.
    WriteFile(Folder() / "Breezel.ini", "[PROFILES]\r\nDEFAULT=" + picture + "\r\n");
    WriteFile(Folder() / "profiles" / "Credit.bzp", "[PROFILE]\r\nCREDIT=A & " + bold + "\r\n");
    SetCurrentProfile("Credit");
    // The current profile outlives the test, so it is cleared even when a check ends the test
    // early.
    const auto noProfile = qScopeGuard([] { SetCurrentProfile(""); });

    TCustForm settings(nullptr);
    LocalizeForm(&settings);
    EXPECT_TRUE(ShowsLiterally(settings.findChild<QLabel*>("SetRegionLabel"), kBold));
    EXPECT_TRUE(AllLabelsPlain(settings));

    TEditProfileForm editor(nullptr);
    LocalizeForm(&editor);
    EXPECT_TRUE(ShowsLiterally(editor.findChild<QLabel*>("Label7"), kPicture));
    EXPECT_TRUE(AllLabelsPlain(editor));

    TAboutForm about(nullptr, QString());
    LocalizeForm(&about);
    about.show();
    EXPECT_TRUE(ShowsLiterally(about.findChild<QLabel*>("CurWeatherLabel"), kBold));
    EXPECT_TRUE(ShowsLiterally(about.findChild<QLabel*>("URLLabel1"), kPicture));
    EXPECT_TRUE(ShowsLiterally(about.findChild<QLabel*>("CreditLabel"), "A & " + kBold));
    EXPECT_TRUE(AllLabelsPlain(about));
}

} // namespace
