// GetUrlPart: scheme, host and path of profile URLs, with the town id put into the path.
#include <gtest/gtest.h>

#include "NamedCase.h"

#include "net/Download.h"
#include "storage/Global.h"

namespace {

using support::PrintTo;

struct UrlCase {
    const char* name;
    const char* url;
    const char* scheme;
    const char* host;
    const char* path;
};

class UrlPartsTest : public testing::TestWithParam<UrlCase> {
protected:
    void SetUp() override { SetTownNum("Town42"); }
    void TearDown() override { SetTownNum(""); }
};

TEST_P(UrlPartsTest, SplitsSchemeHostAndPath) {
    const UrlCase& c = GetParam();
    EXPECT_EQ(GetUrlPart(c.url, UrlScheme), c.scheme);
    EXPECT_EQ(GetUrlPart(c.url, UrlHost), c.host);
    EXPECT_EQ(GetUrlPart(c.url, UrlPathAndQuery), c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, UrlPartsTest,
    testing::Values(
        // The path keeps its letter case; the placeholder matches in any case, the id is kept.
        UrlCase{"PathCaseKept", "http://Weather.Example:8080/Data/Get?City=@TownNum@&Units=Metric",
                "http://", "Weather.Example:8080", "/Data/Get?City=Town42&Units=Metric"},
        UrlCase{"PlaceholderAnyCase", "HTTPS://host.example/@TOWNNUM@/x/@townnum@", "https://",
                "host.example", "/Town42/x/Town42"},
        // Only the URL's start names the scheme: an address in the query changes nothing.
        UrlCase{"HttpInsideQueryOfFtp", "ftp://files.example/get?from=http://a.example/", "",
                "files.example", "/get?from=http://a.example/"},
        UrlCase{"HttpInsideQueryOfHttps", "https://host.example/x?back=http://y.example/",
                "https://", "host.example", "/x?back=http://y.example/"},
        UrlCase{"SchemeNotAtStart", " http://host.example/path", "", "host.example", "/path"},
        // No "/" after the host: empty host, the path begins at the second "/" of "://".
        UrlCase{"NoSlashAfterHost", "http://host.example", "http://", "", "/host.example"},
        UrlCase{"NoScheme", "host.example/path", "", "st.example", "/path"},
        UrlCase{"Empty", "", "", "", ""}),
    [](const auto& info) { return info.param.name; });

TEST(UrlParts, OtherSelectorsGiveEmptyText) {
    EXPECT_EQ(GetUrlPart("http://host.example/path", 0), "");
    EXPECT_EQ(GetUrlPart("http://host.example/path", 4), "");
}

} // namespace
