// Resident memory after many redraws and conversations, against the size
// after the first: what a long game would add.

#include <unistd.h>

#include <fstream>

#include "bare.h"
#include "bench.h"
#include "summary.h"
#include "worlds.h"

long resident_kib() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

namespace {

const int kRedraws = 1000;
const int kConversations = 100;

// Runs step count times and tells how much the resident size grew after
// the first of them.
template <typename Step>
long growth(int count, Step step) {
    step();
    const long after_first = resident_kib();
    for (int i = 1; i < count; ++i) step();
    return resident_kib() - after_first;
}

void redraws(benchmark::State& state) {
    Game& game = game_in(shipped_world());
    InFolder here(shipped_world());
    std::ifstream level("data/level.dat", std::ios::binary);
    std::string label, start;
    level >> label >> start;
    BareRecord record;
    BITMAP* picture = nullptr;
    bare_move(level, start, record, picture, kPlayerName);
    for (auto _ : state) {
        state.counters["growth_kib"] = growth(kRedraws, [&] { game.place.showlocation(false); });
        state.counters["bare_growth_kib"] =
            growth(kRedraws, [&] { bare_redraw(record, picture, kPlayerName); });
        state.counters["resident_kib"] = resident_kib();
    }
    if (picture) destroy_bitmap(picture);
}

// The keys that turn the pages wait in the key buffer before the
// conversation starts; what is left of them goes afterwards.
template <typename Talk>
void with_keys(Talk talk) {
    clear_keybuf();
    for (int page = 0; page < 8; ++page) simulate_keypress((KEY_SPACE << 8) | ' ');
    talk();
    clear_keybuf();
}

void conversations(benchmark::State& state) {
    const GeneratedWorld& world = generated_world(100, 100);
    Game& game = game_in(world.dir);
    InFolder here(world.dir);
    std::ifstream people("data/npc.dat", std::ios::binary);
    const std::string person = "Person00000";
    for (auto _ : state) {
        state.counters["growth_kib"] =
            growth(kConversations, [&] { with_keys([&] { game.people.showconv(person); }); });
        state.counters["bare_growth_kib"] =
            growth(kConversations, [&] { with_keys([&] { bare_conversation(people, person); }); });
    }
}

}  // namespace

void register_memory() {
    once("memory_redraws", redraws);
    once("memory_conversations", conversations);

    Figure redraw{"resident growth, 1,000 redraws", "memory_redraws", Measure::growth_kib};
    redraw.max_growth_kib = 1024;
    add_figure(redraw);
    Figure talk{"resident growth, 100 conversations", "memory_conversations", Measure::growth_kib};
    talk.max_growth_kib = 1024;
    add_figure(talk);
}
