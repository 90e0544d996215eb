// The proxy address check: the forms libcurl takes as a proxy host, and the length the
// download's own request check asks for.
#include "net/ProxyAddress.h"

#include <arpa/inet.h>

#include <algorithm>
#include <string>

namespace {

// A download refuses a proxy "address:port" shorter than this.
constexpr std::size_t kShortestProxy = 10;
constexpr std::size_t kLongestHostName = 253;
constexpr std::size_t kLongestLabel = 63;
constexpr long kHighestPort = 65535;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetterOrDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool Parses(int family, std::string_view text) {
    unsigned char address[16];
    return inet_pton(family, std::string(text).c_str(), address) == 1;
}

// Labels of letters, digits and inner hyphens, 1 to 63 characters, joined by dots; the last
// one not all digits (that would be a broken IPv4 address).
bool IsHostName(std::string_view name) {
    if (name.size() > kLongestHostName) {
        return false;
    }
    std::string_view last;
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t dot = std::min(name.find('.', start), name.size());
        const std::string_view label = name.substr(start, dot - start);
        if (label.empty() || label.size() > kLongestLabel || label.front() == '-' ||
            label.back() == '-' || !std::all_of(label.begin(), label.end(), [](char c) {
                return IsLetterOrDigit(c) || c == '-';
            })) {
            return false;
        }
        last = label;
        start = dot + 1;
    }
    return !std::all_of(last.begin(), last.end(), IsDigit);
}

ProxyProblem CheckHost(std::string_view host) {
    if (host.empty()) {
        return ProxyProblem::NoHost;
    }
    if (host.find("://") != std::string_view::npos) {
        return ProxyProblem::Scheme;
    }
    if (host.front() == '[') {
        if (host.back() != ']') {
            return host.find("]:") != std::string_view::npos ? ProxyProblem::PortInHost
                                                             : ProxyProblem::BadIpv6;
        }
        return Parses(AF_INET6, host.substr(1, host.size() - 2)) ? ProxyProblem::None
                                                                 : ProxyProblem::BadIpv6;
    }
    const auto colons = std::count(host.begin(), host.end(), ':');
    if (colons == 1) {
        return ProxyProblem::PortInHost;
    }
    if (colons > 1) {
        return Parses(AF_INET6, host) ? ProxyProblem::Ipv6WithoutBrackets : ProxyProblem::BadIpv6;
    }
    if (std::all_of(host.begin(), host.end(), [](char c) { return IsDigit(c) || c == '.'; })) {
        return Parses(AF_INET, host) ? ProxyProblem::None : ProxyProblem::BadIpv4;
    }
    return IsHostName(host) ? ProxyProblem::None : ProxyProblem::BadHostName;
}

ProxyProblem CheckPort(std::string_view port) {
    if (port.empty()) {
        return ProxyProblem::NoPort;
    }
    if (!std::all_of(port.begin(), port.end(), IsDigit)) {
        return ProxyProblem::PortOutOfRange;
    }
    const auto digits = port.find_first_not_of('0');
    if (digits == std::string_view::npos || port.size() - digits > 5 ||
        std::stol(std::string(port.substr(digits))) > kHighestPort) {
        return ProxyProblem::PortOutOfRange;
    }
    return ProxyProblem::None;
}

} // namespace

ProxyProblem CheckProxyAddress(std::string_view host, std::string_view port) {
    if (const ProxyProblem problem = CheckHost(host); problem != ProxyProblem::None) {
        return problem;
    }
    if (const ProxyProblem problem = CheckPort(port); problem != ProxyProblem::None) {
        return problem;
    }
    return host.size() + 1 + port.size() < kShortestProxy ? ProxyProblem::TooShort
                                                          : ProxyProblem::None;
}
