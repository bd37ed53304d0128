// A long game in the repository's own world: a scripted walk of commands
// and conversations at the prompt, each checked, with the memory in use
// measured at the start and at the end. A shorter walk is what the test
// under valgrind's memcheck plays.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "defs.h"
#include "levelfile.h"
#include "locations.h"
#include "peoplefile.h"
#include "picturecache.h"
#include "support.h"
#include "wesen.h"

namespace {

const std::string kWorld = ABENTEUER_SOURCE_DIR;

// The world as the game's own readers see it.
class WorldMap {
  public:
    WorldMap() : level(kWorld + "/data/level.dat", std::ios::binary) {
        start_name = read_start_location(level);
    }
    const std::string& start() const { return start_name; }
    // The record of a place; false when the level file has none.
    bool place(const std::string& name, LocationRecord& out) {
        auto found = places.find(name);
        if (found == places.end()) {
            LocationRecord r;
            if (!read_location_record(level, name, r)) return false;
            found = places.emplace(name, r).first;
        }
        out = found->second;
        return true;
    }
    // How many pages a talk with the person shows.
    int pages(const std::string& person) {
        std::ifstream people(kWorld + "/data/npc.dat", std::ios::binary);
        if (!find_person(people, person)) return 0;
        read_portrait_path(people);
        std::string npctext, playertext;
        int count = 0;
        while (read_page_pair(people, npctext, playertext) == PageRead::pair) count += 2;
        return count;
    }

  private:
    std::ifstream level;
    std::string start_name;
    std::map<std::string, LocationRecord> places;
};

std::string exits(location& l) {
    return l.getLocationNorth() + "|" + l.getLocationEast() + "|" + l.getLocationSouth() + "|" +
           l.getLocationWest() + "|" + l.getLocationUp() + "|" + l.getLocationDown();
}

std::string exits(const LocationRecord& r) {
    return r.north + "|" + r.east + "|" + r.south + "|" + r.west + "|" + r.up + "|" + r.down;
}

struct Counts {
    int commands = 0;
    int conversations = 0;
};

// Plays a game at the prompt: moves through open and closed ways, looks,
// asks for help and talks to whoever is there, chosen by a fixed seed,
// until it has typed at least as many commands and held as many
// conversations as asked. warm_up runs once, warm_up_after commands in.
Counts play(int commands, int conversations, int warm_up_after,
            const std::function<void()>& warm_up) {
    ts::start_allegro(false);
    ts::menu_takes_buffer();
    clear_keybuf();
    ts::InFolder here(kWorld);
    WorldMap world;
    LocationRecord now;
    if (!world.place(world.start(), now)) {
        ADD_FAILURE() << "no record for the start " << world.start();
        return {};
    }
    player hero("Wanderer");
    npc people;
    location loc(&hero, &people);
    EXPECT_EQ(exits(loc), exits(now));

    const std::pair<const char*, std::string LocationRecord::*> ways[] = {
        {"n", &LocationRecord::north}, {"o", &LocationRecord::east}, {"s", &LocationRecord::south},
        {"w", &LocationRecord::west},  {"h", &LocationRecord::up},   {"r", &LocationRecord::down}};
    std::mt19937 random(20261212);
    Counts done;
    auto run = [&](std::vector<std::string> lines, int pages) {
        const ts::CommandResult r = ts::run_command(&loc, lines, pages);
        EXPECT_EQ(r.extra_keys, 0) << lines[0] << " wanted more keys";
        EXPECT_EQ(r.left_keys, 0) << lines[0] << " left keys unread";
        ++done.commands;
    };
    while ((done.commands < commands + conversations || done.conversations < conversations) &&
           !::testing::Test::HasFailure()) {
        if (done.commands == warm_up_after) warm_up();
        std::vector<std::string> present;
        for (const std::string& name : now.npcname)
            if (name != "None") present.push_back(name);
        if (!present.empty() && done.conversations < conversations && random() % 2 == 0) {
            const std::string& person = present[random() % present.size()];
            run({"rede", person}, world.pages(person));
            ++done.conversations;
            continue;
        }
        std::vector<std::pair<std::string, LocationRecord>> open;
        std::vector<std::string> closed;
        for (const auto& [word, field] : ways) {
            LocationRecord there;
            if (now.*field == "None")
                closed.push_back(word);
            else if (world.place(now.*field, there))
                open.emplace_back(word, there);
        }
        const unsigned pick = random() % 10;
        if (pick < 5 && !open.empty()) {
            const auto& [word, there] = open[random() % open.size()];
            run({word}, 0);
            now = there;
        } else if (pick < 7 && !closed.empty()) {
            run({closed[random() % closed.size()]}, 0);
        } else if (pick < 8) {
            run({"schau"}, 0);
        } else {
            run({pick == 8 ? "hilfe" : "?"}, 0);
        }
        EXPECT_EQ(exits(loc), exits(now)) << "after command " << done.commands;
    }
    return done;
}

TEST(LongSession, ThousandsOfCommandsAndHundredsOfTalksKeepMemoryFlat) {
    size_t resident = 0, heap = 0;
    // Measured from the thousandth command on, when the places of a world
    // of fifty have been seen and the talks go on.
    const Counts done = play(1500, 300, 1000, [&] {
        resident = ts::without_kept_pictures(ts::resident_bytes());
        heap = ts::without_kept_pictures(ts::heap_in_use());
    });
    const size_t resident_end = ts::without_kept_pictures(ts::resident_bytes());
    const size_t heap_end = ts::without_kept_pictures(ts::heap_in_use());
    EXPECT_LE(picture_cache_bytes(), kPictureCacheBytes);
    EXPECT_GE(done.commands, 1800);
    EXPECT_GE(done.conversations, 300);
    std::printf("%d commands, %d conversations; resident %.2f -> %.2f MiB, heap %.2f -> %.2f MiB\n",
                done.commands, done.conversations, resident / 1048576.0, resident_end / 1048576.0,
                heap / 1048576.0, heap_end / 1048576.0);
    EXPECT_LT(heap_end, heap + 256 * 1024) << "the heap grew";
    // The sanitizer's allocator holds freed memory back for a while; its
    // resident size says nothing about leaks.
    if (!ts::sanitized()) {
        EXPECT_LT(resident_end, resident + 2 * 1048576) << "the resident size grew";
    }
}

// What the memcheck test plays: two games, as the menu starts them one
// after the other.
TEST(LongSession, ShortWalk) {
    for (int game = 0; game < 2; ++game) {
        const Counts done = play(20, 2, 5, [] {});
        EXPECT_GE(done.conversations, 2);
    }
}

}  // namespace
