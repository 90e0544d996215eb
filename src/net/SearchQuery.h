// Town search: the typed name put into a towns query's "@query@" placeholder.
#pragma once

#include <string>
#include <string_view>

// The text as a URL query value: UTF-8 bytes other than letters, digits and "-._~" become
// "%XX" (capital hexadecimal), so "São Paulo" gives "S%C3%A3o%20Paulo".
std::string PercentEncode(std::string_view text);

// Whether the query holds the placeholder "@query@" (any letter case).
bool HasSearchPlaceholder(std::string_view query);

// The query with every "@query@" (any letter case) replaced by the percent-encoded text.
std::string SearchQuery(std::string_view query, std::string_view text);
