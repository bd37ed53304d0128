// A long game in the repository's own world: a scripted walk of commands
// and conversations at the prompt, each checked, with the memory in use
// measured at the start and at the end. A shorter walk is what the test
// under valgrind's memcheck plays.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "datafile.h"
#include "defs.h"
#include "levelfile.h"
#include "locations.h"
#include "peoplefile.h"
#include "picturecache.h"
#include "place.h"
#include "story.h"
#include "support.h"
#include "wesen.h"

namespace {

const std::string kWorld = ABENTEUER_SOURCE_DIR;

// The world as the core sees it, with the story's marks: a place of its own
// that goes where the commands go, and the conversation each person holds.
class WorldMap {
  public:
    WorldMap()
        : level(kWorld + "/data/level.dat", std::ios::binary),
          people(kWorld + "/data/npc.dat", std::ios::binary),
          story(read_people_story(people)),
          here(level) {
        here.start();
    }
    const LocationRecord& now() const { return here.record(); }
    // Whether going that way arrives at a place, and one that does not
    // end the story (which would end the game).
    bool leads_on(Direction way) const {
        Place probe = here;
        return probe.move(way) == MoveResult::arrived && !probe.ends_story();
    }
    void move(Direction way) { here.move(way); }
    // How many pages a talk with the person shows now; the talk's end may
    // set marks.
    int talk(const std::string& person) {
        const std::string& block = story.conversation_of(person, here.marks());
        rewind_stream(people);
        int count = 0;
        if (find_person(people, block)) {
            read_portrait_path(people);
            std::string npctext, playertext;
            while (read_page_pair(people, npctext, playertext) == PageRead::pair) count += 2;
        }
        here.conversation_ended(block, story);
        return count;
    }

  private:
    std::ifstream level, people;
    PeopleStory story;
    Place here;
};

// The record's exit of each direction, in the order of Direction.
std::string LocationRecord::*const kExitFields[] = {&LocationRecord::north, &LocationRecord::east,
                                                    &LocationRecord::south, &LocationRecord::west,
                                                    &LocationRecord::up,    &LocationRecord::down};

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
    player hero("Wanderer");
    npc people;
    location loc(&hero, &people);
    EXPECT_EQ(exits(loc), exits(world.now()));
    const std::pair<const char*, Direction> ways[] = {
        {"n", Direction::north}, {"o", Direction::east}, {"s", Direction::south},
        {"w", Direction::west},  {"h", Direction::up},   {"r", Direction::down}};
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
        for (const std::string& name : world.now().npcname)
            if (name != "None") present.push_back(name);
        if (!present.empty() && done.conversations < conversations && random() % 2 == 0) {
            const std::string& person = present[random() % present.size()];
            run({"rede", person}, world.talk(person));
            ++done.conversations;
            continue;
        }
        std::vector<std::pair<std::string, Direction>> open;
        std::vector<std::string> closed;
        for (const auto& [word, way] : ways) {
            if (world.leads_on(way))
                open.emplace_back(word, way);
            else if (world.now().*kExitFields[static_cast<int>(way)] == "None")
                closed.push_back(word);
        }
        const unsigned pick = random() % 10;
        if (pick < 5 && !open.empty()) {
            const auto& [word, way] = open[random() % open.size()];
            run({word}, 0);
            world.move(way);
        } else if (pick < 7 && !closed.empty()) {
            run({closed[random() % closed.size()]}, 0);
        } else if (pick < 8) {
            run({"schau"}, 0);
        } else {
            run({pick == 8 ? "hilfe" : "?"}, 0);
        }
        EXPECT_EQ(exits(loc), exits(world.now())) << "after command " << done.commands;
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
