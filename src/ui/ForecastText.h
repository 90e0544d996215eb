// Forecast days as the info window, its tooltip and the profile editor's Try write them.
#pragma once

#include "extract/ShownForecast.h"

#include <QString>

// The weekday of a date in the system's language, short form ("Tue").
QString ForecastWeekday(const CivilDate& date);
// One day as a line of text: "Tue  −2° / −6°  Light snow  3.1 mm  70 %".
QString ForecastRowText(const ShownForecastDay& day);
