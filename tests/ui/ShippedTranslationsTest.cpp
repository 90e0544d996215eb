// The shipped translations: each holds every key that SaveCaptions writes, and every caption
// it gives fits the room its control has.
#include "ShellFixture.h"

#include "skin/AboutUnit.h"
#include "storage/TextTables.h"
#include "ui/CustUnit.h"
#include "ui/EditProfileUnit.h"
#include "ui/FormCaptions.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kTranslations[] = {"de", "ru"};

std::filesystem::path TranslationFile(const std::string& language) {
    return std::filesystem::path(BREEZEL_SOURCE_DIR) / "data" / "translations" / language /
           "Local.ini";
}

// The section and key of every value line of an INI file.
std::set<std::pair<std::string, std::string>> IniKeys(const std::filesystem::path& file) {
    std::set<std::pair<std::string, std::string>> keys;
    std::ifstream in(file);
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.starts_with('[') && line.ends_with(']')) {
            section = line.substr(1, line.size() - 2);
        } else if (const auto equals = line.find('='); equals != std::string::npos) {
            keys.emplace(section, line.substr(0, equals));
        }
    }
    return keys;
}

// Each text of a button, check box, label or list item that is wider than its room.
std::vector<std::string> TooWide(QWidget* form) {
    form->ensurePolished();
    std::vector<std::string> faults;
    auto check = [&faults](const QWidget* control, const QString& text, int needed, int room) {
        if (needed > room) {
            faults.push_back(control->objectName().toStdString() + " \"" + text.toStdString() +
                             "\" needs " + std::to_string(needed) + " of " + std::to_string(room));
        }
    };
    for (QWidget* control : form->findChildren<QWidget*>()) {
        control->ensurePolished();
        const QFontMetrics metrics = control->fontMetrics();
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            QString text = button->text();
            text.remove(QLatin1Char('&'));
            const int margin =
                button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            check(button, text, metrics.horizontalAdvance(text) + 2 * margin, button->width());
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            check(box, box->text(), box->sizeHint().width(), box->width());
        } else if (auto* label = qobject_cast<QLabel*>(control); label && !label->wordWrap()) {
            const QMargins margins = label->contentsMargins();
            check(label, label->text(), metrics.horizontalAdvance(label->text()),
                  label->width() - margins.left() - margins.right());
        } else if (auto* list = qobject_cast<QListWidget*>(control)) {
            // Item text starts a few pixels in from the frame.
            const int room = list->width() - 2 * list->frameWidth() - 2 * 3;
            for (int n = 0; n < list->count(); ++n) {
                const QString text = list->item(n)->text();
                check(list, text, metrics.horizontalAdvance(text), room);
            }
        }
    }
    return faults;
}

// Labels of the About window that overlap one another or leave the window.
std::vector<std::string> OverlappingLabels(const QWidget& about) {
    std::vector<std::string> faults;
    const auto labels = about.findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        if (label->isHidden() || label->text().isEmpty()) {
            continue;
        }
        if (!about.rect().contains(label->geometry())) {
            faults.push_back(label->objectName().toStdString() + " leaves the window");
        }
        for (const QLabel* other : labels) {
            if (other != label && !other->isHidden() && !other->text().isEmpty() &&
                label->objectName() < other->objectName() &&
                label->geometry().intersects(other->geometry())) {
                faults.push_back(label->objectName().toStdString() + " overlaps " +
                                 other->objectName().toStdString());
            }
        }
    }
    return faults;
}

} // namespace

class ShippedTranslationsTest : public ShellTest {
protected:
    void UseTranslation(const std::string& language) {
        std::filesystem::copy_file(TranslationFile(language), Folder() / "Local.ini",
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(ShippedTranslationsTest, EachHoldsEveryKeyThatSaveCaptionsWrites) {
    CreateForm();
    form_->SaveCaptions1->trigger();
    const auto written = IniKeys(Folder() / "Local.ini");
    ASSERT_FALSE(written.empty());
    for (const std::string language : kTranslations) {
        const auto translated = IniKeys(TranslationFile(language));
        for (const auto& [section, key] : written) {
            EXPECT_TRUE(translated.contains({section, key}))
                << language << " misses " << section << "/" << key;
        }
    }
}

TEST_F(ShippedTranslationsTest, EveryCaptionFitsItsControl) {
    for (const std::string language : kTranslations) {
        SCOPED_TRACE(language);
        UseTranslation(language);

        TCustForm settings(nullptr);
        LocalizeForm(&settings);
        const auto* pages = settings.findChild<QListWidget*>(QStringLiteral("CustListBox"));
        EXPECT_NE(pages->item(0)->text(), QStringLiteral("General")); // the file took effect
        EXPECT_EQ(TooWide(&settings), std::vector<std::string>());

        TEditProfileForm editor(nullptr);
        LocalizeForm(&editor);
        EXPECT_EQ(TooWide(&editor), std::vector<std::string>());

        TAboutForm about(nullptr, QString());
        LocalizeForm(&about);
        about.show();
        EXPECT_EQ(OverlappingLabels(about), std::vector<std::string>());
        about.close();
    }
}
