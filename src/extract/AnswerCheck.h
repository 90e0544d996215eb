// Whether a downloaded answer is the weather service's answer at all.
#pragma once

#include "extract/WeatherAnswer.h"
#include "storage/ProfileFile.h"

// False when the profile names the elements of its quantities and the answer holds none of
// them (a maintenance page served with status 200, for instance), in XML and JSON answers
// alike; true when it holds one, or when the profile names no element.
bool AnswerHoldsAnyQuantity(const WeatherAnswer& answer,
                            const ProfileValueReader& profile = ReadProfileValue);
