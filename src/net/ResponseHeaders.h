// What an HTTP answer's headers say about keeping it, asking for it again and waiting.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Times are seconds since the epoch; durations seconds.
struct ResponseHeaders {
    std::string etag;         // ETag as sent (a weak "W/" mark and the quotes included)
    std::string lastModified; // Last-Modified as sent
    std::optional<int64_t> date;
    // Expires; a date that cannot be read counts as long past ("already expired", as HTTP has it).
    std::optional<int64_t> expires;
    std::optional<int64_t> maxAge; // Cache-Control max-age
    int64_t age = 0;               // Age: how long the answer sat in caches on the way
    bool noStore = false;          // Cache-Control no-store: the answer must not be kept
    bool noCache = false;          // Cache-Control no-cache: usable only after asking again
    // Retry-After as a wait from now: a number of seconds, or an HTTP date measured against the
    // answer's own Date (so a server clock that is off does not matter) or else against `now`.
    std::optional<int64_t> retryAfter;
};

// Reads the header lines of one answer ("Name: value", names in any letter case; the status
// line and line ends are allowed and skipped). A header given twice counts with its last value,
// except Cache-Control, whose directives add up. Validators holding anything but printable
// ASCII, or longer than 1,024 characters, are dropped: they go back to the server in a request
// header.
ResponseHeaders ReadResponseHeaders(const std::vector<std::string>& lines, int64_t now);

// Whether a validator may go back to the server in a request header: printable ASCII only
// (no line break can end the header early), at most 1,024 characters, not empty.
bool UsableValidator(std::string_view text);

// An HTTP date (IMF-fixdate, RFC 850 or asctime form) as seconds since the epoch.
std::optional<int64_t> ReadHttpDate(std::string_view text);
