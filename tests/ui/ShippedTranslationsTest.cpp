// The shipped translations: each holds every key that SaveCaptions writes and no other, every
// caption it gives fits the room its control has, and the user's language chooses one for the
// info window and the tray menu unless the folder has a Local.ini of its own.
#include "ShellFixture.h"

#include "app/MainUnit.h"
#include "skin/AboutUnit.h"
#include "storage/FileLimits.h"
#include "storage/Global.h"
#include "storage/IniFile.h"
#include "storage/TextTables.h"
#include "ui/CustUnit.h"
#include "ui/EditProfileUnit.h"
#include "ui/FormCaptions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>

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

const char* const kTranslations[] = {"en", "de", "ru"};

const std::filesystem::path kShippedTranslations =
    std::filesystem::path(BREEZEL_SOURCE_DIR) / "data" / "translations";

std::filesystem::path TranslationFile(const std::string& language) {
    return kShippedTranslations / language / "Local.ini";
}

QString TranslatedText(const std::string& language, const char* section, const char* key) {
    return QString::fromStdString(
        IniRead(TranslationFile(language), kTextsFileLimit, section, key).value_or("<missing>"));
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

// Each text of a button, check box, label, group box title, list or combo box item or column
// header that is wider than its room.
// The controls whose caption does not fit; with `shownOnly`, of the controls shown.
std::vector<std::string> TooWide(QWidget* form, bool shownOnly = false) {
    form->ensurePolished();
    // Controls in layouts get their room when the form is shown: lay them out as then.
    for (QLayout* layout : form->findChildren<QLayout*>()) {
        layout->activate();
    }
    std::vector<std::string> faults;
    auto check = [&faults](const QWidget* control, const QString& text, int needed, int room) {
        if (needed > room) {
            faults.push_back(control->objectName().toStdString() + " \"" + text.toStdString() +
                             "\" needs " + std::to_string(needed) + " of " + std::to_string(room));
        }
    };
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (shownOnly && !control->isVisible()) {
            continue;
        }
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
            // A hidden label in a layout gets the room it asks for once shown.
            const bool laidOutWhenShown = label->isHidden() && label->parentWidget() != nullptr &&
                                          label->parentWidget()->layout() != nullptr;
            check(label, label->text(), metrics.horizontalAdvance(label->text()),
                  (laidOutWhenShown ? label->sizeHint().width() : label->width()) - margins.left() -
                      margins.right());
        } else if (auto* list = qobject_cast<QListWidget*>(control)) {
            // Item text starts a few pixels in from the frame.
            const int room = list->width() - 2 * list->frameWidth() - 2 * 3;
            for (int n = 0; n < list->count(); ++n) {
                const QString text = list->item(n)->text();
                check(list, text, metrics.horizontalAdvance(text), room);
            }
        } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
            // The title stands a few pixels in from either edge of the frame.
            check(box, box->title(), metrics.horizontalAdvance(box->title()), box->width() - 2 * 8);
        } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && !combo->isEditable()) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            const int room = combo->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option,
                                                  QStyle::SC_ComboBoxEditField, combo)
                                 .width();
            for (int n = 0; n < combo->count(); ++n) {
                check(combo, combo->itemText(n), metrics.horizontalAdvance(combo->itemText(n)),
                      room);
            }
        } else if (auto* table = qobject_cast<QTableWidget*>(control)) {
            const QFontMetrics headerMetrics = table->horizontalHeader()->fontMetrics();
            for (int n = 0; n < table->columnCount(); ++n) {
                const QString text = table->horizontalHeaderItem(n)->text();
                check(table, text, headerMetrics.horizontalAdvance(text) + 2 * 4,
                      table->columnWidth(n));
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
    void TearDown() override {
        SetUserLanguages({});
        ShellTest::TearDown();
    }
    void UseTranslation(const std::string& language) {
        std::filesystem::copy_file(TranslationFile(language), Folder() / "Local.ini",
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(ShippedTranslationsTest, EachHoldsExactlyTheKeysThatSaveCaptionsWrites) {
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
        for (const auto& [section, key] : translated) {
            EXPECT_TRUE(written.contains({section, key}))
                << language << " has " << section << "/" << key << ", which nothing reads";
        }
    }
}

// A fresh portable folder with every shipped translation: the user's language decides, the
// folder's own Local.ini overrides it; the window keeps the caption the desktop knows it by.
TEST_F(ShippedTranslationsTest, TheLanguageChoosesTheInfoWindowsAndTheMenusTexts) {
    std::filesystem::copy(kShippedTranslations, Folder() / "translations",
                          std::filesystem::copy_options::recursive);
    struct Case {
        std::vector<std::string> languages;
        bool ownLocalIni; // the German file copied in as Local.ini
        const char* expected;
    };
    const Case cases[] = {
        {{"en_US", "en"}, false, "en"}, {{"de_DE", "de"}, false, "de"},
        {{"ru_RU", "ru"}, false, "ru"}, {{"fr_FR", "fr"}, false, "en"},
        {{"ru_RU", "ru"}, true, "de"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languages.front() + (c.ownLocalIni ? " with Local.ini" : ""));
        std::filesystem::remove(Folder() / "Local.ini");
        if (c.ownLocalIni) {
            UseTranslation("de");
        }
        SetUserLanguages(c.languages);
        textTables_.Restore();
        CreateForm();
        for (const char* caption : {"TempLabel", "CloudsLabel", "MoistLabel", "PressureLabel",
                                    "WindLabel", "UpdateLabel"}) {
            EXPECT_EQ(LabelText(caption), TranslatedText(c.expected, "MainForm", caption));
        }
        for (const QAction* item : form_->TrayMenu->actions()) {
            if (!item->isSeparator()) {
                EXPECT_EQ(item->text(), TranslatedText(c.expected, "MainForm",
                                                       item->objectName().toLatin1().constData()));
            }
        }
        EXPECT_EQ(form_->windowTitle(), QStringLiteral("Breezel"));
        form_.reset();
    }
}

TEST_F(ShippedTranslationsTest, EveryCaptionFitsItsControl) {
    for (const std::string language : kTranslations) {
        SCOPED_TRACE(language);
        UseTranslation(language);

        TCustForm settings(nullptr);
        LocalizeForm(&settings);
        const auto* pages = settings.findChild<QListWidget*>(QStringLiteral("CustListBox"));
        EXPECT_EQ(pages->item(0)->text(), TranslatedText(language, "CustForm", "CustListBox0"));
        EXPECT_EQ(TooWide(&settings), std::vector<std::string>());

        // The editor's layout sizes the controls of the page it shows.
        TEditProfileForm editor(nullptr);
        LocalizeForm(&editor);
        editor.show();
        auto* editorPages = editor.findChild<QListWidget*>(QStringLiteral("CustListBox"));
        for (int page = 0; page < editorPages->count(); ++page) {
            editorPages->setCurrentRow(page);
            QApplication::processEvents();
            EXPECT_EQ(TooWide(&editor, true), std::vector<std::string>()) << "page " << page;
        }
        editor.close();

        TAboutForm about(nullptr, QString());
        LocalizeForm(&about);
        about.show();
        EXPECT_EQ(OverlappingLabels(about), std::vector<std::string>());
        about.close();

        // In the designed face the info window's captions leave the values in their designed
        // column (a wider menu face widens the window).
        const MenuFontScope designFace(QStringLiteral("Arial"));
        textTables_.Restore();
        CreateForm();
        LocalizeCaptions(form_.get());
        form_->show();
        EXPECT_EQ(form_->findChild<QLabel*>(QStringLiteral("TempValLabel"))->x(), 86);
        EXPECT_EQ(form_->width(), 192);
        form_.reset();
    }
}
