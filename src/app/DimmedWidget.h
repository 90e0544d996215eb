// Fading a widget: the values of a reading kept after a failed fetch stay readable but step
// back behind the status line.
#pragma once

class QWidget;

// Fades the widget, or gives it its full colour back; whatever colours its palette holds.
void SetDimmed(QWidget* widget, bool dimmed);
