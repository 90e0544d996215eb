// Arbitrary documents and member paths through the JSON reading of weather answers and towns
// lists: no crash, no hang, no stack exhaustion; a document that cannot nest past the depth
// bound is complete exactly when nlohmann's own check accepts it, and a root member is found
// exactly when nlohmann's tree holds it; a town entry stays one line.
#include "extract/JsonDocument.h"
#include "extract/WeatherAnswer.h"
#include "towns/JsonTownsList.h"
#include "towns/TownEntry.h"

#include "FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // Short paths, so that they name members of the document now and then.
    const std::string parent = input.ConsumeBool() ? input.ConsumeRandomLengthString(6) : "";
    const std::string element = input.ConsumeRandomLengthString(6);
    const std::string member = input.ConsumeBool() ? input.ConsumeRandomLengthString(6) : "";
    const std::string document = input.ConsumeRemainingBytesAsString();

    const JsonDocument json(document);
    const WeatherAnswer answer(document, [](auto, auto, auto) { return std::string("JSON"); });
    (void)answer.Find(parent, element, member);
    std::size_t entries = 0;
    (void)JsonTownEntries(document, parent, "{" + element + "}", member, 64,
                          [&entries](std::string_view name, std::string_view id) {
                              const std::string entry = TownEntry(name, id);
                              Check(entry.find('\n') == std::string::npos,
                                    "a town entry stays one line");
                              Check(std::count(entry.begin(), entry.end(), '@') == 1,
                                    "a town entry holds only its separator '@'");
                              return ++entries < 64;
                          });

    const auto openings = std::count_if(document.begin(), document.end(),
                                        [](char c) { return c == '[' || c == '{'; });
    if (openings > static_cast<long>(kMaxJsonDepth)) {
        return 0;
    }
    const bool accepted = nlohmann::json::accept(document.begin(), document.end());
    Check(json.Complete() == accepted, "complete exactly when well-formed");
    if (accepted) {
        const nlohmann::json tree = nlohmann::json::parse(document.begin(), document.end());
        if (tree.is_object() && !element.empty() && element.find('.') == std::string::npos) {
            const bool found = json.Resolve(json.Root(), element) != JsonDocument::kNoValue;
            Check(tree.contains(element) == found, "a root member is found when the tree has it");
        }
    }
    return 0;
}
