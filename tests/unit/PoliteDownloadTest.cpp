// Downloads that are kind to the service, against the loopback server: validators and 304,
// fresh answers answered without a request, services that ask to wait, deprecated answers,
// compressed answers and their cap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DownloadTestSupport.h"
#include "FixtureProcess.h"
#include "RequestLog.h"
#include "TempAppFolder.h"
#include "net/Download.h"
#include "net/PoliteDownload.h"
#include "net/ServiceWait.h"
#include "storage/Global.h"

#include <ctime>
#include <string>

namespace {

using testing::HasSubstr;
using testing::Not;

class PoliteDownloadTest : public TempAppFolder {
protected:
    void SetUp() override {
        TempAppFolder::SetUp();
        ClearProxyEnvironment();
        server_.emplace(FixtureProcess::HttpServer());
    }

    std::string Url(const std::string& path) const { return server_->BaseUrl() + path; }

    std::string Requests() const { return RequestLog(server_->BaseUrl()); }
    int RequestCount() const { return ::RequestCount(server_->BaseUrl()); }

    // Downloads and keeps the answer, as the fetch threads do after their check.
    static PoliteAnswer Fetch(const std::string& url, FetchReason reason) {
        PoliteAnswer answer = DownloadPolitely(url, reason);
        EXPECT_FALSE(KeepAnswer(answer));
        return answer;
    }

