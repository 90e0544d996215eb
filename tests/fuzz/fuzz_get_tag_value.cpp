// Fuzzes GetTagValue: no crash, no hang, and the result is always a piece of the document.
#include "extract/XMLParser.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // Short names, so that markers built from them occur in the document now and then.
    const std::string parent = input.ConsumeBool() ? input.ConsumeRandomLengthString(4) : "";
    const std::string tag = input.ConsumeRandomLengthString(4);
    const std::string attribute = input.ConsumeBool() ? input.ConsumeRandomLengthString(4) : "";
    const char quote = input.ConsumeBool() ? '"' : input.ConsumeIntegral<char>();
    const std::string document = input.ConsumeRemainingBytesAsString();

    const std::string value = GetTagValue(document, parent, tag, attribute, quote);
    if (document.find(value) == std::string::npos) {
        std::abort();
    }
    return 0;
}
