// Fuzzes GetTagPairs against a direct transcription of its description, which cuts the
// consumed head off a copy of the document for every pair.
#include "extract/XMLParser.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>

namespace {

// 1-based position of the first occurrence of `needle` in `text` at `from` or later; 0 when
// there is none or `from` lies beyond the end.
std::size_t Find(const std::string& needle, const std::string& text, std::size_t from = 1) {
    if (from > text.size()) {
        return 0;
    }
    const std::size_t found = text.find(needle, from - 1);
    return found == std::string::npos ? 0 : found + 1;
}

// Opening tag position and end position of one tag in the work text; 0 for a miss.
std::pair<std::size_t, std::size_t> FindTag(const std::string& work, const std::string& name) {
    const std::size_t open = Find("<" + name + ">", work);
    std::size_t end = Find("</" + name + ">", work);
    if (end == 0) {
        end = Find(">", work, open + name.size() + 2);
    }
    return {open, end};
}

std::string Value(const std::string& work, std::size_t open, std::size_t end,
                  const std::string& name) {
    const long count = static_cast<long>(end) - static_cast<long>(open + name.size() + 2);
    return count > 0 ? work.substr(open + name.size() + 1, count) : "";
}

std::string ReferenceTagPairs(std::string work, const std::string& first,
                              const std::string& second) {
    std::string result;
    while (true) {
        const auto [a, b] = FindTag(work, first);
        if (a == 0 || b == 0) {
            break;
        }
        const auto [c, d] = FindTag(work, second);
        if (c == 0 || d == 0) {
            break;
        }
        result += Value(work, a, b, first) + "@" + Value(work, c, d, second) + "\n";
        work.erase(0, std::min(work.size(), std::max(b, d) + 1));
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string first = input.ConsumeRandomLengthString(3);
    const std::string second = input.ConsumeRandomLengthString(3);
    const std::string document = input.ConsumeRemainingBytesAsString();
    if (GetTagPairs(document, first, second) != ReferenceTagPairs(document, first, second)) {
        std::abort();
    }
    return 0;
}
