// Arbitrary bytes as a profile file holding a towns block: saving a list and loading it
// back returns the list, and the lines outside the block stay as they were.
#include "FuzzSupport.h"

#include "storage/ProfileFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

namespace {

bool IsTownLine(const std::string& line) {
    return line.size() > 2 && line.starts_with("ST") && line[2] >= '0' && line[2] <= '9';
}

bool IsMarker(const std::string& line) {
    return SameTextIgnoringCase(line, "marker1") || SameTextIgnoringCase(line, "marker2");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    ScratchAppFolder();
    SetCurrentProfile("fuzz");
    FuzzedDataProvider data(bytes, size);

    std::vector<std::string> list(data.ConsumeIntegralInRange<std::size_t>(0, 40));
    for (auto& entry : list) {
        entry = data.ConsumeRandomLengthString(24);
        std::erase_if(entry, [](char c) { return c == '\r' || c == '\n'; });
    }
    const std::size_t blockAt = data.ConsumeIntegral<uint16_t>();
    const std::size_t oldTowns = data.ConsumeIntegralInRange<std::size_t>(0, 3);

    // Outside lines hold no town or marker lines: those would belong to the list.
    auto outside = SplitLines(data.ConsumeRemainingBytesAsString());
    std::erase_if(outside, [](const auto& line) { return IsTownLine(line) || IsMarker(line); });
    std::vector<std::string> lines = outside;
    std::vector<std::string> block = {"marker1"};
    for (std::size_t i = 0; i < oldTowns; ++i) {
        block.push_back("ST" + std::to_string(i) + "=old@" + std::to_string(i));
    }
    block.emplace_back("marker2");
    lines.insert(lines.begin() + std::ptrdiff_t(std::min(blockAt, lines.size())), block.begin(),
                 block.end());
    const auto file = ProfileFilePath();
    WriteBytes(file, JoinLines(lines));

    SaveTownsList(list);
    std::vector<std::string> loaded = {"stale"};
    LoadTownsList(loaded);

    Check(loaded == list, "the saved list loads back");
    auto after = SplitLines(ReadBytes(file));
    Check(after.size() >= list.size() + 2, "the block is at the end");
    after.resize(after.size() - list.size() - 2);
    Check(KeepsOtherLines(outside, after, 2), "the lines outside the block are kept");
    return 0;
}
