// Every window's text reads under a light and a dark desktop palette: each label is rendered,
// and the contrast (WCAG 2) between its background and its text pixels is at least 4.5:1. The
// palettes are Fusion's light one, the one the GTK theme gives under Adwaita:dark (whose
// tooltip roles stay at Qt's pale yellow), and a light one with dark tooltips.
#include "ShellFixture.h"

#include "platform/ReadableColors.h"
#include "skin/AboutUnit.h"
#include "ui/CustUnit.h"
#include "ui/EditProfileUnit.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <filesystem>
#include <map>

namespace {

struct PaletteCase {
    const char* name;
    QPalette palette;
};

QPalette AdwaitaDark() {
    QPalette dark(QColor(0x32, 0x32, 0x32));
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, QColor(0x32, 0x32, 0x32)},      {QPalette::WindowText, QColor(0xf0f0f0)},
        {QPalette::Base, QColor(0x24, 0x24, 0x24)},        {QPalette::Text, QColor(0xf0f0f0)},
        {QPalette::Button, QColor(0x32, 0x32, 0x32)},      {QPalette::ButtonText, QColor(0xf0f0f0)},
        {QPalette::Link, QColor(0x30, 0x8c, 0xc6)},        {QPalette::Highlight, QColor(0x308cc6)},
        {QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc)}, {QPalette::ToolTipText, Qt::black},
    };
    for (const auto& [role, color] : roles) {
        dark.setColor(role, color);
    }
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x82, 0x82, 0x82));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x82, 0x82, 0x82));
    return dark;
}

QPalette LightWithDarkTooltips() {
    QPalette light = QApplication::style()->standardPalette();
    light.setColor(QPalette::ToolTipBase, QColor(0x2b, 0x2b, 0x2b));
    light.setColor(QPalette::ToolTipText, QColor(0x40, 0x40, 0x40)); // a theme's poor choice
    return light;
}

std::vector<PaletteCase> Palettes() {
    return {{"light", QApplication::style()->standardPalette()},
            {"dark", AdwaitaDark()},
            {"light, dark tooltips", LightWithDarkTooltips()}};
}

// Sets the application's palette for one scope.
class PaletteScope {
public:
    explicit PaletteScope(const QPalette& palette) : saved_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~PaletteScope() { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

// The contrast of a rendered text: its background is the most frequent colour of its box, its
// text the pixel that differs most from that (the core of a stroke, clear of antialiasing).
double RenderedContrast(const QImage& box) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x) {
            ++counts[box.pixel(x, y) | 0xff000000U];
        }
    }
    QRgb background = 0;
    int most = 0;
    for (const auto& [pixel, count] : counts) {
        if (count > most) {
            background = pixel;
            most = count;
        }
    }
    double best = 1.0;
    for (const auto& [pixel, count] : counts) {
        best = std::max(best, ContrastRatio(QColor(background), QColor(pixel)));
    }
    return best;
}

// Every shown label of the window with a text, on every page of its page controls; `scale`:
// how much smaller than its design the window draws itself.
void ExpectReadableLabels(QWidget* window, const std::string& where, qreal scale = 1.0) {
    const auto measure = [&](const std::string& page) {
        QApplication::processEvents();
        const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal density = shown.devicePixelRatio();
        int measured = 0;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // Labels under another (the values under a status panel) are not seen.
            if (!label->isVisibleTo(window) || label->visibleRegion().isEmpty() ||
                label->text().trimmed().isEmpty()) {
                continue;
            }
            const QRect box(label->mapTo(window, QPoint(0, 0)), label->size());
            const QRect pixels(box.topLeft() * density * scale, box.size() * density * scale);
            const double contrast = RenderedContrast(shown.copy(pixels));
            ++measured;
            EXPECT_GE(contrast, kReadableContrast)
                << where << page << ": " << label->objectName().toStdString() << " \""
                << label->text().toStdString() << "\" reads at " << contrast << ":1";
        }
        EXPECT_GT(measured, 0) << where << page;
    };
    const QList<QTabWidget*> tabs = window->findChildren<QTabWidget*>();
    const QList<QStackedWidget*> stacks = window->findChildren<QStackedWidget*>();
    measure("");
    for (QTabWidget* pages : tabs) {
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            measure(", page " + std::to_string(page));
        }
    }
    for (QStackedWidget* pages : stacks) {
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            measure(", page " + std::to_string(page));
        }
    }
}

class ReadableContrast : public ShellTest {};

