// Reading the caching and waiting headers of an HTTP answer.
#include "net/ResponseHeaders.h"

#include "storage/TextLines.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>

namespace {

constexpr std::size_t kLongestValidator = 1024;
// Larger numbers mean "a very long time"; this keeps the arithmetic on them safe.
constexpr int64_t kLongestDuration = int64_t(1) << 40;

// A run of decimal digits as a number of seconds (larger ones capped); nothing for any other text.
std::optional<int64_t> ReadSeconds(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    if (text.size() > 12) {
        return kLongestDuration;
    }
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return std::min(value, kLongestDuration);
}

std::string_view Unquoted(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

void ReadCacheControl(std::string_view value, ResponseHeaders& headers) {
    while (!value.empty()) {
        const auto comma = value.find(',');
        const std::string_view item = TrimBlanksAndControls(value.substr(0, comma));
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
        const auto equals = item.find('=');
        const std::string name = AsciiLowerCase(TrimBlanksAndControls(item.substr(0, equals)));
        const std::string_view argument =
            equals == std::string_view::npos
                ? std::string_view()
                : Unquoted(TrimBlanksAndControls(item.substr(equals + 1)));
        if (name == "max-age") {
            // An unreadable max-age makes the answer stale, never fresh for long.
            headers.maxAge = ReadSeconds(argument).value_or(0);
        } else if (name == "no-store") {
            headers.noStore = true;
        } else if (name == "no-cache") {
            headers.noCache = true;
        }
    }
}

} // namespace

bool UsableValidator(std::string_view text) {
    return !text.empty() && text.size() <= kLongestValidator &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

std::optional<int64_t> ReadHttpDate(std::string_view text) {
    const std::string date(TrimBlanksAndControls(text));
    // curl_getdate reads the three HTTP forms (and a few more lenient ones).
    const time_t seconds = curl_getdate(date.c_str(), nullptr);
    if (date.empty() || seconds == -1) {
        return std::nullopt;
    }
    return static_cast<int64_t>(seconds);
}

ResponseHeaders ReadResponseHeaders(const std::vector<std::string>& lines, int64_t now) {
    ResponseHeaders headers;
    std::string retryAfter;
    for (const std::string& line : lines) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        const std::string name = AsciiLowerCase(TrimBlanksAndControls(line.substr(0, colon)));
        const std::string_view value =
            TrimBlanksAndControls(std::string_view(line).substr(colon + 1));
        if (name == "etag") {
            headers.etag = UsableValidator(value) ? std::string(value) : std::string();
        } else if (name == "last-modified") {
            headers.lastModified = UsableValidator(value) ? std::string(value) : std::string();
        } else if (name == "date") {
            headers.date = ReadHttpDate(value);
        } else if (name == "expires") {
            headers.expires = ReadHttpDate(value).value_or(0);
        } else if (name == "cache-control") {
            ReadCacheControl(value, headers);
        } else if (name == "age") {
            headers.age = ReadSeconds(value).value_or(0);
        } else if (name == "retry-after") {
            retryAfter = value;
        }
    }
    if (!retryAfter.empty()) {
        if (auto seconds = ReadSeconds(retryAfter)) {
            headers.retryAfter = seconds;
        } else if (auto until = ReadHttpDate(retryAfter)) {
            headers.retryAfter =
                std::clamp(*until - headers.date.value_or(now), int64_t(0), kLongestDuration);
        }
    }
    return headers;
}
