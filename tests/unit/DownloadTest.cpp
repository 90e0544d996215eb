// DownloadUrl against a real loopback HTTP server: validation, each status cause, the body
// as received, the request as sent, and PartialDownload while a download runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "DownloadTestSupport.h"
#include "FixtureProcess.h"
#include "NamedCase.h"
#include "net/Download.h"
#include "storage/Global.h"
#include "storage/TextTables.h"

namespace {

using support::PrintTo;

using testing::HasSubstr;

struct ValidationCase {
    const char* name;
    bool useProxy;
    const char* proxy;
    const char* url;
    int32_t status;
};

class DownloadValidationTest : public testing::TestWithParam<ValidationCase> {};

TEST_P(DownloadValidationTest, RefusesBeforeAnyNetworkWork) {
    const ValidationCase& c = GetParam();
    AppendPartialDownload("kept");
    const DownloadResult result = DownloadUrl(c.useProxy, c.proxy, c.url, true);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.text, "");
    EXPECT_EQ(PartialDownloadFrom(0), "kept"); // a refused call touches nothing
    ClearPartialDownload();
}

// The last failing check in the order host, path, proxy name, proxy port, scheme wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadValidationTest,
    testing::Values(
        ValidationCase{"ShortHost", false, "", "http://abcd/path/x", 6},
        ValidationCase{"NoSlashAfterHost", false, "", "http://host.example", 6},
        ValidationCase{"ShortPath", false, "", "http://host.example/a", 7},
        ValidationCase{"ShortHostAndPath", false, "", "http://abc/a", 7},
        ValidationCase{"ProxyOnlyColon", true, ":", "http://host.example/path", 9},
        ValidationCase{"ProxyNoPort", true, "proxy.example:", "http://host.example/p", 9},
        ValidationCase{"ProxyEmpty", true, "", "http://host.example/path", 9},
        ValidationCase{"ProxyUnset", true, "0:0", "http://host.example/path", 8},
        ValidationCase{"ProxyShort", true, "proxy:81", "http://host.example/path", 8},
        ValidationCase{"OtherScheme", false, "", "ftp://host.example/path", 10},
        ValidationCase{"HttpOnlyInQuery", false, "", "ftp://host.example/?u=http://x", 10},
        ValidationCase{"NoScheme", false, "", "host.example/path/x", 10},
        ValidationCase{"SchemeAfterAll", true, ":", "gopher://abc/a", 10}),
    [](const auto& info) { return info.param.name; });

class DownloadHttpTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ClearProxyEnvironment();
        server_ = new FixtureProcess(FixtureProcess::HttpServer());
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void TearDown() override { UseDefaultTimeouts(); }

    static std::string Url(const std::string& path) { return server_->BaseUrl() + path; }

    static FixtureProcess* server_;
};

FixtureProcess* DownloadHttpTest::server_ = nullptr;

TEST_F(DownloadHttpTest, FetchesTheDocument) {
    const DownloadResult result = DownloadUrl(false, "", Url("/weather.xml"), false);
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.text, HasSubstr("<temperature value=\"21.5\""));
}

// The request line shows the port taken from the URL, HTTP/1.0 and the path in its own
// letter case with the town id in place of the placeholder.
TEST_F(DownloadHttpTest, SendsThePathAsWrittenWithTheTownId) {
    SetTownNum("Id7x");
    // The agent is the built-in product name, version and site, never the translated name.
    const std::string displayName = AppName;
    AppName = "\u041F\u043E\u0433\u043E\u0434\u0430";
    const DownloadResult result =
        DownloadUrl(false, "", Url("/echo/Data/@TownNum@?City=@TOWNNUM@&Units=Metric"), false);
    AppName = displayName;
    SetTownNum("");
    ASSERT_EQ(result.status, 0);
    EXPECT_THAT(result.text,
                testing::StartsWith("GET /echo/Data/Id7x?City=Id7x&Units=Metric HTTP/1.0\n"));
    EXPECT_THAT(result.text, HasSubstr("\nUser-Agent: Breezel/" BREEZEL_VERSION_TEXT
                                       " (+https://breezel.org)\n"));
    EXPECT_THAT(result.text, HasSubstr("\nHost: 127.0.0.1:" + std::to_string(server_->Port())));
}

