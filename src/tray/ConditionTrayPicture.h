// The tray picture for what the user chose the icon to show (TrayShows): the temperature's text
// picture, the current condition's picture, or both, the condition small behind the number.
#pragma once

#include "tray/TrayShows.h"

#include <QIcon>
#include <QString>

// `text` is the temperature as TextPicture draws it. Without a condition picture (the profile
// names none) the text picture is shown whatever the choice, so the icon always says something.
QIcon ConditionTrayPicture(TrayShows shows, const QIcon& condition, const QIcon& text);

// The name that picture gives assistive tools: the condition's words where it shows the
// condition, after the text where it shows both; otherwise the text.
QString ConditionTrayName(TrayShows shows, const QIcon& condition, const QString& text,
                          const QString& words);
