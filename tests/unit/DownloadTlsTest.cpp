// DownloadUrl over HTTPS against loopback servers whose certificates come from a CA
// generated for the test run: only a valid certificate for the host name is accepted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "DownloadTestSupport.h"
#include "FixtureProcess.h"
#include "TestCertificates.h"
#include "net/Download.h"

namespace {

class DownloadTlsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ClearProxyEnvironment();
        certificates_ = std::make_unique<TestCertificates>();
        for (const char* name : {"trusted", "other-host", "expired"}) {
            servers_.emplace(name, FixtureProcess::HttpServer(certificates_->ServerOptions(name)));
        }
    }
    static void TearDownTestSuite() {
        servers_.clear();
        certificates_.reset();
    }
    void SetUp() override { SetDownloadCaFileForTests(certificates_->Ca()); }
    void TearDown() override {
        SetDownloadCaFileForTests({});
        UseDefaultTimeouts();
    }

    static std::string WeatherUrl(const std::string& server) {
        return servers_.at(server).BaseUrl("https") + "/weather.xml";
    }

    static std::unique_ptr<TestCertificates> certificates_;
    static std::map<std::string, FixtureProcess> servers_;
};

std::unique_ptr<TestCertificates> DownloadTlsTest::certificates_;
std::map<std::string, FixtureProcess> DownloadTlsTest::servers_;

TEST_F(DownloadTlsTest, TrustedCertificateSucceeds) {
    const DownloadResult result = DownloadUrl(false, "", WeatherUrl("trusted"), false);
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.text, testing::HasSubstr("<weather>"));
}

// A certificate for another host name or one past its end date is a failed connection.
TEST_F(DownloadTlsTest, InvalidCertificatesFail) {
    for (const char* server : {"other-host", "expired"}) {
        EXPECT_EQ(DownloadUrl(false, "", WeatherUrl(server), false).status, 1) << server;
    }
}

// Without the test seam only the system's CA store counts, which does not know the test CA.
TEST_F(DownloadTlsTest, SystemStoreDoesNotTrustTheTestCa) {
    SetDownloadCaFileForTests({});
    EXPECT_EQ(DownloadUrl(false, "", WeatherUrl("trusted"), false).status, 1);
}

// An https download never goes on over plain HTTP, not even to a server that would answer.
TEST_F(DownloadTlsTest, RedirectToPlainHttpIsRefused) {
    FixtureProcess plain = FixtureProcess::HttpServer();
    const std::string target = plain.BaseUrl("http") + "/weather.xml";
    ASSERT_EQ(DownloadUrl(false, "", target, false).status, 0);
    const std::string url = servers_.at("trusted").BaseUrl("https") + "/redirect-to?url=" + target;
    const DownloadResult result = DownloadUrl(false, "", url, false);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.text, "");
}

// Plain HTTP spoken to an HTTPS port is a failed connection, not a document.
TEST_F(DownloadTlsTest, PlainHttpToTlsServerFails) {
    const std::string url = servers_.at("trusted").BaseUrl("http") + "/weather.xml";
    UseShortTimeouts();
    EXPECT_EQ(DownloadUrl(false, "", url, false).status, 1);
}

} // namespace
