#include "ui/FormCaptions.h"

#include "storage/Global.h"
#include "storage/TextTables.h"
#include "storage/Utf8Text.h"
#include "storage/WeatherWords.h"
#include "ui/RadioGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVariant>
#include <QWidget>

#include <cstddef>
#include <string>

namespace {

constexpr std::size_t kCaptionLimit = 50;
// A hint is a sentence or two: what a field is for.
constexpr std::size_t kHintLimit = 250;

// The components whose texts live in Local.ini, by exact class: a derived class is not one
// of them (the radio group is taken by its own class).
enum class CaptionKind { None, Caption, Label, Items };

CaptionKind KindOf(const QObject* component) {
    const QMetaObject* type = component->metaObject();
    if (type == &QAction::staticMetaObject) {
        // A menu separator has no caption.
        return static_cast<const QAction*>(component)->isSeparator() ? CaptionKind::None
                                                                     : CaptionKind::Caption;
    }
    if (type == &QPushButton::staticMetaObject || type == &QCheckBox::staticMetaObject ||
        type == &QGroupBox::staticMetaObject || type == &TRadioGroup::staticMetaObject) {
        return CaptionKind::Caption;
    }
    if (type == &QLabel::staticMetaObject) {
        return CaptionKind::Label;
    }
    if (type == &QListWidget::staticMetaObject || type == &QTableWidget::staticMetaObject) {
        return CaptionKind::Items;
    }
    if (type == &QComboBox::staticMetaObject) {
        // An editable combo box holds values to choose or type, not captions.
        return static_cast<const QComboBox*>(component)->isEditable() ? CaptionKind::None
                                                                      : CaptionKind::Items;
    }
    return CaptionKind::None;
}

// Qt's own helper objects carry names starting with "qt_" or "_q_"; unnamed ones have no key.
bool IsDesignComponent(const QObject* component) {
    const QString name = component->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) &&
           !name.startsWith(QLatin1String("_q_"));
}

// Runs `visit(component, kind)` for each captioned component of the form, in creation order.
template <class Visit> void VisitCaptioned(QWidget* form, Visit visit) {
    for (QObject* component : form->findChildren<QObject*>()) {
        const CaptionKind kind = KindOf(component);
        if (kind != CaptionKind::None && IsDesignComponent(component)) {
            visit(component, kind);
        }
    }
}

QString Caption(const QObject* component) {
    if (const auto* item = qobject_cast<const QAction*>(component)) {
        return item->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(component)) {
        return label->text();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(component)) {
        return box->title();
    }
    return static_cast<const QAbstractButton*>(component)->text();
}

void SetCaption(QObject* component, const QString& caption) {
    if (auto* item = qobject_cast<QAction*>(component)) {
        item->setText(caption);
    } else if (auto* label = qobject_cast<QLabel*>(component)) {
        label->setText(caption);
    } else if (auto* box = qobject_cast<QGroupBox*>(component)) {
        box->setTitle(caption);
    } else {
        static_cast<QAbstractButton*>(component)->setText(caption);
    }
}

// The texts of a component of items: a list box's items, a combo box's choices, a table's
// column headers (a column without a header has an empty one).
QStringList Items(const QObject* component) {
    QStringList items;
    if (const auto* list = qobject_cast<const QListWidget*>(component)) {
        for (int n = 0; n < list->count(); ++n) {
            items << list->item(n)->text();
        }
    } else if (const auto* combo = qobject_cast<const QComboBox*>(component)) {
        for (int n = 0; n < combo->count(); ++n) {
            items << combo->itemText(n);
        }
    } else {
        const auto* table = static_cast<const QTableWidget*>(component);
        for (int n = 0; n < table->columnCount(); ++n) {
            const QTableWidgetItem* header = table->horizontalHeaderItem(n);
            items << (header ? header->text() : QString());
        }
    }
    return items;
}

void SetItem(QObject* component, int index, const QString& text) {
    if (auto* list = qobject_cast<QListWidget*>(component)) {
        list->item(index)->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(component)) {
        combo->setItemText(index, text);
    } else if (QTableWidgetItem* header =
                   static_cast<QTableWidget*>(component)->horizontalHeaderItem(index)) {
        header->setText(text);
    }
}

std::string ItemKey(const QObject* component, qsizetype index) {
    return component->objectName().toStdString() + std::to_string(index);
}

std::string HintKey(const QWidget* component) {
    return component->objectName().toStdString() + "Hint";
}

// Runs `visit(widget)` for each named widget of the form that has a hint (its tool tip).
template <class Visit> void VisitHinted(QWidget* form, Visit visit) {
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (!widget->toolTip().isEmpty() && IsDesignComponent(widget)) {
            visit(widget);
        }
    }
}

