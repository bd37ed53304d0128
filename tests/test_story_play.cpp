// The graphical game plays a small world with a mark and an ending through
// to its end on the real display: a way that opens after a conversation, a
// description that changes with it, and a place that ends the story, after
// which the game is over as Escape ends it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commands.h"
#include "defs.h"
#include "locations.h"
#include "support.h"
#include "wesen.h"

namespace {

const ts::Rgb kWhite{255, 255, 255};

// North of the square is closed until Ole has had his say; then the square
// reads differently, and north leads to the tower, which ends the story.
const char* const kLevel =
    "Start: Platz\n"
    "<Platz>\nDer Platz.*\nBild: None\n"
    "Nord: None Ost: None Sued: None West: None Hoch: None Runter: None\n"
    "Person: Ole Person: None Person: None\n"
    "Nord Turm wenn Rat\n"
    "Text wenn Rat\nDer Platz, und Ole nickt dir zu.\n*\n"
    "<Turm>\nDer Turm. Die Nacht ist vorbei.*\nBild: None\n"
    "Nord: None Ost: None Sued: Platz West: None Hoch: None Runter: None\n"
    "Person: None Person: None Person: None\n"
    "Ende\n";

const char* const kPeople =
    "<Ole>\nBild gfx/wesen/npc/player.bmp\nGeh zum Turm.*\nGut.*\n<endnpc>*\n"
    "Merke Rat nach Ole\n";

class StoryPlay : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ts::start_allegro(false); }
    void SetUp() override {
        ts::write_fixture_assets(dir.path());
        dir.write("data/level.dat", kLevel);
        dir.write("data/npc.dat", kPeople);
        in_world = std::make_unique<ts::InFolder>(dir.path());
        people = std::make_unique<npc>();
        hero = std::make_unique<player>("Tester");
        here = std::make_unique<location>(hero.get(), people.get());
    }
    void TearDown() override {
        here.reset();
        destroy_bitmap(DoubleBuffer);
        DoubleBuffer = nullptr;
    }

    ts::TempDir dir;
    std::unique_ptr<ts::InFolder> in_world;
    std::unique_ptr<npc> people;
    std::unique_ptr<player> hero;
    std::unique_ptr<location> here;
};

TEST_F(StoryPlay, AConversationOpensTheWayToThePlaceThatEndsTheStory) {
    ts::run_command(here.get(), {"n"});
    EXPECT_EQ(here->place().name(), "Platz") << "north is closed before Ole has spoken";
    EXPECT_FALSE(here->story_over());

    const ts::CommandResult talk = ts::run_command(here.get(), {"rede", "Ole"}, 2);
    EXPECT_EQ(talk.extra_keys, 0);
    EXPECT_EQ(here->place().marks(), Marks{"Rat"});
    EXPECT_EQ(here->place().record().description, "Der Platz, und Ole nickt dir zu.\n");
    BITMAP* square = ts::grab_screen();
    EXPECT_TRUE(ts::text_drawn(square, font, "Der Platz, und Ole nickt dir zu.", 24, 375,
                               ts::Rgb{0, 0, 0}));
    destroy_bitmap(square);
    EXPECT_FALSE(here->story_over());

    // The tower's screen waits for a key under its last words, then the game is over.
    const ts::CommandResult end = ts::run_command(here.get(), {"n"}, 1);
    EXPECT_EQ(end.extra_keys, 0);
    EXPECT_EQ(here->place().name(), "Turm");
    EXPECT_TRUE(here->story_over());
    BITMAP* tower = ts::grab_screen();
    EXPECT_TRUE(ts::text_drawn(tower, font, kStoryEnds, 30, 550, kWhite));
    destroy_bitmap(tower);
}

}  // namespace
