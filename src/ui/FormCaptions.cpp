#include "ui/FormCaptions.h"

#include "storage/Global.h"
#include "storage/TextTables.h"
#include "storage/Utf8Text.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

#include <cstddef>
#include <string>

namespace {

constexpr std::size_t kCaptionLimit = 50;

// The components whose texts live in Local.ini, by exact class: a derived class is not one
// of them.
enum class CaptionKind { None, Caption, Label, ListBox };

CaptionKind KindOf(const QObject* component) {
    const QMetaObject* type = component->metaObject();
    if (type == &QAction::staticMetaObject) {
        // A menu separator has no caption.
        return static_cast<const QAction*>(component)->isSeparator() ? CaptionKind::None
                                                                     : CaptionKind::Caption;
    }
    if (type == &QPushButton::staticMetaObject || type == &QCheckBox::staticMetaObject) {
        return CaptionKind::Caption;
    }
    if (type == &QLabel::staticMetaObject) {
        return CaptionKind::Label;
    }
    if (type == &QListWidget::staticMetaObject) {
        return CaptionKind::ListBox;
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
    return static_cast<const QAbstractButton*>(component)->text();
}

void SetCaption(QObject* component, const QString& caption) {
    if (auto* item = qobject_cast<QAction*>(component)) {
        item->setText(caption);
    } else if (auto* label = qobject_cast<QLabel*>(component)) {
        label->setText(caption);
    } else {
        static_cast<QAbstractButton*>(component)->setText(caption);
    }
}

std::string ItemKey(const QObject* listBox, int index) {
    return listBox->objectName().toStdString() + std::to_string(index);
}

void LocalizeListBox(QListWidget* listBox, const std::string& section) {
    for (int n = 0; n < listBox->count(); ++n) {
        // Items are taken as stored: neither trimmed nor cut.
        const std::string value = ReadSetting(section, ItemKey(listBox, n), LocalTextsFile);
        if (CountChars(value) >= 2) {
            listBox->item(n)->setText(QString::fromStdString(value));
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

void LocalizeForm(QWidget* form) {
    form->setWindowTitle(QString::fromStdString(AppName + AppVersion));
    // Captions come from Local.ini and other labels show profile and server texts: no label
    // of a form reads its text as rich text.
    for (QLabel* label : form->findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
    }
    const std::string section = form->objectName().toStdString();
    VisitCaptioned(form, [&section](QObject* component, CaptionKind kind) {
        if (kind == CaptionKind::ListBox) {
            LocalizeListBox(static_cast<QListWidget*>(component), section);
            return;
        }
        if (kind == CaptionKind::Label && component->property("Tag").toInt() == kUntranslatedTag) {
            return;
        }
        const std::string caption = LocalCaption(Caption(component).toStdString(), section,
                                                 component->objectName().toStdString());
        SetCaption(component, QString::fromStdString(caption));
    });
}

void SaveFormCaptions(QWidget* form) {
    const std::string section = form->objectName().toStdString();
    VisitCaptioned(form, [&section](QObject* component, CaptionKind kind) {
        if (kind == CaptionKind::ListBox) {
            const auto* listBox = static_cast<QListWidget*>(component);
            for (int n = 0; n < listBox->count(); ++n) {
                WriteSetting(section, ItemKey(listBox, n), listBox->item(n)->text().toStdString(),
                             LocalTextsFile);
            }
            return;
        }
        WriteSetting(section, component->objectName().toStdString(),
                     Caption(component).toStdString(), LocalTextsFile);
    });
}

void SaveDefaultTexts() {
    WriteSetting("APPLICATION", "NAME", AppName, LocalTextsFile);
    WriteTable("ErrorMess", "Err", 1, ErrorMessages);
    WriteTable("TempMeasure", "Temp", 0, TempMeasures);
    WriteTable("PressureMeasure", "Pressure", 0, PressureMeasures);
    WriteTable("WindSpeedMeasure", "WindSpeed", 0, WindSpeedMeasures);
}
