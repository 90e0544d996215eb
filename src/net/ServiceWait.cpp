// The hosts that asked to wait, shared by the fetch threads.
#include "net/ServiceWait.h"

#include "storage/TextLines.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex g_waitLock;
std::map<std::string, int64_t, std::less<>> g_waitUntil; // by host in small letters

} // namespace

void AskedToWait(std::string_view host, int64_t now, int64_t seconds) {
    const int64_t until = now + std::clamp(seconds, int64_t(0), kLongestServiceWait);
    std::lock_guard lock(g_waitLock);
    g_waitUntil.insert_or_assign(AsciiLowerCase(host), until);
}

int64_t WaitUntil(std::string_view host, int64_t now) {
    std::lock_guard lock(g_waitLock);
    const auto entry = g_waitUntil.find(AsciiLowerCase(host));
    if (entry == g_waitUntil.end()) {
        return 0;
    }
    if (entry->second <= now || entry->second - now > kLongestServiceWait) {
        g_waitUntil.erase(entry);
        return 0;
    }
    return entry->second;
}