// A tip that looks like markup would be read as rich text; a hint from Local.ini is plain.
QString PlainTip(const std::string& text) {
    const QString tip = QString::fromStdString(text);
    return Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal) : tip;
}

void LocalizeItems(QObject* component, const std::string& section) {
    const QStringList items = Items(component);
    for (qsizetype n = 0; n < items.size(); ++n) {
        // Items are taken as stored: neither trimmed nor cut.
        const std::string value = ReadSetting(section, ItemKey(component, n), LocalTextsFile);
        if (CountChars(value) >= 2) {
            SetItem(component, static_cast<int>(n), QString::fromStdString(value));
        }
    }
}

void WriteTable(std::string_view section, std::string_view key, std::size_t first,
                const auto& table) {
    for (std::size_t n = first; n < table.size(); ++n) {
        WriteSetting(section, std::string(key) + std::to_string(n), table[n], LocalTextsFile);
    }
}

} // namespace

std::string LocalCaption(std::string_view current, std::string_view section, std::string_view key) {
    return StoredLocalText(section, key, kCaptionLimit).value_or(std::string(current));
}

std::string DialogCaption(std::string_view name, std::string_view version) {
    std::string caption(name);
    if (!caption.empty() && caption.back() != ' ') {
        caption += ' ';
    }
    return caption.append(version);
}

void LocalizeForm(QWidget* form) {
    form->setWindowTitle(QString::fromStdString(DialogCaption(AppName, AppVersion)));
    LocalizeCaptions(form);
}

void LocalizeCaptions(QWidget* form) {
    // Captions come from Local.ini and other labels show profile and server texts: no label
    // of a form reads its text as rich text.
    for (QLabel* label : form->findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
    }
    const std::string section = form->objectName().toStdString();
    VisitCaptioned(form, [&section](QObject* component, CaptionKind kind) {
        if (kind == CaptionKind::Items) {
            LocalizeItems(component, section);
            return;
        }
        if (kind == CaptionKind::Label && component->property("Tag").toInt() == kUntranslatedTag) {
            return;
        }
        const std::string caption = LocalCaption(Caption(component).toStdString(), section,
                                                 component->objectName().toStdString());
        SetCaption(component, QString::fromStdString(caption));
    });
    VisitHinted(form, [&section](QWidget* widget) {
        if (auto hint = StoredLocalText(section, HintKey(widget), kHintLimit)) {
            widget->setToolTip(PlainTip(*hint));
        }
    });
}

void SaveFormCaptions(QWidget* form) {
    const std::string section = form->objectName().toStdString();
    VisitCaptioned(form, [&section](QObject* component, CaptionKind kind) {
        if (kind == CaptionKind::Items) {
            const QStringList items = Items(component);
            for (qsizetype n = 0; n < items.size(); ++n) {
                WriteSetting(section, ItemKey(component, n), items[n].toStdString(),
                             LocalTextsFile);
            }
            return;
        }
        WriteSetting(section, component->objectName().toStdString(),
                     Caption(component).toStdString(), LocalTextsFile);
    });
    VisitHinted(form, [&section](QWidget* widget) {
        WriteSetting(section, HintKey(widget), widget->toolTip().toStdString(), LocalTextsFile);
    });
}

void SaveDefaultTexts() {
    WriteSetting("APPLICATION", "NAME", AppName, LocalTextsFile);
    WriteTable("ErrorMess", "Err", 1, ErrorMessages);
    WriteTable("TempMeasure", "Temp", 0, TempMeasures);
    WriteTable("PressureMeasure", "Pressure", 0, PressureMeasures);
    WriteTable("WindSpeedMeasure", "WindSpeed", 0, WindSpeedMeasures);
    WriteTable("PrecipMeasure", "Precip", 0, PrecipitationMeasures);
    for (const LocalSentence& sentence : LocalSentences()) {
        WriteSetting("Texts", sentence.key, *sentence.text, LocalTextsFile);
    }
    WriteTable("StatusLine", "Status", 1, StatusLine.happened);
    for (const auto& [entry, key] : StatusLineAdviceKeys()) {
        WriteSetting("StatusLine", key, *entry, LocalTextsFile);
    }
    for (std::size_t n = 1; n < ProxyProblemTexts.size(); ++n) {
        WriteSetting("ProxyProblem", ProxyProblemKeys[n], ProxyProblemTexts[n], LocalTextsFile);
    }
    for (const std::string_view words : ShippedWeatherWords) {
        WriteSetting("WeatherWords", words, words, LocalTextsFile);
    }
}
