// Arbitrary answers and field references through the forecast reader and the grouping into
// days, in XML and JSON, records and arrays: no crash, no hang, no stack exhaustion; never
// more periods than the cap nor more days than asked, and every temperature within its cap.
#include "extract/ForecastDays.h"
#include "extract/ForecastReader.h"

#include "FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    ForecastLayout layout;
    layout.json = input.ConsumeBool();
    layout.arrays = input.ConsumeBool();
    layout.zonelessIsUtc = input.ConsumeBool();
    // Short references, so that they name elements and members of the answer now and then.
    layout.list = input.ConsumeRandomLengthString(6);
    layout.time = input.ConsumeRandomLengthString(12);
    layout.end = input.ConsumeRandomLengthString(8);
    layout.temperature = input.ConsumeRandomLengthString(8);
    layout.high = input.ConsumeRandomLengthString(8);
    layout.low = input.ConsumeRandomLengthString(8);
    layout.code = input.ConsumeRandomLengthString(8);
    const int64_t offset = input.ConsumeIntegralInRange<int64_t>(-14 * 3600, 14 * 3600);
    const ForecastClock clock{input.ConsumeIntegralInRange<int64_t>(0, 8'000'000'000),
                              [offset](int64_t) {
                                  return offset;
                              }};
    const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(1, 7);
    const std::string answer = input.ConsumeRemainingBytesAsString();

    const std::vector<ForecastPeriod> periods = ReadForecastPeriods(answer, layout);
    Check(periods.size() <= kMaxForecastPeriods, "periods within the cap");
    for (const ForecastPeriod& period : periods) {
        for (const auto& value : {period.temperature, period.high, period.low}) {
            Check(!value || std::fabs(*value) <= kMaxForecastTemperature, "temperature capped");
        }
    }
    Check(GroupForecastDays(periods, clock, count).size() <= count, "days within the count");
    return 0;
}
