// Resident memory after many redraws and conversations, against the size
// after the first: what a long game would add.

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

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
const int kMoves = 1000;
const int kMovesFirst = 100;  // what the pictures kept may take first

// Runs step count times and tells how much the resident size grew after
// the first (or the first first) of them.
template <typename Step>
long growth(int count, Step step, int first = 1) {
    for (int i = 0; i < first; ++i) step();
    const long after_first = resident_kib();
    for (int i = first; i < count; ++i) step();
    return resident_kib() - after_first;
}

// Every place of the level file, in the file's order.
std::vector<std::string> place_names(std::istream& level) {
    std::vector<std::string> names;
    std::string line;
    while (std::getline(level, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 2 && line.front() == '<' && line.back() == '>')
            names.push_back(line.substr(1, line.size() - 2));
    }
    level.clear();
    return names;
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

// Round after round through every place of the shipped world.
void moves(benchmark::State& state) {
    Game& game = game_in(shipped_world());
    InFolder here(shipped_world());
    std::ifstream level("data/level.dat", std::ios::binary);
    const std::vector<std::string> names = place_names(level);
    BareRecord record;
    BITMAP* picture = nullptr;
    std::size_t ours = 0, bare = 0;
    for (auto _ : state) {
        state.counters["growth_kib"] = growth(
            kMoves, [&] { game.place.Move(names[ours++ % names.size()]); }, kMovesFirst);
        state.counters["bare_growth_kib"] = growth(
            kMoves,
            [&] { bare_move(level, names[bare++ % names.size()], record, picture, kPlayerName); },
            kMovesFirst);
        state.counters["places"] = static_cast<double>(names.size());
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
    once("memory_moves", moves);

    Figure redraw{"resident growth, 1,000 redraws", "memory_redraws", Measure::growth_kib};
    redraw.max_growth_kib = 1024;
    add_figure(redraw);
    Figure talk{"resident growth, 100 conversations", "memory_conversations", Measure::growth_kib};
    talk.max_growth_kib = 1024;
    add_figure(talk);
    Figure walk{"resident growth, 1,000 moves through every place after the first 100",
                "memory_moves", Measure::growth_kib};
    walk.max_growth_kib = 1024;
    add_figure(walk);
}