TEST_F(ReadableContrast, InfoWindowWithValuesForecastDimmedValuesAndStatus) {
    WriteServedProfile();
    TMainForm& form = CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    ASSERT_FALSE(LabelText("TempValLabel").isEmpty());
    for (const PaletteCase& c : Palettes()) {
        const PaletteScope scope(c.palette);
        form.show();
        ExpectReadableLabels(&form, std::string("info window, ") + c.name);
        // A reading that is no longer current is dimmed, and stays readable.
        const QList<QLabel*> labels = form.findChildren<QLabel*>();
        for (QLabel* label : labels) {
            label->setEnabled(false);
        }
        ExpectReadableLabels(&form, std::string("dimmed info window, ") + c.name);
        for (QLabel* label : labels) {
            label->setEnabled(true);
        }
        form.SetStatus(2);
        ExpectReadableLabels(&form, std::string("info window with a status, ") + c.name);
        form.SetStatus(0);
        form.hide();
    }
}

TEST_F(ReadableContrast, InfoWindowIsATooltipCardInLightThemesAndADarkCardInDarkOnes) {
    const CardColors light = InfoCardColors(QApplication::style()->standardPalette());
    EXPECT_EQ(light.background,
              QApplication::style()->standardPalette().color(QPalette::ToolTipBase));
    EXPECT_EQ(light.text, QColor(Qt::black));
    EXPECT_EQ(light.accent, QColor(Qt::blue)) << "the design's blue, which reads there";
    const CardColors dark = InfoCardColors(AdwaitaDark());
    EXPECT_TRUE(IsDarkBackground(dark.background)) << dark.background.name().toStdString();
    EXPECT_EQ(dark.text, QColor(0xf0f0f0));
    EXPECT_GE(ContrastRatio(dark.accent, dark.background), kReadableContrast);
    EXPECT_NE(dark.accent, dark.text) << "values keep a colour of their own";
}

TEST_F(ReadableContrast, SettingsDialog) {
    WriteServedProfile();
    CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    for (const PaletteCase& c : Palettes()) {
        const PaletteScope scope(c.palette);
        TCustForm settings(form_.get());
        settings.show();
        ExpectReadableLabels(&settings, std::string("settings, ") + c.name);
    }
}

TEST_F(ReadableContrast, AboutWindowOnItsSkinAndWithout) {
    const std::filesystem::path skins = Folder() / "skins" / "default";
    std::filesystem::create_directories(skins);
    std::filesystem::copy_file(std::filesystem::path(BREEZEL_SOURCE_DIR) / "data" / "skins" /
                                   "default" / "about.png",
                               skins / "about.png");
    for (const PaletteCase& c : Palettes()) {
        const PaletteScope scope(c.palette);
        for (const QString& skin :
             {QString::fromStdString((skins / "about.png").string()), QString()}) {
            TAboutForm about(nullptr, skin);
            about.show();
            ExpectReadableLabels(
                &about, std::string("About, ") + c.name + (skin.isEmpty() ? ", no skin" : ", skin"),
                about.Fit());
        }
    }
}

TEST_F(ReadableContrast, ProfileEditorWithTryResults) {
    const FixtureProcess server = FixtureProcess::HttpServer();
    WriteFile(Folder() / "profiles" / "Current.bzp",
              "[QUERY]\r\nSTRING=" + server.BaseUrl() +
                  "/weather?town=@townnum@\r\n[XML]\r\nTownNum=27612\r\nTownName=Moscow\r\n"
                  "[TEMPERATURE]\r\nPARENT_TAG=temperature\r\nSUBTAG1=value\r\n"
                  "[CLOUDNESS]\r\nPARENT_TAG=sky\r\n");
    WriteFile(Folder() / "Breezel.ini", "[PROFILES]\r\nDEFAULT=Current\r\n");
    SetCurrentProfile("Current");
    for (const PaletteCase& c : Palettes()) {
        const PaletteScope scope(c.palette);
        TEditProfileForm editor(nullptr);
        editor.FixProfileName(QStringLiteral("Current"));
        editor.show();
        auto* tryButton = editor.findChild<QPushButton*>(QStringLiteral("TryButton"));
        ASSERT_NE(tryButton, nullptr);
        tryButton->click();
        ASSERT_TRUE(WaitUntil([tryButton] { return tryButton->isEnabled(); }));
        // A value found, and one not found.
        ASSERT_FALSE(
            editor.findChild<QLabel*>(QStringLiteral("TemperatureTryLabel"))->text().isEmpty());
        ASSERT_FALSE(
            editor.findChild<QLabel*>(QStringLiteral("CloudnessTryLabel"))->text().isEmpty());
        // Each page of the editor's list, the tags page with the results among them.
        auto* pages = editor.findChild<QListWidget*>(QStringLiteral("CustListBox"));
        for (int page = 0; page < (pages != nullptr ? pages->count() : 1); ++page) {
            if (pages != nullptr) {
                pages->setCurrentRow(page);
            }
            ExpectReadableLabels(&editor, std::string("profile editor, ") + c.name +
                                              ", list page " + std::to_string(page));
        }
    }
}

} // namespace
