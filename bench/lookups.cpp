// Moves and lookups in generated worlds of several sizes, and the search
// for a person in a large people file. Each goes to the far end of its file,
// the most a linear scan from the top can cost.

#include <fstream>

#include "bare.h"
#include "bench.h"
#include "levelfile.h"
#include "peoplefile.h"
#include "summary.h"
#include "worlds.h"

namespace {

const int kSizes[] = {100, 1000, 10000};
const int kPeople = 100;
const int kPeopleForSearch = 10000;

// Back and forth between the last two locations of the file.
struct Shuttle {
    const GeneratedWorld& world;
    bool to_last = false;
    const std::string& next() {
        to_last = !to_last;
        return to_last ? world.last : world.next_to_last;
    }
    // Bytes read from the top of the file up to the header, on average.
    long bytes_scanned() const {
        return (world.bytes_before_last + world.bytes_before_next_to_last) / 2;
    }
};

// A whole move: the lookup, the location's picture, the redraw.
void move(benchmark::State& state, int size, bool ours) {
    const GeneratedWorld& world = generated_world(size, kPeople);
    Game& game = game_in(world.dir);
    InFolder here(world.dir);
    Shuttle shuttle{world};
    std::ifstream level("data/level.dat", std::ios::binary);
    BareRecord record;
    BITMAP* picture = nullptr;
    for (auto _ : state) {
        if (ours)
            game.place.Move(shuttle.next());
        else
            bare_move(level, shuttle.next(), record, picture, kPlayerName);
    }
    if (picture) destroy_bitmap(picture);
}

// The lookup alone: the scan and the record's fields.
void lookup(benchmark::State& state, int size, bool ours) {
    const GeneratedWorld& world = generated_world(size, kPeople);
    Shuttle shuttle{world};
    std::ifstream level(world.dir + "/data/level.dat", std::ios::binary);
    LocationRecord record;
    BareRecord bare;
    for (auto _ : state) {
        const bool found = ours ? read_location_record(level, shuttle.next(), record)
                                : bare_lookup(level, shuttle.next(), bare);
        if (!found) state.SkipWithError("record not found");
    }
    state.SetBytesProcessed(state.iterations() * shuttle.bytes_scanned());
}

void person_search(benchmark::State& state, bool ours) {
    const GeneratedWorld& world = generated_world(kPeople, kPeopleForSearch);
    std::ifstream people(world.dir + "/data/npc.dat", std::ios::binary);
    for (auto _ : state) {
        const bool found = ours ? find_person(people, world.last_person)
                                : bare_find_line(people, "<" + world.last_person + ">");
        if (!found) state.SkipWithError("person not found");
    }
    state.SetBytesProcessed(state.iterations() * world.bytes_before_last_person);
}

}  // namespace

void register_lookups() {
    for (int size : kSizes) {
        const std::string n = std::to_string(size);
        timed("move/" + n + "/ours", [size](benchmark::State& s) { move(s, size, true); });
        timed("move/" + n + "/bare", [size](benchmark::State& s) { move(s, size, false); });
        timed("lookup/" + n + "/ours", [size](benchmark::State& s) { lookup(s, size, true); });
        timed("lookup/" + n + "/bare", [size](benchmark::State& s) { lookup(s, size, false); });
    }
    timed("person_search/ours", [](benchmark::State& s) { person_search(s, true); });
    timed("person_search/bare", [](benchmark::State& s) { person_search(s, false); });

    for (int size : kSizes) {
        const std::string n = std::to_string(size);
        Figure whole{"move, " + n + " locations", "move/" + n + "/ours", "move/" + n + "/bare"};
        if (size == 10000) whole.max_ms = 10;
        add_figure(whole);
        Figure scan{"- its lookup, " + n + " locations", "lookup/" + n + "/ours",
                    "lookup/" + n + "/bare", Measure::throughput};
        if (size == 10000) scan.min_mb_s = 500;
        add_figure(scan);
    }
    Figure search{"conversation search, 10,000 people", "person_search/ours", "person_search/bare",
                  Measure::throughput};
    search.min_mb_s = 500;
    add_figure(search);
}
