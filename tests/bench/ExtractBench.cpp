// Benchmarks of the towns-list parsers on generated lists of 10 000, 100 000 and 200 000 towns (the
// JSON ones about 1 MB and 10 MB), and of one display pass over the sample weather answer,
// with a small profile and with the shipped world-towns profile, over a JSON answer of about
// 10 KB, and over one of 8 MB whose values follow a long flat array.
#include "GeneratedInput.h"

#include "extract/AnswerCheck.h"
#include "extract/ShownWeather.h"
#include "extract/WeatherAnswer.h"
#include "extract/XMLParser.h"
#include "net/Download.h"
#include "storage/Global.h"
#include "storage/ProfileFile.h"
#include "towns/TownsList.h"
#include "towns/TownsListCounter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

void BM_GetTagPairs(benchmark::State& state) {
    const std::string list = XmlFormTownsList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetTagPairs(list, "name", "id"));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(list.size()));
}
BENCHMARK(BM_GetTagPairs)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void ParseTownsListIn(benchmark::State& state, int form, const std::string& list) {
    Profile().UseTownsListForm(form);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseTownsList(list));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(list.size()));
    Profile().UseJsonProfile(false);
}

void BM_ParseTownsList_TextForm(benchmark::State& state) {
    ParseTownsListIn(state, 0, TextFormTownsList(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ParseTownsList_TextForm)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_ParseTownsList_XmlForm(benchmark::State& state) {
    ParseTownsListIn(state, 1, XmlFormTownsList(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ParseTownsList_XmlForm)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_ParseTownsList_JsonForm(benchmark::State& state) {
    ParseTownsListIn(state, 2, JsonFormTownsList(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ParseTownsList_JsonForm)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The largest accepted list read on the towns thread, and a hostile 60 MB list of bare numbers,
// which is refused once it holds more values than any accepted list.
void BM_ReadTownsList_LargestJsonList(benchmark::State& state) {
    const std::string list = JsonFormTownsList(static_cast<int>(kMaxTownsCount));
    const TownsListForm form{2, "results", "{name}, {country_code}", "{latitude:4}&{longitude:4}"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadTownsList(list, form));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(list.size()));
}
BENCHMARK(BM_ReadTownsList_LargestJsonList)->Unit(benchmark::kMillisecond);

void BM_ReadTownsList_HostileZeros(benchmark::State& state) {
    std::string zeros = "[0";
    while (zeros.size() < 60'000'000) {
        zeros += ",0";
    }
    zeros += ']';
    const TownsListForm form{2, "", "name", "id"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadTownsList(zeros, form));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(zeros.size()));
}
BENCHMARK(BM_ReadTownsList_HostileZeros)->Unit(benchmark::kMillisecond);

// The progress display's count of a list arriving in 64 KiB blocks.
void BM_TownsListCounter_JsonList(benchmark::State& state) {
    const std::string list = JsonFormTownsList(100'000);
    for (auto _ : state) {
        TownsListCounter counter({2, "results", "name", "id"});
        for (std::size_t at = 0; at < list.size(); at += 65536) {
            counter.Feed(std::string_view(list).substr(at, 65536));
        }
        benchmark::DoNotOptimize(counter.Count());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(list.size()));
}
BENCHMARK(BM_TownsListCounter_JsonList)->Unit(benchmark::kMillisecond);

std::string Fixture(const char* name) {
    std::ifstream file(std::string(BREEZEL_FIXTURES_DIR "/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What follows a download: the answer read once, the check that it is the service's, and
// every text the info window and the tray show (the fetch thread does the first two, the main
// thread the last).
void RunDisplayPass(benchmark::State& state, const std::string& answer) {
    for (auto _ : state) {
        const WeatherAnswer read(answer);
        benchmark::DoNotOptimize(AnswerHoldsAnyQuantity(read));
        benchmark::DoNotOptimize(ShownWeatherTexts(read));
    }
}

// The display pass with the given number of towns stored in the profile: the profile is read
// at every value, so its size must not slow the pass down.
void BM_ExtractWeatherValue_DisplayPass(benchmark::State& state) {
    Profile().StoreTowns(static_cast<int>(state.range(0)));
    RunDisplayPass(state, Fixture("extract/weather-answer.xml"));
}
BENCHMARK(BM_ExtractWeatherValue_DisplayPass)
    ->ArgName("towns")
    ->Arg(0)
    ->Arg(10'000)
    ->Unit(benchmark::kMicrosecond);

// The worst answer a hostile server can make the main thread extract from: as large as a
// weather answer may be, every byte a "<" that starts a tag search.
void BM_ExtractWeatherValue_DisplayPassAtTheCap(benchmark::State& state) {
    Profile().StoreTowns(0);
    const std::string answer(kWeatherAnswerLimits.maxBytes, '<');
    RunDisplayPass(state, answer);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(answer.size()));
}
BENCHMARK(BM_ExtractWeatherValue_DisplayPassAtTheCap)->Unit(benchmark::kMillisecond);

// The same with the shipped MET Norway profile, whose world towns block makes it some
// 400 KB, over its sample answer.
void BM_ExtractWeatherValue_DisplayPass_ShippedProfile(benchmark::State& state) {
    Profile().UseShippedProfile("MET Norway");
    RunDisplayPass(state, Fixture("profiles/met-norway-classic.xml"));
    SetCurrentProfile("Bench");
}
BENCHMARK(BM_ExtractWeatherValue_DisplayPass_ShippedProfile)->Unit(benchmark::kMillisecond);

void BM_ExtractWeatherValue_JsonDisplayPass(benchmark::State& state) {
    Profile().UseJsonProfile(true);
    const std::string answer = JsonWeatherAnswer();
    RunDisplayPass(state, answer);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(answer.size()));
    Profile().UseJsonProfile(false);
}
BENCHMARK(BM_ExtractWeatherValue_JsonDisplayPass)->Unit(benchmark::kMicrosecond);

// A hostile JSON answer of about 8 MB whose values stand after a long flat array: the pass
// must read it once, not once per quantity.
void BM_ExtractWeatherValue_JsonDisplayPassAfterFlatArray(benchmark::State& state) {
    Profile().UseJsonProfile(true);
    std::string answer = R"({"filler":[0)";
    while (answer.size() < 8'000'000) {
        answer.append(",0");
    }
    answer.append("],").append(JsonWeatherAnswer().substr(1));
    RunDisplayPass(state, answer);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(answer.size()));
    Profile().UseJsonProfile(false);
}
BENCHMARK(BM_ExtractWeatherValue_JsonDisplayPassAfterFlatArray)->Unit(benchmark::kMillisecond);

} // namespace
