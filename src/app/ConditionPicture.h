// A condition's picture in the info window.
#pragma once

#include <QIcon>
#include <QLabel>
#include <string>

// The edge of a condition picture in the info window, in device-independent pixels: one row.
inline constexpr int kConditionPictureSize = 16;

// A label that paints a condition's icon when it is painted, at the screen's pixel ratio and
// faded while disabled: a window that is never shown never loads the icons.
class ConditionPictureLabel : public QLabel {
public:
    explicit ConditionPictureLabel(QWidget* parent);

    // The picture of the freedesktop.org icon `name` (ConditionIcon), with the condition's
    // `words` as its accessible name; hidden when the name gives no picture.
    void ShowCondition(const std::string& name, const std::string& words);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon icon_;
};
