// The last good answer of each service address, kept across restarts with what is needed to ask
// whether it is still current (its validators) and until when it may be used without asking.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// Times are seconds since the epoch on this machine's clock.
struct StoredAnswer {
    std::string url; // the address as requested (town id put in)
    std::string body;
    std::string etag;
    std::string lastModified;
    int64_t receivedAt = 0;  // when the service last sent or confirmed the body
    int64_t freshUntil = 0;  // until when it may be used without asking; 0: ask every time
    bool deprecated = false; // the service marks this version of its answer as deprecated
};

// At most this many addresses are kept; storing another drops the oldest.
inline constexpr std::size_t kStoredAnswersKept = 16;

// The store's folder (see ChooseCacheFolder), for the current applet folder.
std::filesystem::path AnswerStoreFolder();

// The kept answer of the address. Nothing when none is kept, or when its file is damaged,
// cut short, of another format or of another address: such a file is never used, and the
// next answer for the address replaces it.
std::optional<StoredAnswer> LoadStoredAnswer(std::string_view url);

// Keeps the answer under its address in a file of its own, readable by the user alone, written
// atomically. A body larger than kStoredAnswerBodyLimit is not kept. Returns the failure of
// the folder or the file, if any.
std::error_code StoreAnswer(const StoredAnswer& answer);
