// The status line's sentences: what happened, and the advice each kind of failure calls for.
#include "app/StatusSentence.h"

#include "NamedCase.h"

#include <gtest/gtest.h>

namespace {

// Checks the wording of the status line against a table. Each row holds a status number, an HTTP
// status and a retry time, and one test body compares the sentence built from them with the
// expected text as a whole, so a changed word or full stop fails the row.
struct SentenceCase {
    const char* name;
    int32_t status;
    // Matters in the rows of status 2: 500 and 429 promise a retry, 401 and 0 send the user to the
    // profile even though a retry time is given.
    long httpStatus;
    // Empty when no retry is scheduled; status 1 then ends after "No connection."
    const char* retryAt;
    const char* sentence;
};
using support::PrintTo;

class StatusSentenceText : public testing::TestWithParam<SentenceCase> {};

TEST_P(StatusSentenceText, TellsWhatHappenedAndWhatToDo) {
    const SentenceCase& c = GetParam();
    EXPECT_EQ(StatusSentence(c.status, c.httpStatus, c.retryAt), c.sentence);
}

// The name in each row becomes the suffix of its test, so it must be unique and made of letters,
// digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusSentenceText,
    testing::Values(
        SentenceCase{"NoConnection", 1, 0, "22:47", "No connection. Retrying at 22:47."},
        SentenceCase{"NoRetryScheduled", 1, 0, "", "No connection."},
        SentenceCase{"ServerError", 2, 500, "22:47",
                     "The service answered with an error (HTTP 500). Retrying at 22:47."},
        SentenceCase{"TooManyRequests", 2, 429, "07:05",
                     "The service answered with an error (HTTP 429). Retrying at 07:05."},
        SentenceCase{"Unauthorised", 2, 401, "22:47",
                     "The service answered with an error (HTTP 401). Check the profile."},
        SentenceCase{"RefusedWithoutAnswer", 2, 0, "22:47",
                     "The service refused the request. Check the profile."},
        SentenceCase{"NotWeather", 3, 200, "22:47",
                     "The service sent something that is not weather data. Check the profile."},
        SentenceCase{"EmptyAnswer", 4, 200, "22:47",
                     "The service sent an empty answer. Retrying at 22:47."},
        SentenceCase{"ProxyPort", 9, 0, "22:47",
                     "The proxy port is missing. Check the proxy settings."},
        SentenceCase{"NoTown", 11, 0, "", "No town is chosen. Choose a town in the settings."},
        SentenceCase{"BadTownId", 14, 0, "22:47",
                     "The town's id cannot be put into the query. Choose a town in the settings."},
        SentenceCase{"Updating", 12, 0, "22:47", "Updating\u2026"},
        SentenceCase{"Success", 0, 200, "22:47", ""},
        SentenceCase{"UnknownStatus", 15, 0, "22:47", ""}),
    [](const testing::TestParamInfo<SentenceCase>& info) { return std::string(info.param.name); });

} // namespace
