// The proxy's address and port as the user types them: a host name, an IPv4 address or a
// bracketed IPv6 address, and a port. The check names the first thing that keeps them from
// working, so that the settings dialog can say it beside the fields.
#pragma once

#include <cstdint>
#include <string_view>

// In the order the check looks for them; the values index ProxyProblemTexts.
enum class ProxyProblem : uint8_t {
    None = 0,
    NoHost = 1,              // nothing typed
    Scheme = 2,              // "http://proxy"
    PortInHost = 3,          // "proxy:3128" in the address field
    BadIpv4 = 4,             // digits and dots that are no dotted quad
    Ipv6WithoutBrackets = 5, // "::1"
    BadIpv6 = 6,             // "[::g]"
    BadHostName = 7,         // "proxy_1", "-proxy", "a..b", a name ending in a number
    NoPort = 8,
    PortOutOfRange = 9, // 0, or above 65535
    TooShort = 10,      // "address:port" shorter than downloads accept
};

// What keeps `host` (without surrounding blanks) and `port` from working as the proxy; None
// when they can.
ProxyProblem CheckProxyAddress(std::string_view host, std::string_view port);
