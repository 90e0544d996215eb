// A condition's picture in a label of the info window.
#pragma once

#include <string>

class QLabel;

// The edge of a condition picture in the info window, in device-independent pixels: one row.
inline constexpr int kConditionPictureSize = 16;

// Shows the picture of the freedesktop.org icon `name` (ConditionIcon) at the label's device
// pixel ratio, with the condition's `words` as its accessible name; hides the label when the
// name gives no picture.
void ShowConditionPicture(QLabel* label, const std::string& name, const std::string& words);
