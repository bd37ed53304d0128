// Measures the game's screens and lookups beside bare baselines from the
// same run and ends with a table of both, their ratios and the targets.
// Run it on a display of 800x600 (scripts/bench.sh starts a private one).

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

namespace {
const int kRepetitions = 9;
}

benchmark::internal::Benchmark* timed(const std::string& name,
                                      std::function<void(benchmark::State&)> run) {
    return benchmark::RegisterBenchmark(name.c_str(), run)
        ->UseRealTime()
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
    register_lookups();
    register_memory();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
