// Followed download text under its own lock: the writer appends block by block so that
// following a long download stays linear in its size.
#include "net/PartialDownload.h"

#include <mutex>

namespace {

std::mutex g_partialLock;
std::string g_partial;

} // namespace

std::size_t PartialDownloadSize() {
    std::lock_guard lock(g_partialLock);
    return g_partial.size();
}

std::string PartialDownloadFrom(std::size_t offset) {
    std::lock_guard lock(g_partialLock);
    return offset < g_partial.size() ? g_partial.substr(offset) : std::string();
}

void AppendPartialDownload(std::string_view block) {
    std::lock_guard lock(g_partialLock);
    g_partial.append(block);
}

void ReservePartialDownload(std::size_t size) {
    std::lock_guard lock(g_partialLock);
    g_partial.reserve(size);
}

void ClearPartialDownload() {
    std::string released;
    std::lock_guard lock(g_partialLock);
    released.swap(g_partial); // frees the memory, not just the length
}
