// tinyproxy, the real proxy of the tests: a generated configuration in a folder of the test's,
// listening on a free loopback port, logging every request line it forwards.
#pragma once

#include "FixtureProcess.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TinyProxy {
public:
    explicit TinyProxy(const std::filesystem::path& folder)
        : log_(folder / "tinyproxy.log"), process_(Start(folder, log_)) {}

    int Port() const { return process_.Port(); }
    // The requests it has forwarded so far ("GET http://... HTTP/1.0", "CONNECT host:port").
    std::string Log() const {
        std::ostringstream text;
        text << std::ifstream(log_).rdbuf();
        return text.str();
    }

private:
    static FixtureProcess Start(const std::filesystem::path& folder,
                                const std::filesystem::path& log) {
        const int port = FixtureProcess::FreeLoopbackPort();
        const auto config = folder / "tinyproxy.conf";
        std::ofstream(config) << "Port " << port << "\n"
                              << "Listen 127.0.0.1\n"
                              << "Timeout 30\n"
                              << "MaxClients 20\n"
                              << "LogLevel Connect\n"
                              << "ViaProxyName \"breezel-test-proxy\"\n"
                              << "LogFile \"" << log.string() << "\"\n";
        return FixtureProcess({"tinyproxy", "-d", "-c", config.string()}, port);
    }

    std::filesystem::path log_;
    FixtureProcess process_;
};
