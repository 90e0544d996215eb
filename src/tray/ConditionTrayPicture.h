// The tray picture for what the user chose the icon to show (TrayShows): the temperature's text
// picture, the current condition's picture, or both, the condition small behind the number.
#pragma once

#include "tray/TrayShows.h"

#include <QIcon>

// `text` is the temperature as TextPicture draws it. Without a condition picture (the profile
// names none) the text picture is shown whatever the choice, so the icon always says something.
QIcon ConditionTrayPicture(TrayShows shows, const QIcon& condition, const QIcon& text);
