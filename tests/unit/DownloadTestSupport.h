// Shared set-up of the download tests: no proxy from the environment, short time-outs.
#pragma once

#include <cstdlib>

#include "net/DownloadTestSeams.h"

// Loopback servers must be reached directly whatever the machine's proxy variables say.
inline void ClearProxyEnvironment() {
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                             "no_proxy", "NO_PROXY"}) {
        unsetenv(name);
    }
}

// Time-outs short enough that stalled, hanging and drip-feeding servers end a test in seconds.
inline void UseShortTimeouts() {
    SetDownloadTimeoutsForTests({std::chrono::milliseconds(3000), std::chrono::milliseconds(1000),
                                 std::chrono::milliseconds(2500)});
}

inline void UseDefaultTimeouts() {
    SetDownloadTimeoutsForTests({});
}