// A town id that could cut the query short, add to it or leave the profile's path is refused
// before anything is sent; any other id goes in as it is, and the query's path stays the
// profile's.
TEST_F(DownloadHttpTest, RefusesATownIdThatWouldChangeTheQuery) {
    struct Case {
        std::string id;
        int32_t status;
    };
    const Case cases[] = {
        {"x#frag", StatusBadTownId},
        {"a?b=1", StatusBadTownId},
        {"lat=0&lon=0@lat=52.5&lon=13.4", StatusBadTownId},
        {"../../../hang", StatusBadTownId},
        {"a/%2E%2e/b", StatusBadTownId},
        {"a\\..", StatusBadTownId},
        {"a\nb", StatusBadTownId},
        {"a\x7f", StatusBadTownId},
        {"lat=52.5&lon=13.4", StatusOk},
        {"..a/a..b/.../%2e", StatusOk},
    };
    const std::string url = Url("/echo/q/@townnum@?key=K&units=metric");
    for (const Case& c : cases) {
        SetTownNum(c.id);
        const DownloadResult result = DownloadUrl(false, "", url, false);
        EXPECT_EQ(result.status, c.status) << c.id;
        if (c.status == StatusOk) {
            EXPECT_THAT(result.text, testing::StartsWith("GET /echo/q/" + c.id +
                                                         "?key=K&units=metric HTTP/1.0\n"));
        } else {
            EXPECT_EQ(result.text, "") << c.id;
        }
    }
    // A URL without the placeholder does not take the id.
    SetTownNum("x#frag");
    EXPECT_EQ(DownloadUrl(false, "", Url("/weather.xml"), false).status, StatusOk);
    SetTownNum("");
}

struct StatusCase {
    const char* name;
    const char* path;
    int32_t status;
    const char* text; // expected body when status is 0
};

class DownloadStatusTest : public DownloadHttpTest,
                           public testing::WithParamInterface<StatusCase> {};

