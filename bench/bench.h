#ifndef ABENTEUER_BENCH_BENCH_H
#define ABENTEUER_BENCH_BENCH_H

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "defs.h"
#include "locations.h"
#include "wesen.h"

// The name of the player in every measured game.
extern const char* const kPlayerName;

// One game's objects, made in a world's folder as game() makes them (the
// location shows its first screen with a fade-in) and kept for the run.
struct Game {
    player hero{kPlayerName};
    npc people;
    location place{&hero, &people};
    // The location leaves the buffer it composes on to whoever draws next
    // (in the game the title menu takes it over); here it goes with the game.
    BITMAP* screen_buffer = DoubleBuffer;  // the location's, once it has drawn
    ~Game();
};
Game& game_in(const std::string& dir);

// A figure beside its baseline: every iteration runs ours and bare in turn
// (which goes first alternates) and times them apart, so that both see the
// same load on the machine. The benchmark's time is ours; bare's time goes to
// the counter bare_ms, and ours over bare to the counter ratio. With bytes
// per iteration, ours_mb_s and bare_mb_s count the throughput.
void paired(benchmark::State& state, const std::function<void()>& ours,
            const std::function<void()>& bare, long bytes = 0);
// Registers a paired figure, measured by medians over several repetitions.
benchmark::internal::Benchmark* timed(const std::string& name,
                                      std::function<void(benchmark::State&)> run);
// A figure measured once, by its counters.
benchmark::internal::Benchmark* once(const std::string& name,
                                     std::function<void(benchmark::State&)> run);

// The resident size of this process, in KiB.
long resident_kib();

void register_screens();
void register_lookups();
void register_menu();
void register_memory();
void register_check();

#endif
