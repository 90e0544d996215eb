// DownloadUrl through a real proxy: tinyproxy with a generated configuration on a loopback
// port, in front of the loopback HTTP(S) servers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "DownloadTestSupport.h"
#include "FixtureProcess.h"
#include "TestCertificates.h"
#include "TinyProxy.h"
#include "net/Download.h"

namespace {

using testing::HasSubstr;

class DownloadProxyTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ClearProxyEnvironment();
        certificates_ = std::make_unique<TestCertificates>();
        server_ = std::make_unique<FixtureProcess>(FixtureProcess::HttpServer());
        tlsServer_ = std::make_unique<FixtureProcess>(
            FixtureProcess::HttpServer(certificates_->ServerOptions("trusted")));

        proxy_ = std::make_unique<TinyProxy>(certificates_->Ca().parent_path());
    }
    static void TearDownTestSuite() {
        proxy_.reset();
        tlsServer_.reset();
        server_.reset();
        certificates_.reset();
    }

    static std::string Proxy() { return "127.0.0.1:" + std::to_string(proxy_->Port()); }
    static std::string ProxyLog() { return proxy_->Log(); }

    static std::unique_ptr<TestCertificates> certificates_;
    static std::unique_ptr<FixtureProcess> server_;
    static std::unique_ptr<FixtureProcess> tlsServer_;
    static std::unique_ptr<TinyProxy> proxy_;
};

std::unique_ptr<TestCertificates> DownloadProxyTest::certificates_;
std::unique_ptr<FixtureProcess> DownloadProxyTest::server_;
std::unique_ptr<FixtureProcess> DownloadProxyTest::tlsServer_;
std::unique_ptr<TinyProxy> DownloadProxyTest::proxy_;

// The server sees the proxy's Via header only on the proxied request.
TEST_F(DownloadProxyTest, HttpGoesThroughTheProxy) {
    const std::string url = server_->BaseUrl() + "/echo/proxied";
    const DownloadResult proxied = DownloadUrl(true, Proxy(), url, false);
    ASSERT_EQ(proxied.status, 0);
    EXPECT_THAT(proxied.text, HasSubstr("\nVia: 1.0 breezel-test-proxy (tinyproxy"));

    const DownloadResult direct = DownloadUrl(false, Proxy(), url, false);
    ASSERT_EQ(direct.status, 0);
    EXPECT_THAT(direct.text, testing::Not(HasSubstr("\nVia:")));
}

// HTTPS is tunnelled through the same proxy, with the certificate checked end to end.
TEST_F(DownloadProxyTest, HttpsIsTunnelledThroughTheProxy) {
    SetDownloadCaFileForTests(certificates_->Ca());
    const DownloadResult result =
        DownloadUrl(true, Proxy(), tlsServer_->BaseUrl("https") + "/weather.xml", false);
    SetDownloadCaFileForTests({});
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(ProxyLog(), HasSubstr("CONNECT 127.0.0.1:" + std::to_string(tlsServer_->Port())));
}

TEST_F(DownloadProxyTest, ProxyNotListeningGivesNoConnection) {
    const std::string proxy = "127.0.0.1:" + std::to_string(FixtureProcess::FreeLoopbackPort());
    EXPECT_EQ(DownloadUrl(true, proxy, server_->BaseUrl() + "/weather.xml", false).status, 1);
}

} // namespace