    std::optional<FixtureProcess> server_;
};

TEST_F(PoliteDownloadTest, AKeptAnswerIsAskedForWithItsETagAndA304KeepsIt) {
    const std::string url = Url("/served?etag=%22v1%22");
    const PoliteAnswer first = Fetch(url, FetchReason::Routine);
    ASSERT_EQ(first.status, 0);
    EXPECT_FALSE(first.fromStore);
    EXPECT_THAT(first.answer.body, HasSubstr("Testville"));
    EXPECT_EQ(first.answer.etag, "\"v1\"");

    const PoliteAnswer second = Fetch(url, FetchReason::Routine);
    ASSERT_EQ(second.status, 0);
    EXPECT_FALSE(second.fromStore) << "a kept answer without a lifetime is asked for again";
    EXPECT_EQ(second.answer.body, first.answer.body);
    EXPECT_GE(second.answer.receivedAt, first.answer.receivedAt);

    const std::string log = Requests();
    const auto secondRequest = log.find("GET", log.find("GET") + 1);
    ASSERT_NE(secondRequest, std::string::npos);
    // The first asks caches for a fresh copy; the second sends its validator instead.
    EXPECT_THAT(log.substr(0, secondRequest),
                HasSubstr("Cache-Control: no-cache\nPragma: no-cache"));
    EXPECT_THAT(log.substr(secondRequest), HasSubstr("If-None-Match: \"v1\"\n"));
    EXPECT_THAT(log.substr(secondRequest), Not(HasSubstr("no-cache")));
}

TEST_F(PoliteDownloadTest, LastModifiedIsSentBackAsIfModifiedSince) {
    const std::string url = Url("/served?last-modified=Sun,%2006%20Nov%201994%2008:49:37%20GMT");
    ASSERT_EQ(Fetch(url, FetchReason::Routine).status, 0);
    const PoliteAnswer second = Fetch(url, FetchReason::Asked);
    ASSERT_EQ(second.status, 0);
    EXPECT_THAT(second.answer.body, HasSubstr("Testville"));
    EXPECT_THAT(Requests(), HasSubstr("If-Modified-Since: Sun, 06 Nov 1994 08:49:37 GMT\n"));
}

// A fresh answer serves routine fetches without a request; the user's own request always
// goes to the service, with the validator.
TEST_F(PoliteDownloadTest, AFreshAnswerMakesNoRequestUnlessTheUserAsks) {
    const std::string url = Url("/served?etag=%22v2%22&header=Cache-Control:%20max-age=3600");
    const PoliteAnswer first = Fetch(url, FetchReason::Routine);
    ASSERT_EQ(first.status, 0);
    EXPECT_GT(first.answer.freshUntil, std::time(nullptr) + 3500);

    const PoliteAnswer routine = Fetch(url, FetchReason::Routine);
    EXPECT_EQ(routine.status, 0);
    EXPECT_TRUE(routine.fromStore);
    EXPECT_EQ(routine.answer.body, first.answer.body);
    EXPECT_EQ(routine.answer.receivedAt, first.answer.receivedAt);
    EXPECT_EQ(RequestCount(), 1);

    const PoliteAnswer asked = Fetch(url, FetchReason::Asked);
    EXPECT_EQ(asked.status, 0);
    EXPECT_FALSE(asked.fromStore);
    EXPECT_EQ(asked.answer.body, first.answer.body);
    EXPECT_EQ(RequestCount(), 2);
    EXPECT_THAT(Requests(), HasSubstr("If-None-Match: \"v2\""));
}

TEST_F(PoliteDownloadTest, AnUnsafeTownIdIsRefusedBeforeAnyRequest) {
    SetTownNum("27612#x");
    const PoliteAnswer answer = DownloadPolitely(Url("/served?id=@townnum@"), FetchReason::Asked);
    SetTownNum("");
    EXPECT_EQ(answer.status, StatusBadTownId);
    EXPECT_EQ(RequestCount(), 0);
}

TEST_F(PoliteDownloadTest, NoStoreIsNotKept) {
    const std::string url = Url("/served?etag=%22v3%22&header=Cache-Control:%20no-store");
    ASSERT_EQ(Fetch(url, FetchReason::Routine).status, 0);
    EXPECT_FALSE(LoadStoredAnswer(RequestedUrl(url)));
}

// A failed or unwanted answer never replaces the kept one.
TEST_F(PoliteDownloadTest, OnlyAGoodAnswerIsKept) {
    const std::string url = Url("/served?etag=%22v4%22");
    ASSERT_EQ(Fetch(url, FetchReason::Routine).status, 0);
    const PoliteAnswer failed = DownloadPolitely(Url("/served?code=500"), FetchReason::Routine);
    EXPECT_EQ(failed.status, 2);
    EXPECT_FALSE(failed.worthKeeping);
    const PoliteAnswer unwanted = DownloadPolitely(url, FetchReason::Asked);
    ASSERT_EQ(unwanted.status, 0);
    EXPECT_TRUE(unwanted.worthKeeping); // the caller decides after its check, and here does not
    EXPECT_THAT(LoadStoredAnswer(RequestedUrl(url))->body, HasSubstr("Testville"));
}

TEST_F(PoliteDownloadTest, AnAnswerMarked203IsDeprecatedAndStaysSoAfter304) {
    const std::string url = Url("/served?code=203&etag=%22v5%22");
    const PoliteAnswer first = Fetch(url, FetchReason::Routine);
    ASSERT_EQ(first.status, 0);
    EXPECT_TRUE(first.answer.deprecated);
    EXPECT_THAT(first.answer.body, HasSubstr("Testville"));
    const PoliteAnswer second = Fetch(url, FetchReason::Asked);
    ASSERT_EQ(second.status, 0);
    EXPECT_TRUE(second.answer.deprecated);
    EXPECT_FALSE(Fetch(Url("/served"), FetchReason::Asked).answer.deprecated);
}

struct WaitCase {
    const char* name;
    const char* query;
    int64_t wait; // the wait it asks for, as obeyed
};

class ServiceWaitTest : public PoliteDownloadTest, public testing::WithParamInterface<WaitCase> {};

// Retry-After in seconds or as a date, at most an hour: no routine request before then; the
// user's own request still goes.
TEST_P(ServiceWaitTest, NoRoutineRequestUntilTheServiceSaid) {
    const WaitCase& c = GetParam();
    const int64_t before = std::time(nullptr);
    const PoliteAnswer refused =
        Fetch(Url(std::string("/served?") + c.query), FetchReason::Routine);
    const int64_t after = std::time(nullptr);
    EXPECT_EQ(refused.status, 2);
    EXPECT_GE(refused.waitUntil, before + c.wait - 2);
    EXPECT_LE(refused.waitUntil, after + c.wait);

    const PoliteAnswer held = DownloadPolitely(Url("/served"), FetchReason::Routine);
    EXPECT_EQ(held.status, 2);
    EXPECT_EQ(held.waitUntil, refused.waitUntil);
    EXPECT_EQ(RequestCount(), 1);

    EXPECT_EQ(DownloadPolitely(Url("/served"), FetchReason::Asked).status, 0);
    EXPECT_EQ(RequestCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceWaitTest,
    testing::Values(WaitCase{"Seconds429", "code=429&header=Retry-After:%20120", 120},
                    WaitCase{"Seconds503", "code=503&header=Retry-After:%20600", 600},
                    WaitCase{"Date",
                             "code=429&header=Date:%20Sun,%2006%20Nov%201994%2008:49:37%20GMT&"
                             "header=Retry-After:%20Sun,%2006%20Nov%201994%2009:19:37%20GMT",
                             1800},
                    WaitCase{"CappedAtAnHour", "code=429&header=Retry-After:%20864000", 3600}),
    [](const auto& info) { return info.param.name; });

TEST_F(PoliteDownloadTest, ATooManyRequestsWithoutRetryAfterAsksForNoWait) {
    EXPECT_EQ(Fetch(Url("/served?code=429"), FetchReason::Routine).waitUntil, 0);
    EXPECT_EQ(
        Fetch(Url("/served?code=500&header=Retry-After:%2060"), FetchReason::Routine).waitUntil, 0);
    EXPECT_EQ(DownloadPolitely(Url("/served"), FetchReason::Routine).status, 0);
}

TEST(ServiceWaitClock, AWaitTooFarAheadNoLongerCounts) {
    AskedToWait("wait.example", 1000, 100);
    EXPECT_EQ(WaitUntil("WAIT.example", 1050), 1100);
    // The clock went back by a day: an hour's wait cannot reach that far.
    EXPECT_EQ(WaitUntil("wait.example", 1000 - 86400), 0);
    EXPECT_EQ(WaitUntil("wait.example", 1050), 0);
    AskedToWait("wait.example", 1000, 100);
    EXPECT_EQ(WaitUntil("wait.example", 1100), 0);
}

TEST_F(PoliteDownloadTest, AGzipAnswerIsReadDecoded) {
    const DownloadResult result = DownloadUrl(false, "", Url("/served?gzip=1"), false);
    ASSERT_EQ(result.status, 0);
    EXPECT_THAT(result.text, HasSubstr("<town name=\"Testville\" id=\"12345\"/>"));
    EXPECT_THAT(Requests(), HasSubstr("Accept-Encoding: "));
    EXPECT_THAT(Requests(), HasSubstr("gzip"));
}

// About a megabyte on the wire that decodes to a gigabyte: the cap counts decoded bytes, so the
// download stops at it with "too big", holding no more than the cap.
TEST_F(PoliteDownloadTest, AGzipBombStopsAtTheCap) {
    const DownloadResult weather = DownloadUrl(false, "", Url("/gzip-bomb/1073741824"), false);
    EXPECT_EQ(weather.status, 7);
    EXPECT_LE(weather.text.size(), kWeatherAnswerLimits.maxBytes);
    const DownloadResult towns = DownloadUrl(false, "", Url("/gzip-bomb/1073741824"), true);
    EXPECT_EQ(towns.status, 7);
    EXPECT_LE(towns.text.size(), kTownsListLimits.maxBytes);
}

} // namespace
