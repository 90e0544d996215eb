// Benchmark of the forecast part of a display pass: the shipped MET Norway profile (with its
// world towns block) over a classic answer of real size, about ten days with hourly periods
// for the first two and a half days and six-hourly ones after (some 100 KB).
#include "GeneratedInput.h"

#include "extract/ShownForecast.h"
#include "storage/Global.h"
#include "storage/ProfileFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

std::string MetTime(int64_t seconds) {
    const CivilDate date = CivilFromDays(seconds / 86400);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:00:00Z", date.year, date.month, date.day,
                  static_cast<int>(seconds % 86400 / 3600));
    return text;
}

std::string MetRecord(int64_t from, int64_t to, const std::string& inner) {
    return "<time datatype=\"forecast\" from=\"" + MetTime(from) + "\" to=\"" + MetTime(to) +
           "\">\n<location altitude=\"12\" latitude=\"59.9127\" longitude=\"10.7461\">\n" + inner +
           "</location>\n</time>\n";
}

std::string MetClassicAnswer(int64_t start) {
    std::string answer = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<weatherdata>\n"
                         "<product class=\"pointData\">\n";
    const std::string instant =
        "<temperature id=\"TTT\" unit=\"celsius\" value=\"-3.4\"/>\n"
        "<windDirection id=\"dd\" deg=\"204.6\" name=\"SW\"/>\n"
        "<windSpeed id=\"ff\" mps=\"7.3\" beaufort=\"4\" name=\"Laber bris\"/>\n"
        "<humidity value=\"87.3\" unit=\"percent\"/>\n"
        "<pressure id=\"pr\" unit=\"hPa\" value=\"1004.7\"/>\n"
        "<cloudiness id=\"NN\" percent=\"71.1\"/>\n"
        "<dewpointTemperature id=\"TD\" unit=\"celsius\" value=\"-5.2\"/>\n";
    const std::string interval = "<precipitation unit=\"mm\" value=\"0.3\"/>\n"
                                 "<minTemperature id=\"TTT\" unit=\"celsius\" value=\"-4.1\"/>\n"
                                 "<maxTemperature id=\"TTT\" unit=\"celsius\" value=\"-2.6\"/>\n"
                                 "<symbol id=\"Snow\" number=\"13\" code=\"snow\"/>\n";
    for (int hour = 0; hour < 240; hour += hour < 60 ? 1 : 6) {
        const int64_t at = start + hour * 3600;
        answer += MetRecord(at, at, instant);
        if (hour < 60) {
            answer += MetRecord(at, at + 3600, interval);
        }
        answer += MetRecord(at, at + 6 * 3600, interval);
    }
    return answer + "</product>\n</weatherdata>\n";
}

void BM_ShownForecastDays_MetNorway(benchmark::State& state) {
    Profile().UseShippedProfile("MET Norway");
    const ForecastClock clock = SystemForecastClock();
    const std::string answer = MetClassicAnswer(clock.nowUtc / 3600 * 3600);
    for (auto _ : state) {
        const auto days = ShownForecastDays(answer, clock);
        if (days.size() != 3) {
            state.SkipWithError("the answer should give three days");
        }
        benchmark::DoNotOptimize(days);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(answer.size()));
    SetCurrentProfile("Bench");
}
BENCHMARK(BM_ShownForecastDays_MetNorway)->Unit(benchmark::kMillisecond);

} // namespace
