// A weather answer as large as its cap (8 MB) over loopback: DownloadUrl plain and with
// PartialDownload followed, beside the curl command-line tool fetching the same URL. Counters give
// the times and their ratios.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/mman.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

#include "FixtureProcess.h"
#include "net/Download.h"

extern char** environ;

namespace {

constexpr int kBodySize = static_cast<int>(kWeatherAnswerLimits.maxBytes);

using Clock = std::chrono::steady_clock;

double SecondsOf(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

Clock::duration TimeDownloadUrl(const std::string& url, bool keepPartial) {
    const auto start = Clock::now();
    const DownloadResult result = DownloadUrl(false, "", url, keepPartial);
    const auto elapsed = Clock::now() - start;
    if (result.status != 0 || result.text.size() != kBodySize) {
        throw std::runtime_error("DownloadUrl failed with status " + std::to_string(result.status));
    }
    return elapsed;
}

Clock::duration TimeCurlTool(const std::string& url) {
    std::vector<std::string> argv{"curl", "-s", "-f",        "--http1.0", "--noproxy",
                                  "*",    "-o", "/dev/null", url};
    std::vector<char*> args;
    for (auto& arg : argv) {
        args.push_back(arg.data());
    }
    args.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, args.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the curl tool failed");
    }
    return Clock::now() - start;
}

// Filling fresh pages for one body: what keeping the document costs beyond the transfer
// (the curl tool writes to /dev/null and keeps nothing). Mapped directly, so that the
// allocator's reuse of freed blocks neither helps nor disturbs the other figures.
Clock::duration TimeFreshBody() {
    const auto start = Clock::now();
    void* pages =
        mmap(nullptr, kBodySize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) {
        throw std::runtime_error("cannot map memory");
    }
    std::memset(pages, 'x', kBodySize);
    benchmark::ClobberMemory();
    munmap(pages, kBodySize);
    return Clock::now() - start;
}

// All three fetches run in every iteration, in turn, so that a busy machine slows them alike.
void BM_DownloadWeatherCap(benchmark::State& state) {
    FixtureProcess server = FixtureProcess::HttpServer();
    const std::string url =
        server.BaseUrl() + "/large/" + std::to_string(kBodySize) + "?piece=65536";
    TimeDownloadUrl(url, false); // warms up libcurl and the server's cached body

    Clock::duration plain{}, partial{}, tool{}, fresh{};
    for (auto _ : state) {
        plain += TimeDownloadUrl(url, false);
        partial += TimeDownloadUrl(url, true);
        tool += TimeCurlTool(url);
        fresh += TimeFreshBody();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = SecondsOf(plain) * 1000 / runs;
    state.counters["partial_ms"] = SecondsOf(partial) * 1000 / runs;
    state.counters["curl_tool_ms"] = SecondsOf(tool) * 1000 / runs;
    state.counters["fresh_body_ms"] = SecondsOf(fresh) * 1000 / runs;
    state.counters["partial_vs_plain"] = SecondsOf(partial) / SecondsOf(plain);
    state.counters["plain_vs_curl_tool"] = SecondsOf(plain) / SecondsOf(tool);
    state.SetBytesProcessed(static_cast<int64_t>(runs) * 3 * kBodySize);
}

BENCHMARK(BM_DownloadWeatherCap)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
