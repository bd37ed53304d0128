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

// Runs step count times and counts what the resident size grew by after the
// first of them.
template <typename Step>
void growth(benchmark::State& state, int count, Step step) {
    for (auto _ : state) {
        step();
        const long after_first = resident_kib();
        for (int i = 1; i < count; ++i) step();
        state.counters["growth_kib"] = resident_kib() - after_first;
        state.counters["resident_kib"] = after_first;
    }
}

void redraws(benchmark::State& state, bool ours) {
    Game& game = game_in(shipped_world());
    InFolder here(shipped_world());
    std::ifstream level("data/level.dat", std::ios::binary);
    std::string label, start;
    level >> label >> start;
    BareRecord record;
    BITMAP* picture = nullptr;
    bare_move(level, start, record, picture, kPlayerName);
    growth(state, kRedraws, [&] {
        if (ours)
            game.place.showlocation(false);
        else
            bare_redraw(record, picture, kPlayerName);
    });
    if (picture) destroy_bitmap(picture);
}

// The keys that turn the pages wait in the key buffer before the
// conversation starts; what is left of them goes afterwards.
void conversations(benchmark::State& state, bool ours) {
    const GeneratedWorld& world = generated_world(100, 100);
    Game& game = game_in(world.dir);
    InFolder here(world.dir);
    std::ifstream people("data/npc.dat", std::ios::binary);
    const std::string person = "Person00000";
    growth(state, kConversations, [&] {
        clear_keybuf();
        for (int page = 0; page < 8; ++page) simulate_keypress((KEY_SPACE << 8) | ' ');
        if (ours)
            game.people.showconv(person);
        else
            bare_conversation(people, person);
        clear_keybuf();
    });
}

}  // namespace

void register_memory() {
    once("memory_redraws/ours", [](benchmark::State& s) { redraws(s, true); });
    once("memory_redraws/bare", [](benchmark::State& s) { redraws(s, false); });
    once("memory_conversations/ours", [](benchmark::State& s) { conversations(s, true); });
    once("memory_conversations/bare", [](benchmark::State& s) { conversations(s, false); });

    Figure redraw{"resident growth, 1,000 redraws", "memory_redraws/ours", "memory_redraws/bare",
                  Measure::growth_kib};
    redraw.max_growth_kib = 1024;
    add_figure(redraw);
    Figure talk{"resident growth, 100 conversations", "memory_conversations/ours",
                "memory_conversations/bare", Measure::growth_kib};
    talk.max_growth_kib = 1024;
    add_figure(talk);
}
