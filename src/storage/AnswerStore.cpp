// Kept answers: one file per address, named by a hash of it.
//
// A file holds a first line naming the format, "name value" lines, an empty line and then the
// body byte for byte. The body's length and checksum are among the lines, so a file cut short
// or changed is noticed and never shown.
#include "storage/AnswerStore.h"

#include "storage/AppFolderChoice.h"
#include "storage/FileAccess.h"
#include "storage/FileLimits.h"
#include "storage/Global.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFormatLine = "Breezel kept answer 1";
constexpr std::string_view kFileExtension = ".answer";

std::mutex g_storeLock;

// FNV-1a: a stable 64-bit hash (the file name must not change between builds).
uint64_t HashOf(std::string_view text) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

fs::path FileOf(std::string_view url) {
    return AnswerStoreFolder() / (Hex(HashOf(url)) + std::string(kFileExtension));
}

std::optional<int64_t> ReadNumber(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::string Serialize(const StoredAnswer& answer) {
    std::string text(kFormatLine);
    auto line = [&text](std::string_view name, std::string_view value) {
        text.append("\n").append(name).append(" ").append(value);
    };
    line("url", answer.url);
    line("etag", answer.etag);
    line("last-modified", answer.lastModified);
    line("received", std::to_string(answer.receivedAt));
    line("fresh-until", std::to_string(answer.freshUntil));
    line("deprecated", answer.deprecated ? "1" : "0");
    line("length", std::to_string(answer.body.size()));
    line("checksum", Hex(HashOf(answer.body)));
    text.append("\n\n").append(answer.body);
    return text;
}

// The answer a file holds; nothing for anything but a whole file of this format.
std::optional<StoredAnswer> Parse(std::string_view text) {
    const auto bodyStart = text.find("\n\n");
    if (bodyStart == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view head = text.substr(0, bodyStart);
    const std::string_view body = text.substr(bodyStart + 2);
    const auto firstEnd = head.find('\n');
    if (head.substr(0, firstEnd) != kFormatLine || firstEnd == std::string_view::npos) {
        return std::nullopt;
    }
    head.remove_prefix(firstEnd + 1);
    StoredAnswer answer;
    std::optional<int64_t> received, freshUntil, deprecated, length;
    std::string checksum;
    while (!head.empty()) {
        const auto end = head.find('\n');
        const std::string_view line = head.substr(0, end);
        head = end == std::string_view::npos ? std::string_view() : head.substr(end + 1);
        const auto blank = line.find(' ');
        if (blank == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view name = line.substr(0, blank);
        const std::string_view value = line.substr(blank + 1);
        if (name == "url") {
            answer.url = value;
        } else if (name == "etag") {
            answer.etag = value;
        } else if (name == "last-modified") {
            answer.lastModified = value;
        } else if (name == "received") {
            received = ReadNumber(value);
        } else if (name == "fresh-until") {
            freshUntil = ReadNumber(value);
        } else if (name == "deprecated") {
            deprecated = ReadNumber(value);
        } else if (name == "length") {
            length = ReadNumber(value);
        } else if (name == "checksum") {
            checksum = value;
        }
    }
    if (!received || !freshUntil || !deprecated || *deprecated < 0 || *deprecated > 1 || !length ||
        *length < 0 || static_cast<uint64_t>(*length) != body.size() ||
        checksum != Hex(HashOf(body))) {
        return std::nullopt;
    }
    answer.receivedAt = *received;
    answer.freshUntil = *freshUntil;
    answer.deprecated = *deprecated == 1;
    answer.body = body;
    return answer;
}

std::error_code CreateStoreFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder.parent_path(), error);
    if (error) {
        return error;
    }
    // Only the user may look into it: the answers tell where the user lives.
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        return {errno, std::generic_category()};
    }
    return {};
}

// Keeps the newest kStoredAnswersKept files of the folder; `kept` is never removed.
void DropOldestAnswers(const fs::path& folder, const fs::path& kept) {
    struct Entry {
        fs::path path;
        fs::file_time_type time;
    };
    std::vector<Entry> entries;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == kFileExtension && entry.path() != kept) {
            entries.push_back({entry.path(), entry.last_write_time(error)});
        }
    }
    if (entries.size() < kStoredAnswersKept) {
        return;
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.time > b.time; });
    for (auto entry = entries.begin() + (kStoredAnswersKept - 1); entry != entries.end(); ++entry) {
        fs::remove(entry->path, error);
    }
}

} // namespace

fs::path AnswerStoreFolder() {
    return ChooseCacheFolder(AppFolder(), UserConfigHome(), UserCacheHome());
}

std::optional<StoredAnswer> LoadStoredAnswer(std::string_view url) {
    std::lock_guard lock(g_storeLock);
    std::string text;
    if (ReadFileText(FileOf(url), text, kStoredAnswerFileLimit)) {
        return std::nullopt;
    }
    std::optional<StoredAnswer> answer = Parse(text);
    if (!answer || answer->url != url) {
        return std::nullopt;
    }
    return answer;
}

std::error_code StoreAnswer(const StoredAnswer& answer) {
    if (answer.body.size() > kStoredAnswerBodyLimit) {
        return {};
    }
    // A line break in a line's value would end the line early and change the file's meaning.
    for (std::string_view value : {std::string_view(answer.url), std::string_view(answer.etag),
                                   std::string_view(answer.lastModified)}) {
        if (value.find_first_of("\r\n") != std::string_view::npos) {
            return std::make_error_code(std::errc::invalid_argument);
        }
    }
    std::lock_guard lock(g_storeLock);
    const fs::path folder = AnswerStoreFolder();
    if (auto error = CreateStoreFolder(folder)) {
        return error;
    }
    const fs::path file = FileOf(answer.url);
    if (auto error = ReplaceFileText(file, Serialize(answer), FileMode::Private)) {
        return error;
    }
    DropOldestAnswers(folder, file);
    return {};
}
