// The info window's status line: a fetch status told in a sentence, with what to do about it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What happened (status 2 with the answer's HTTP status, when one came, in place of its own
// sentence) followed by the advice the status calls for: a passing trouble names the time of
// the next try when one is scheduled (`retryAt`, empty when none is), a fault of the profile
// or the proxy says where to look. While a service has asked to be left alone (`waitUntil`, the
// time until then; empty when it has not), that time is the advice. Empty for status 0 and below
// and for unknown statuses.
std::string StatusSentence(int32_t status, long httpStatus, std::string_view retryAt,
                           std::string_view waitUntil = {});
