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

const int kSizes[] = {100, 10000, 100000};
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
void move(benchmark::State& state, int size) {
    const GeneratedWorld& world = generated_world(size, kPeople);
    Game& game = game_in(world.dir);
    InFolder here(world.dir);
    Shuttle ours{world}, bare{world};
    std::ifstream level("data/level.dat", std::ios::binary);
    BareRecord record;
    BITMAP* picture = nullptr;
    paired(
        state, [&] { game.place.Move(ours.next()); },
        [&] { bare_move(level, bare.next(), record, picture, kPlayerName); });
    if (picture) destroy_bitmap(picture);
}

// The lookup alone: the scan and the record's fields.
void lookup(benchmark::State& state, int size) {
    const GeneratedWorld& world = generated_world(size, kPeople);
    Shuttle ours{world}, bare{world};
    std::ifstream ours_level(world.dir + "/data/level.dat", std::ios::binary);
    std::ifstream bare_level(world.dir + "/data/level.dat", std::ios::binary);
    LocationRecord ours_record;
    BareRecord bare_record;
    paired(
        state,
        [&] {
            if (!read_location_record(ours_level, ours.next(), ours_record))
                state.SkipWithError("record not found");
        },
        [&] { bare_lookup(bare_level, bare.next(), bare_record); }, ours.bytes_scanned());
}

void person_search(benchmark::State& state) {
    const GeneratedWorld& world = generated_world(kPeople, kPeopleForSearch);
    std::ifstream ours_people(world.dir + "/data/npc.dat", std::ios::binary);
    std::ifstream bare_people(world.dir + "/data/npc.dat", std::ios::binary);
    const std::string header = "<" + world.last_person + ">";
    paired(
        state,
        [&] {
            if (!find_person(ours_people, world.last_person))
                state.SkipWithError("person not found");
        },
        [&] { bare_find_line(bare_people, header); }, world.bytes_before_last_person);
}

}  // namespace

void register_lookups() {
    for (int size : kSizes) {
        const std::string n = std::to_string(size);
        timed("move/" + n, [size](benchmark::State& s) { move(s, size); });
        timed("lookup/" + n, [size](benchmark::State& s) { lookup(s, size); });
    }
    timed("person_search", person_search);

    for (int size : kSizes) {
        const std::string n = std::to_string(size);
        // A move costs the same in any world.
        Figure whole{"move, " + n + " locations", "move/" + n};
        whole.max_ms = 3;
        if (size != kSizes[0]) {
            whole.relative_to = "move/" + std::to_string(kSizes[0]);
            whole.relative_title = "a move in " + std::to_string(kSizes[0]);
            whole.max_relative = 1.5;
        }
        add_figure(whole);
        Figure scan{"- its lookup, " + n + " locations", "lookup/" + n, Measure::throughput};
        if (size >= 10000) scan.min_mb_s = 500;
        add_figure(scan);
    }
    Figure search{"conversation search, 10,000 people", "person_search", Measure::throughput};
    search.min_mb_s = 500;
    add_figure(search);
}
