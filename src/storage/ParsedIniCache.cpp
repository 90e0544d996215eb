// The cache behind ParsedIniFile: one entry per path, checked with stat at every look-up.
#include "storage/ParsedIniCache.h"

#include "storage/FileAccess.h"
#include "storage/TextLines.h"

#include <sys/stat.h>
#include <time.h>

#include <map>
#include <mutex>

namespace {

// Times of filesystems that keep whole seconds (FAT keeps even two) or milliseconds: a change
// up to this long after a read can leave every time as the read saw it.
constexpr int64_t kCoarseTimesMargin = 2'000'000'000;

struct CacheEntry {
    FileStamp stamp;
    bool settled = false;
    std::shared_ptr<const ParsedIni> parsed;
};

std::mutex g_cacheLock;
std::map<std::string, CacheEntry> g_cache;

int64_t CoarseClockNow() {
    // The clock the kernel stamps file times from, so that the two compare.
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Whether every later change of the file must show in its times: the last change lies
// before the read began, by more than the times' own granularity.
bool Settled(const FileStamp& stamp, int64_t readStart) {
    const int64_t margin = stamp.changeTime % 1000 == 0 ? kCoarseTimesMargin : 0;
    return stamp.changeTime + margin < readStart;
}

// Names match without regard to ASCII letter case, so answers are kept under lower case.
std::string AnswerKey(std::string_view section, std::string_view key = {}) {
    std::string name = AsciiLowerCase(section);
    name += '\0';
    name += AsciiLowerCase(key);
    return name;
}

} // namespace

std::optional<std::string> ParsedIni::Value(std::string_view section, std::string_view key) const {
    const std::string name = AnswerKey(section, key);
    std::lock_guard lock(answersLock_);
    auto found = values_.find(name);
    if (found == values_.end()) {
        found = values_.emplace(name, index_.Value(section, key)).first;
    }
    return found->second;
}

std::vector<std::pair<std::string, std::string>>
ParsedIni::Entries(std::string_view section) const {
    const std::string name = AnswerKey(section);
    std::lock_guard lock(answersLock_);
    auto found = entries_.find(name);
    if (found == entries_.end()) {
        found = entries_.emplace(name, index_.Entries(section)).first;
    }
    return found->second;
}

std::shared_ptr<const ParsedIni> ParsedIniFile(const std::filesystem::path& file,
                                               std::size_t limit) {
    const std::string key = file.lexically_normal().string();
    const std::optional<FileStamp> now = StampOfFile(file);
    if (!now) {
        return nullptr;
    }
    {
        std::lock_guard lock(g_cacheLock);
        auto found = g_cache.find(key);
        if (found != g_cache.end() && found->second.settled && found->second.stamp == *now) {
            return found->second.parsed;
        }
    }
    const int64_t readStart = CoarseClockNow();
    std::string text;
    FileStamp stamp;
    if (ReadFileText(file, text, limit, &stamp)) {
        return nullptr;
    }
    std::lock_guard lock(g_cacheLock);
    CacheEntry& entry = g_cache[key];
    if (!entry.parsed || entry.parsed->text != text) {
        entry.parsed = std::make_shared<const ParsedIni>(std::move(text));
    }
    entry.stamp = stamp;
    entry.settled = Settled(stamp, readStart);
    return entry.parsed;
}
