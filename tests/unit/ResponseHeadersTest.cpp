// What an answer's headers say about keeping it and waiting, and how long a kept answer is
// fresh: header reading, HTTP dates, the freshness rule and its limits.
#include <gtest/gtest.h>

#include "NamedCase.h"
#include "net/AnswerFreshness.h"
#include "net/ResponseHeaders.h"

#include <string>
#include <vector>

namespace {

using support::PrintTo;

// Sun, 06 Nov 1994 08:49:37 GMT, the example date of the HTTP standard.
constexpr int64_t kExampleDate = 784111777;
constexpr int64_t kNow = 1'800'000'000;

TEST(HttpDate, ReadsTheThreeFormsAndRefusesOtherText) {
    EXPECT_EQ(ReadHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), kExampleDate);
    EXPECT_EQ(ReadHttpDate("Sunday, 06-Nov-94 08:49:37 GMT"), kExampleDate);
    EXPECT_EQ(ReadHttpDate("Sun Nov  6 08:49:37 1994"), kExampleDate);
    EXPECT_EQ(ReadHttpDate(""), std::nullopt);
    EXPECT_EQ(ReadHttpDate("soon"), std::nullopt);
}

TEST(ResponseHeaders, ReadsValidatorsAndDatesInAnyLetterCase) {
    const ResponseHeaders headers =
        ReadResponseHeaders({"HTTP/1.1 200 OK\r\n", "etag: W/\"v1\"\r\n",
                             "LAST-MODIFIED: Sun, 06 Nov 1994 08:49:37 GMT",
                             "Date: Sun, 06 Nov 1994 08:49:37 GMT", "Age: 30", "\r\n"},
                            kNow);
    EXPECT_EQ(headers.etag, "W/\"v1\"");
    EXPECT_EQ(headers.lastModified, "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(headers.date, kExampleDate);
    EXPECT_EQ(headers.age, 30);
    EXPECT_FALSE(headers.maxAge);
    EXPECT_FALSE(headers.retryAfter);
}

// A validator goes back in a request header: one that could break it is never kept.
TEST(ResponseHeaders, DropsValidatorsThatCannotGoBackInARequest) {
    const std::string longTag(1025, 'a');
    const ResponseHeaders headers =
        ReadResponseHeaders({"ETag: \"a\x01b\"", "Last-Modified: " + longTag}, kNow);
    EXPECT_EQ(headers.etag, "");
    EXPECT_EQ(headers.lastModified, "");
    EXPECT_FALSE(UsableValidator("\"a\"\r\nX-Injected: 1"));
    EXPECT_TRUE(UsableValidator("\"33a64df5\""));
}

struct CacheControlCase {
    const char* name;
    std::vector<std::string> lines;
    std::optional<int64_t> maxAge;
    bool noStore;
    bool noCache;
};

class CacheControlTest : public testing::TestWithParam<CacheControlCase> {};

TEST_P(CacheControlTest, ReadsTheDirectives) {
    const CacheControlCase& c = GetParam();
    const ResponseHeaders headers = ReadResponseHeaders(c.lines, kNow);
    EXPECT_EQ(headers.maxAge, c.maxAge);
    EXPECT_EQ(headers.noStore, c.noStore);
    EXPECT_EQ(headers.noCache, c.noCache);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CacheControlTest,
    testing::Values(
        CacheControlCase{"MaxAge", {"Cache-Control: public, max-age=3600"}, 3600, false, false},
        CacheControlCase{"QuotedAndSpaced", {"cache-control: MAX-AGE = \"60\" "}, 60, false, false},
        CacheControlCase{
            "UnreadableMaxAgeIsStale", {"Cache-Control: max-age=soon"}, 0, false, false},
        CacheControlCase{"HugeMaxAgeIsCapped",
                         {"Cache-Control: max-age=99999999999999999999"},
                         int64_t(1) << 40,
                         false,
                         false},
        CacheControlCase{"TwoHeadersAddUp",
                         {"Cache-Control: no-cache", "Cache-Control: max-age=5, no-store"},
                         5,
                         true,
                         true},
        CacheControlCase{"None", {"Content-Type: text/xml"}, std::nullopt, false, false}),
    [](const auto& info) { return info.param.name; });

struct RetryAfterCase {
    const char* name;
    std::vector<std::string> lines;
    std::optional<int64_t> wait;
};

class RetryAfterTest : public testing::TestWithParam<RetryAfterCase> {};

TEST_P(RetryAfterTest, GivesTheWaitFromNow) {
    const RetryAfterCase& c = GetParam();
    EXPECT_EQ(ReadResponseHeaders(c.lines, kExampleDate + 1000).retryAfter, c.wait);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RetryAfterTest,
    testing::Values(RetryAfterCase{"Seconds", {"Retry-After: 120"}, 120},
                    // Against the answer's own Date: the server's clock being off does not matter.
                    RetryAfterCase{"DateAgainstTheAnswersDate",
                                   {"Date: Sun, 06 Nov 1994 08:49:37 GMT",
                                    "Retry-After: Sun, 06 Nov 1994 08:59:37 GMT"},
                                   600},
                    RetryAfterCase{"DateAgainstNowWithoutDate",
                                   {"Retry-After: Sun, 06 Nov 1994 09:49:37 GMT"},
                                   3600 - 1000},
                    RetryAfterCase{
                        "DateInThePast", {"Retry-After: Sun, 06 Nov 1994 08:00:00 GMT"}, 0},
                    RetryAfterCase{"Unreadable", {"Retry-After: later"}, std::nullopt},
                    RetryAfterCase{"Negative", {"Retry-After: -5"}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

struct FreshnessCase {
    const char* name;
    std::vector<std::string> lines;
    int64_t lifetime; // from receipt; 0: not fresh at all
};

class FreshnessTest : public testing::TestWithParam<FreshnessCase> {};

TEST_P(FreshnessTest, GivesTheTimeUntilWhichTheAnswerIsFresh) {
    const FreshnessCase& c = GetParam();
    const int64_t until = FreshUntil(ReadResponseHeaders(c.lines, kNow), kNow);
    EXPECT_EQ(until, c.lifetime > 0 ? kNow + c.lifetime : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreshnessTest,
    testing::Values(
        FreshnessCase{"MaxAge", {"Cache-Control: max-age=3600"}, 3600},
        FreshnessCase{"MaxAgeLessAge", {"Cache-Control: max-age=3600", "Age: 600"}, 3000},
        FreshnessCase{"MaxAgeBeforeExpires",
                      {"Cache-Control: max-age=60", "Date: Sun, 06 Nov 1994 08:49:37 GMT",
                       "Expires: Sun, 06 Nov 1994 09:49:37 GMT"},
                      60},
        // The server's clock is 30 years behind: only the span between its dates counts.
        FreshnessCase{
            "ExpiresAgainstTheAnswersDate",
            {"Date: Sun, 06 Nov 1994 08:49:37 GMT", "Expires: Sun, 06 Nov 1994 09:19:37 GMT"},
            1800},
        FreshnessCase{"ExpiresPast", {"Expires: Sun, 06 Nov 1994 09:19:37 GMT"}, 0},
        FreshnessCase{"ExpiresUnreadable", {"Expires: 0"}, 0},
        FreshnessCase{"AtMostSixHours", {"Cache-Control: max-age=31536000"}, 6 * 3600},
        FreshnessCase{"NoCache", {"Cache-Control: no-cache, max-age=3600"}, 0},
        FreshnessCase{"NoLifetime", {"ETag: \"x\""}, 0}),
    [](const auto& info) { return info.param.name; });

TEST(Freshness, NeverTrustedWhenTheClockWentBackOrTheFileWasChanged) {
    StoredAnswer answer;
    answer.receivedAt = kNow;
    answer.freshUntil = kNow + 3600;
    EXPECT_TRUE(IsFresh(answer, kNow));
    EXPECT_TRUE(IsFresh(answer, kNow + 3599));
    EXPECT_FALSE(IsFresh(answer, kNow + 3600));
    EXPECT_FALSE(IsFresh(answer, kNow - 1)) << "the clock went back past the receipt";
    answer.freshUntil = kNow + kLongestFreshness + 1; // more than any answer gets
    EXPECT_FALSE(IsFresh(answer, kNow + 10));
    answer.freshUntil = 0;
    EXPECT_FALSE(IsFresh(answer, kNow));
}

} // namespace
