// Every control of the dialogs holds its text's full height, descenders included ("mmHg",
// "Tags:"). The test command runs this also at QT_SCALE_FACTOR=2, where fonts and controls
// round to other sizes.
#include "TempAppFolder.h"

#include "skin/AboutUnit.h"
#include "ui/CustUnit.h"
#include "ui/EditProfileUnit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// The text a control shows on one line, and the height it has for it.
struct ShownText {
    QString text;
    qreal room = 0;
};

std::optional<ShownText> OneLineText(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->wordWrap() || label->text().isEmpty() || label->text().contains(u'\n')) {
            return std::nullopt;
        }
        return ShownText{label->text(), qreal(label->contentsRect().height())};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        if (button->text().isEmpty()) {
            return std::nullopt;
        }
        return ShownText{button->text(), qreal(button->height())};
    }
    return std::nullopt;
}

using ControlTextHeight = TempAppFolder;

TEST_F(ControlTextHeight, NoControlsTextIsTallerThanTheControl) {
    TCustForm settings(nullptr);
    TEditProfileForm editor(nullptr);
    TAboutForm about(nullptr, QString());
    for (QWidget* form : std::initializer_list<QWidget*>{&settings, &editor, &about}) {
        // Shown, so that the layouts have sized the controls they hold.
        form->show();
        QApplication::processEvents();
        if (const QByteArray scale = qgetenv("QT_SCALE_FACTOR"); !scale.isEmpty()) {
            ASSERT_EQ(form->devicePixelRatioF(), scale.toDouble()) << "not run at that scale";
        }
        for (const QWidget* control : form->findChildren<QWidget*>()) {
            const std::optional<ShownText> shown = OneLineText(control);
            if (!shown) {
                continue;
            }
            const qreal height = QFontMetricsF(control->font(), control).height();
            EXPECT_LE(height, shown->room)
                << form->metaObject()->className() << ' ' << control->objectName().toStdString()
                << " \"" << shown->text.toStdString() << "\" at scale "
                << control->devicePixelRatioF();
        }
    }
}

} // namespace
