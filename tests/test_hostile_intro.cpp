// Intro files written to break the game: an empty one, and one line of a
// hundred thousand characters. The intro keeps its pages and their pauses.
// The game runs on the tests' own clock: the screen is looked at on every
// frame and every pause the game asks for, so no page goes unseen, and the
// pauses are counted instead of waited for (the intro's pace in real time
// is the intro's own test).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "defs.h"
#include "game_clock.h"
#include "intro.h"
#include "support.h"

namespace {

const ts::Rgb kWhite{255, 255, 255};
const ts::Rgb kBlack{0, 0, 0};

// The intro draws on the buffer the title menu leaves, in a world of the
// stand-in fonts.
class HostileWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        ts::start_allegro(false);
        ts::menu_takes_buffer();
        ts::write_fixture_assets(dir.path());
        clear_keybuf();
    }

    ts::TempDir dir;
};

// Whether anything but black stands in the rows of the pages and the
// question, sampled while the intro runs.
bool page_area_lit() {
    for (int y = 60; y < 460; y += 2)
        for (int x = 40; x < SCREEN_W; x += 3)
            if (ts::pixel(screen, x, y) != kBlack) return true;
    return false;
}

// Runs the intro of an intro file and types a name at its prompt. Returns
// the name; lit tells whether the pages or the question showed anything,
// paused_ms how long the game asked to pause.
std::string intro_of(const ts::TempDir& dir, const std::string& file, bool& lit,
                     long long& paused_ms) {
    dir.write("data/intro.ini", file);
    ts::InFolder here(dir.path());
    clear_bitmap(screen);
    bool seen = false;
    ts::on_game_wait([&] {
        if (!ts::any_pixel(screen, 20, 470, 160, 493, kWhite) && page_area_lit()) seen = true;
    });
    // The label at full white means the last fade is over; the editor empties
    // the key buffer right after, so the first key waits a little longer.
    auto prompt_shown = [] {
        if (!ts::any_pixel(screen, 20, 470, 160, 493, kWhite)) return false;
        rest(300);
        return true;
    };
    std::vector<ts::Key> keys = ts::keys_for("Ida");
    keys.push_back(ts::ENTER);
    ts::KeyFeeder feeder(keys, prompt_shown);
    const long long paused_before = ts::game_rest_ms();
    const std::string name = showintro();
    paused_ms = ts::game_rest_ms() - paused_before;
    ts::on_game_wait(nullptr);
    feeder.join();
    lit = seen;
    return name;
}

TEST_F(HostileWorld, EmptyIntroFileTenBlackPagesThenThePrompt) {
    bool lit = true;
    long long paused_ms = 0;
    EXPECT_EQ(intro_of(dir, "", lit, paused_ms), "Ida");
    EXPECT_FALSE(lit) << "a page or the question showed something";
    EXPECT_GE(paused_ms, 10000) << "fewer than ten pages of a second each";
    EXPECT_TRUE(ts::any_pixel(screen, 20, 470, 160, 493, kWhite)) << "no label";
}

TEST_F(HostileWorld, IntroLineOfHundredThousandCharactersRunsOffTheScreen) {
    const std::string line(100000, 'W');
    bool lit = false;
    long long paused_ms = 0;
    EXPECT_EQ(intro_of(dir, "in1 = " + line + "\nnameask = Name?\n", lit, paused_ms), "Ida");
    EXPECT_GE(paused_ms, 10000) << "fewer than ten pages of a second each";
    EXPECT_TRUE(lit) << "the long line was not shown";
    EXPECT_EQ(std::string(get_config_string(nullptr, "in1", "")), line);
    EXPECT_TRUE(page_area_lit()) << "no question";
}

}  // namespace
