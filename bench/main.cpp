// Measures the game's screens and lookups beside bare baselines from the
// same run and ends with a table of both, their ratios and the targets.
// Run it on a display of 800x600 (scripts/bench.sh starts a private one).

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "bench.h"
#include "game.h"
#include "summary.h"
#include "worlds.h"

const char* const kPlayerName = "Messer";

Game& game_in(const std::string& dir) {
    static std::map<std::string, std::unique_ptr<Game>> games;
    auto& game = games[dir];
    if (!game) {
        InFolder here(dir);
        game = std::make_unique<Game>();
    }
    return *game;
}

Game::~Game() {
    if (DoubleBuffer == screen_buffer) DoubleBuffer = nullptr;
    destroy_bitmap(screen_buffer);
}

namespace {
const int kRepetitions = 9;
}

void paired(benchmark::State& state, const std::function<void()>& ours,
            const std::function<void()>& bare, long bytes) {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](const std::function<void()>& run) {
        const Clock::time_point start = Clock::now();
        run();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double ours_total = 0, bare_total = 0;
    bool ours_first = true;
    for (auto _ : state) {
        double ours_time, bare_time;
        if (ours_first) {
            ours_time = seconds(ours);
            bare_time = seconds(bare);
        } else {
            bare_time = seconds(bare);
            ours_time = seconds(ours);
        }
        ours_first = !ours_first;
        state.SetIterationTime(ours_time);
        ours_total += ours_time;
        bare_total += bare_time;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bare_total / n * 1e3;
    state.counters["ratio"] = ours_total / bare_total;
    if (bytes > 0) {
        state.counters["ours_mb_s"] = bytes * n / ours_total / 1e6;
        state.counters["bare_mb_s"] = bytes * n / bare_total / 1e6;
    }
}

benchmark::internal::Benchmark* timed(const std::string& name,
                                      std::function<void(benchmark::State&)> run) {
    return benchmark::RegisterBenchmark(name.c_str(), run)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
}

benchmark::internal::Benchmark* once(const std::string& name,
                                     std::function<void(benchmark::State&)> run) {
    return benchmark::RegisterBenchmark(name.c_str(), run)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(1);
}

int main(int argc, char** argv) {
    // The repetitions of all figures run in a random order, so that a spell
    // of load on the machine does not fall on one figure alone.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    init();
    register_screens();
    register_menu();
    register_lookups();
    register_memory();
    register_check();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
