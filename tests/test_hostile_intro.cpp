// Intro files written to break the game: an empty one, and one line of a
// hundred thousand characters. The intro keeps its pages and their pace.
// Kept apart from the other hostile worlds, whose game runs on a clock of its
// own: the intro's pauses are watched here in real time.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "defs.h"
#include "intro.h"
#include "support.h"

namespace {

using Clock = std::chrono::steady_clock;

const ts::Rgb kWhite{255, 255, 255};
const ts::Rgb kBlack{0, 0, 0};

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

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
// the name; lit tells whether the pages or the question showed anything.
std::string intro_of(const ts::TempDir& dir, const std::string& file, bool& lit, double& seconds) {
    dir.write("data/intro.ini", file);
    ts::InFolder here(dir.path());
    clear_bitmap(screen);
    std::atomic<bool> done{false}, seen{false};
    std::thread watcher([&] {
        while (!done) {
            acquire_screen();
            if (!ts::any_pixel(screen, 20, 470, 160, 493, kWhite) && page_area_lit()) seen = true;
            release_screen();
            rest(20);
        }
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
    const auto start = Clock::now();
    const std::string name = showintro();
    seconds = seconds_since(start);
    done = true;
    watcher.join();
    feeder.join();
    lit = seen;
    return name;
}

TEST_F(HostileWorld, EmptyIntroFileTenBlackPagesThenThePrompt) {
    bool lit = true;
    double seconds = 0;
    EXPECT_EQ(intro_of(dir, "", lit, seconds), "Ida");
    EXPECT_FALSE(lit) << "a page or the question showed something";
    EXPECT_GE(seconds, 10.0) << "fewer than ten pages of a second each";
    EXPECT_TRUE(ts::any_pixel(screen, 20, 470, 160, 493, kWhite)) << "no label";
}

TEST_F(HostileWorld, IntroLineOfHundredThousandCharactersRunsOffTheScreen) {
    const std::string line(100000, 'W');
    bool lit = false;
    double seconds = 0;
    EXPECT_EQ(intro_of(dir, "in1 = " + line + "\nnameask = Name?\n", lit, seconds), "Ida");
    EXPECT_TRUE(lit) << "the long line was not shown";
    EXPECT_EQ(std::string(get_config_string(nullptr, "in1", "")), line);
    EXPECT_TRUE(page_area_lit()) << "no question";
}

}  // namespace
