// TImage: a picture control of the skinned windows. It is a QLabel showing a pixmap (or
// nothing, as a click area); its own class keeps it apart from the text labels, which the
// skinned window paints itself.
#pragma once

#include <QLabel>

class TImage : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};