TEST_P(DownloadStatusTest, GivesTheStatusOfItsCause) {
    const StatusCase& c = GetParam();
    UseShortTimeouts();
    const DownloadResult result = DownloadUrl(false, "", Url(c.path), false);
    EXPECT_EQ(result.status, c.status);
    if (c.status == 0) {
        EXPECT_EQ(result.text, c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Causes, DownloadStatusTest,
    testing::Values(StatusCase{"NotFound", "/status/404", 2, ""},
                    StatusCase{"ServerError", "/status/500", 2, ""},
                    StatusCase{"RedirectChain", "/redirect/4", 0, "redirect chain ended"},
                    StatusCase{"TenRedirects", "/redirect/10", 0, "redirect chain ended"},
                    StatusCase{"TooManyRedirects", "/redirect/11", 2, ""},
                    StatusCase{"EmptyBody", "/empty", 4, ""},
                    StatusCase{"NoContent", "/status/204", 4, ""},
                    StatusCase{"ClosedBeforeEnd", "/truncated", 1, ""},
                    StatusCase{"StallsAfterStart", "/stall", 1, ""},
                    StatusCase{"NeverAnswers", "/hang", 1, ""},
                    // Never stalls, but outlasts the deadline.
                    StatusCase{"DripFeeds", "/drip?interval=200", 1, ""},
                    StatusCase{"RedirectToFile", "/redirect-to?url=file:///etc/passwd", 2, ""},
                    StatusCase{"AnnouncedPastTheCap", "/endless?announce=8388609", 7, ""},
                    StatusCase{"EndlessBody", "/endless", 7, ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(DownloadHttpTest, NothingListeningGivesNoConnection) {
    const int port = FixtureProcess::FreeLoopbackPort();
    const DownloadResult result =
        DownloadUrl(false, "", "http://127.0.0.1:" + std::to_string(port) + "/weather", false);
    EXPECT_EQ(result.status, 1);
}

TEST_F(DownloadHttpTest, UnknownHostGivesNoConnection) {
    UseShortTimeouts();
    EXPECT_EQ(DownloadUrl(false, "", "http://no-such-host.invalid/weather", false).status, 1);
}

TEST_F(DownloadHttpTest, KeepsZeroBytes) {
    const DownloadResult result = DownloadUrl(false, "", Url("/zero-bytes"), false);
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(result.text, std::string("before\0after", 12) + std::string(4096, 'x'));
}

// A weather answer as large as its cap, in pieces of 1000 bytes, arrives whole and in order.
TEST_F(DownloadHttpTest, ReceivesALargeBodyInSmallPieces) {
    constexpr std::size_t kSize = kWeatherAnswerLimits.maxBytes;
    const DownloadResult result =
        DownloadUrl(false, "", Url("/large/" + std::to_string(kSize) + "?piece=1000"), false);
    ASSERT_EQ(result.status, 0) << result.text.size();
    ASSERT_EQ(result.text.size(), kSize);
    EXPECT_EQ(result.text.substr(0, 26), "line 0000000\nline 0000001\n");
    const std::size_t lastWholeLine = kSize / 13 - 1;
    EXPECT_EQ(result.text.substr(lastWholeLine * 13, 13), "line 0645276\n");
}

// An endless body is cut at the cap of its kind: the towns list may grow further than a
// weather answer, and neither keeps more than its cap.
TEST_F(DownloadHttpTest, EndlessBodyStopsAtTheCapOfItsKind) {
    for (const bool towns : {false, true}) {
        const DownloadResult result = DownloadUrl(false, "", Url("/endless?fill=x"), towns);
        const std::size_t cap = (towns ? kTownsListLimits : kWeatherAnswerLimits).maxBytes;
        EXPECT_EQ(result.status, 7) << towns;
        EXPECT_LE(result.text.size(), cap) << towns;
        EXPECT_GT(result.text.size(), cap - 1024 * 1024) << towns;
    }
    EXPECT_EQ(PartialDownloadFrom(0), "");
}

// A reader copying PartialDownload while the download runs always sees a prefix of the
// document, sees it grow, and finds it empty once the call has returned.
TEST_F(DownloadHttpTest, PartialDownloadFollowsTheTransfer) {
    std::atomic<bool> done = false;
    DownloadResult result;
    std::thread download([&] {
        result = DownloadUrl(false, "", Url("/large/200000?piece=2000&delay=5"), true);
        done = true;
    });
    std::vector<std::string> seen;
    while (!done) {
        seen.push_back(PartialDownloadFrom(0));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    download.join();

    ASSERT_EQ(result.status, 0);
    ASSERT_EQ(result.text.size(), 200000u);
    std::size_t grew = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(result.text.compare(0, seen[i].size(), seen[i]), 0) << "copy " << i;
        if (i > 0) {
            EXPECT_GE(seen[i].size(), seen[i - 1].size());
            grew += seen[i].size() > seen[i - 1].size() ? 1 : 0;
        }
    }
    EXPECT_GE(grew, 3u);
    EXPECT_EQ(PartialDownloadFrom(0), "");
}

TEST_F(DownloadHttpTest, PartialDownloadStaysEmptyUnlessAskedFor) {
    std::atomic<bool> done = false;
    std::thread download([&] {
        EXPECT_EQ(DownloadUrl(false, "", Url("/large/100000?piece=2000&delay=5"), false).status, 0);
        done = true;
    });
    bool alwaysEmpty = true;
    while (!done) {
        alwaysEmpty = alwaysEmpty && PartialDownloadFrom(0).empty();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    download.join();
    EXPECT_TRUE(alwaysEmpty);
}

// Exit abandons a download whatever the server does, keeps nothing of it, and refuses the
// downloads after it (each case would otherwise hold its caller for a minute or more).
TEST_F(DownloadHttpTest, AbandonedDownloadEndsWithNothingKept) {
    for (const char* path : {"/hang", "/drip?interval=100", "/large/100000?piece=100&delay=50"}) {
        SCOPED_TRACE(path);
        DownloadResult result{"unset", -1};
        std::thread download([&] { result = DownloadUrl(false, "", Url(path), true); });
        // Abandoned once the server has the request and, where it sends, some of the body.
        while (DownloadUrl(false, "", Url("/last-request"), false).text.find(path) ==
               std::string::npos) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        AbandonDownloads();
        download.join();
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.text, "");
        EXPECT_EQ(PartialDownloadFrom(0), "");
        EXPECT_EQ(DownloadUrl(false, "", Url("/weather.xml"), false).status, 1);
        ResumeDownloadsForTests();
    }
    EXPECT_EQ(DownloadUrl(false, "", Url("/weather.xml"), false).status, 0);
}

// The fixture server's file route, which the GUI and end-to-end tests serve documents with.
TEST(FixtureServer, ServesFilesFromItsRootOnly) {
    ClearProxyEnvironment();
    const auto root =
        std::filesystem::temp_directory_path() / ("breezel-files-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    std::ofstream(root / "Town.xml") << "<weather>served</weather>";
    FixtureProcess server = FixtureProcess::HttpServer({"--root", root.string()});

    const DownloadResult served =
        DownloadUrl(false, "", server.BaseUrl() + "/files/Town.xml", false);
    const DownloadResult outside =
        DownloadUrl(false, "", server.BaseUrl() + "/files/..%2Fpasswd", false);
    std::filesystem::remove_all(root);
    EXPECT_EQ(served.status, 0);
    EXPECT_EQ(served.text, "<weather>served</weather>");
    EXPECT_EQ(outside.status, 2);
}

} // namespace
