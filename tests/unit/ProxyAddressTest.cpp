// The proxy address check: the forms a user types, and the first fault each shows.
#include "net/ProxyAddress.h"

#include "NamedCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ProxyCase {
    const char* name;
    std::string host;
    const char* port;
    ProxyProblem problem;
};
using support::PrintTo;

// `count` labels of 60 letters joined by dots.
std::string LongName(int count) {
    std::string name = std::string(60, 'a');
    for (int n = 1; n < count; ++n) {
        name += '.' + std::string(60, 'a');
    }
    return name;
}

class ProxyAddressCheck : public testing::TestWithParam<ProxyCase> {};

TEST_P(ProxyAddressCheck, NamesTheFirstFault) {
    EXPECT_EQ(CheckProxyAddress(GetParam().host, GetParam().port), GetParam().problem);
}

using enum ProxyProblem;
INSTANTIATE_TEST_SUITE_P(
    Cases, ProxyAddressCheck,
    testing::Values(ProxyCase{"HostName", "proxy.example.org", "3128", None},
                    ProxyCase{"SingleLabel", "localhost", "8080", None},
                    ProxyCase{"HyphensAndDigits", "px-1.corp-2.example", "80", None},
                    ProxyCase{"Ipv4", "10.0.0.1", "3128", None},
                    ProxyCase{"Ipv6InBrackets", "[2001:db8::1]", "3128", None},
                    ProxyCase{"Ipv6Loopback", "[::1]", "8080", None},
                    ProxyCase{"LeadingZerosInPort", "proxy.example.org", "0080", None},
                    ProxyCase{"HighestPort", "10.0.0.1", "65535", None},
                    ProxyCase{"Empty", "", "3128", NoHost},
                    ProxyCase{"Scheme", "http://proxy.example.org", "3128", Scheme},
                    ProxyCase{"PortInTheAddress", "proxy.example.org:3128", "", PortInHost},
                    ProxyCase{"PortAfterBrackets", "[::1]:3128", "", PortInHost},
                    ProxyCase{"ThreeNumbers", "10.0.0", "3128", BadIpv4},
                    ProxyCase{"NumberAbove255", "10.0.0.256", "3128", BadIpv4},
                    ProxyCase{"Ipv6WithoutBrackets", "2001:db8::1", "3128", Ipv6WithoutBrackets},
                    ProxyCase{"NotIpv6", "[2001:db8::g]", "3128", BadIpv6},
                    ProxyCase{"UnclosedBracket", "[::1", "3128", BadIpv6},
                    ProxyCase{"Underscore", "proxy_1.example.org", "3128", BadHostName},
                    ProxyCase{"LeadingHyphen", "-proxy.example.org", "3128", BadHostName},
                    ProxyCase{"EmptyLabel", "proxy..example.org", "3128", BadHostName},
                    ProxyCase{"TrailingDot", "proxy.example.org.", "3128", BadHostName},
                    ProxyCase{"Blank", "proxy example.org", "3128", BadHostName},
                    ProxyCase{"NumericLastLabel", "proxy.123", "3128", BadHostName},
                    ProxyCase{"LabelOf64", std::string(64, 'a') + ".org", "3128", BadHostName},
                    ProxyCase{"NameOf244", LongName(4), "3128", None},
                    ProxyCase{"NameOver253", LongName(5), "3128", BadHostName},
                    ProxyCase{"NoPort", "proxy.example.org", "", NoPort},
                    ProxyCase{"PortZero", "proxy.example.org", "0", PortOutOfRange},
                    ProxyCase{"PortAbove65535", "proxy.example.org", "65536", PortOutOfRange},
                    ProxyCase{"PortOfSixDigits", "proxy.example.org", "123456", PortOutOfRange},
                    ProxyCase{"PortNotANumber", "proxy.example.org", "80a", PortOutOfRange},
                    ProxyCase{"ShorterThanDownloadsTake", "px", "80", TooShort}),
    [](const testing::TestParamInfo<ProxyCase>& info) { return std::string(info.param.name); });

} // namespace
