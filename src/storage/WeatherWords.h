// Condition words in the user's language: the texts file's "WeatherWords" section turns the
// words a profile gives (the shipped profiles' English ones, or any other) into the user's.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The shipped profiles' condition words, which the save-captions command writes out for
// translators.
extern const std::array<std::string_view, 94> ShippedWeatherWords;

// The texts file's entry for the words (its key matched without regard to letter case), or the
// words as they are when it has none.
std::string LocalWeatherWords(std::string_view words);
