// The whole game as a player meets it: the real binary in the repository's
// own world, driven by a real pointer and keyboard (the X server's XTest
// extension, and xdotool for typing), checked from
// screenshots, with its sound recorded through ALSA's file plugin.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "levelfile.h"
#include "support.h"

namespace {

const std::string kWorld = ABENTEUER_SOURCE_DIR;
const ts::Rgb kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlack{0, 0, 0};

// Text as the game draws it in the built-in font, rendered here on a memory
// bitmap (no graphics mode of our own: the game owns the display).
class Glyphs {
  public:
    Glyphs() {
        set_uformat(U_ASCII);
        install_allegro(SYSTEM_NONE, &errno, atexit);
        set_color_depth(32);
    }
    // Whether every pixel of the text stands on the screenshot in the colour.
    bool shown(const ts::Shot& shot, const std::string& text, int x, int y, ts::Rgb colour) const {
        return ts::text_drawn(shot, font, text, x, y, colour);
    }
    // Whether the picture file stands on the screenshot at (x, y), its
    // masking colour left out.
    bool picture_shown(const ts::Shot& shot, const std::string& path, int x, int y) const {
        BITMAP* b = load_bitmap(path.c_str(), nullptr);
        if (!b) return false;
        bool all = true;
        const int mask = makecol32(255, 0, 255);
        for (int j = 0; j < b->h && all; j += 3)
            for (int i = 0; i < b->w && all; i += 3) {
                const int c = getpixel(b, i, j);
                if (c != mask && shot.holds(x + i, y + j) && shot.at(x + i, y + j) != ts::rgb_of(c))
                    all = false;
            }
        destroy_bitmap(b);
        return all;
    }
    // A point of the picture that is not of the masking colour, nearest its centre.
    std::pair<int, int> solid_point(const std::string& path) const {
        BITMAP* b = load_bitmap(path.c_str(), nullptr);
        if (!b) return {0, 0};
        std::pair<int, int> best{b->w / 2, b->h / 2};
        long bestd = -1;
        for (int j = 0; j < b->h; ++j)
            for (int i = 0; i < b->w; ++i) {
                long d = std::labs(i - b->w / 2) + std::labs(j - b->h / 2);
                if (getpixel(b, i, j) != makecol32(255, 0, 255) && (bestd < 0 || d < bestd)) {
                    best = {i, j};
                    bestd = d;
                }
            }
        destroy_bitmap(b);
        return best;
    }
};

size_t recorded(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? static_cast<size_t>(in.tellg()) : 0;
}

void type_line(const std::string& line) {
    if (!line.empty()) ts::sh("xdotool type --delay 120 '" + line + "'");
    ts::sh("xdotool key Return");
}

struct Plan {
    std::string start;
    LocationRecord here;
    std::string open_word, open_target;  // a move that works from the start
    LocationRecord there;
    std::string blocked_word;  // a way that is closed where the move leads
    std::string person;        // someone present there
};

// Reads the shipped world with the game's own readers and picks the moves.
Plan plan_from_world() {
    Plan p;
    std::ifstream level(kWorld + "/data/level.dat", std::ios::binary);
    p.start = read_start_location(level);
    read_location_record(level, p.start, p.here);
    const std::pair<const char*, std::string LocationRecord::*> ways[] = {
        {"n", &LocationRecord::north}, {"o", &LocationRecord::east}, {"s", &LocationRecord::south},
        {"w", &LocationRecord::west},  {"h", &LocationRecord::up},   {"r", &LocationRecord::down}};
    for (const auto& [word, field] : ways) {
        LocationRecord candidate;
        const std::string target = p.here.*field;
        if (target == "None" || !read_location_record(level, target, candidate)) continue;
        const bool someone = candidate.npcname[0] != "None" || candidate.npcname[1] != "None" ||
                             candidate.npcname[2] != "None";
        if (p.open_word.empty() || (someone && p.person.empty())) {
            p.open_word = word;
            p.open_target = target;
            p.there = candidate;
            p.person.clear();
            for (const std::string& name : candidate.npcname)
                if (name != "None" && p.person.empty()) p.person = name;
        }
    }
    for (const auto& [word, field] : ways)
        if (p.there.*field == "None" && p.blocked_word.empty()) p.blocked_word = word;
    return p;
}

class PlayThrough : public ::testing::Test {
  protected:
    Glyphs glyphs;
    ts::TempDir home;
    std::string capture = home.file("cap.raw");

    // The hint in black over the title washed with white, where no pixel is
    // darker than half.
    bool menu_shown(const ts::Shot& s) const {
        for (auto [x, y] : {std::pair{10, 10}, {790, 10}, {790, 590}, {245, 525}}) {
            const ts::Rgb c = s.at(x, y);
            if (c.r < 127 || c.g < 127 || c.b < 127) return false;
        }
        return glyphs.shown(s, "<-- Klicken Sie hier um das Spiel zu Beenden!", 250, 520, kBlack);
    }
    bool location_shown(const ts::Shot& s, const std::string& name) const {
        return glyphs.shown(s, "Aktueller Ort:", 610, 190, kGreen) &&
               glyphs.shown(s, name, 630, 205, kWhite);
    }
    // The prompt, and nothing typed after it yet.
    bool ready_for_command(const ts::Shot& s) const {
        return glyphs.shown(s, "Eingabe:", 30, 550, kWhite) && !s.any(100, 550, 400, 557, kWhite);
    }
    std::string world_path(const std::string& rel) const { return kWorld + "/" + rel; }
    std::pair<int, int> button_centre(const char* file, int y) const {
        auto [i, j] = glyphs.solid_point(world_path(std::string("gfx/menue/") + file));
        return {100 + i, y + j};
    }
};

TEST_F(PlayThrough, FromTheSplashToTheEndButton) {
    const Plan plan = plan_from_world();
    ASSERT_FALSE(plan.open_word.empty()) << "no exit of the start location leads to a record";
    ASSERT_FALSE(plan.blocked_word.empty()) << "every way is open where the move leads";
    ASSERT_FALSE(plan.person.empty()) << "nobody to talk to next to the start";
    ts::write_file(home.file(".asoundrc"), "pcm.!default { type file; slave.pcm \"null\"; file \"" +
                                               capture + "\"; format \"raw\" }\n");
    ts::sh("xset r off");
    ts::sh("xdotool mousemove 700 300");
    const std::string shots = std::string(ABENTEUER_BUILD_DIR) + "/screenshots";
    ts::sh("mkdir -p " + shots);
    auto save = [&](const char* name) {
        ts::sh("import -window root png:" + shots + "/" + name + ".png");
    };

    bool script_done = false;
    // Ends the script early; the game is then stopped by run_game.
    auto fail = [](const std::string& why) {
        ADD_FAILURE() << why;
        return true;
    };
    ts::RunOptions options;
    options.timeout_ms = 300000;
    options.grace_after_polling_ms = 15000;
    options.env["HOME"] = home.path();
    options.while_running = [&] {
        // The menu, with its music on both channels (the song itself is
        // stereo; the menu test measures the centring with a mono tone).
        if (!ts::wait_for_screen_once_dark(
                ts::kMenuHintRow, [&](const ts::Shot& s) { return menu_shown(s); }, 60000))
            return fail("no title menu");
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const size_t before_start = recorded(capture);
        const ts::Levels music =
            ts::sound_levels(capture, before_start > 4 * 22050 ? before_start - 4 * 22050 : 0);
        EXPECT_GT(music.left, 100.0) << "no music on the left";
        EXPECT_GT(music.right, 100.0) << "no music on the right";
        save("menu");

        // Options does nothing: the menu stays, its music goes on.
        const auto [ox, oy] = button_centre("optbtn_off.bmp", 450);
        ts::click(ox, oy);
        ts::sh("xdotool mousemove 700 300");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_TRUE(menu_shown(ts::screenshot())) << "options left the menu";
        const size_t after_options = recorded(capture);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_GT(ts::sound_levels(capture, after_options).left, 100.0)
            << "options stopped the music";

        // Start: the music stops, the intro runs, the prompt asks for a name.
        const auto [sx, sy] = button_centre("stbtn_off.bmp", 400);
        ts::click(sx, sy);
        if (!ts::wait_for_screen([&](const ts::Shot& s) { return !menu_shown(s); }, 10000))
            return fail("start did nothing");
        const size_t at_start = recorded(capture);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const ts::Levels after = ts::sound_levels(capture, at_start + 4 * 11025);
        EXPECT_EQ(after.left + after.right, 0.0) << "the music goes on after start";
        if (!ts::wait_for_screen([](const ts::Shot& s) { return s.any(20, 470, 165, 500, kWhite); },
                                 120000))
            return fail("no name prompt");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        type_line("Testerin");

        // The first location, with the name in the status panel and the compass.
        if (!ts::wait_for_screen(
                [&](const ts::Shot& s) {
                    return location_shown(s, plan.start) && ready_for_command(s);
                },
                30000))
            return fail("no first location screen");
        ts::Shot first = ts::screenshot();
        EXPECT_TRUE(glyphs.shown(first, "Name: Testerin", 630, 250, kWhite));
        EXPECT_TRUE(glyphs.shown(first, "HP: 100/100", 630, 295, kWhite));
        const std::pair<const char*, std::pair<int, int>> compass[] = {
            {"N", {691, 43}}, {"O", {744, 96}},    {"S", {691, 151}},
            {"W", {637, 96}}, {"Hoch", {677, 60}}, {"Runter", {670, 128}}};
        const std::string exits[] = {plan.here.north, plan.here.east, plan.here.south,
                                     plan.here.west,  plan.here.up,   plan.here.down};
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(glyphs.shown(first, compass[i].first, compass[i].second.first,
                                     compass[i].second.second, exits[i] == "None" ? kRed : kGreen))
                << compass[i].first;

        // "schau" redraws, then a move that works.
        type_line("schau");
        if (!ts::wait_for_screen(
                [&](const ts::Shot& s) {
                    return location_shown(s, plan.start) && ready_for_command(s);
                },
                10000))
            return fail("schau did not redraw");
        type_line(plan.open_word);
        if (!ts::wait_for_screen(
                [&](const ts::Shot& s) {
                    return location_shown(s, plan.open_target) && ready_for_command(s);
                },
                10000))
            return fail("the move to " + plan.open_target + " did not happen");
        save("location");

        // A blocked way and a line that is no command, each in red in its row.
        type_line(plan.blocked_word);
        if (!ts::wait_for_screen(
                [&](const ts::Shot& s) {
                    return glyphs.shown(s, "In diese Richtung f\xfchrt kein Weg !!!", 30, 535,
                                        kRed);
                },
                10000))
            return fail("no refusal of the blocked way");
        type_line("tanzen");
        if (!ts::wait_for_screen(
                [&](const ts::Shot& s) {
                    return glyphs.shown(s, "Wie, bitte? Ich verstehe nicht!", 30, 535, kRed);
                },
                10000))
            return fail("no answer to a line that is no command");
        if (!ts::wait_for_screen([&](const ts::Shot& s) { return ready_for_command(s); }, 10000))
            return fail("no redraw after the refusal");

        // A conversation, every page turned.
        type_line("rede");
        if (!ts::wait_for_screen(
                [&](const ts::Shot& s) {
                    return glyphs.shown(s,
                                        "Mit wem m\xf6"
                                        "chtest du reden?",
                                        30, 570, kWhite);
                },
                10000))
            return fail("rede asked for nobody");
        type_line(plan.person);
        const std::string arrow = world_path("gfx/ingame/susparr.bmp");
        if (!ts::wait_for_screen(
                [&](const ts::Shot& s) { return glyphs.picture_shown(s, arrow, 720, 520); }, 15000))
            return fail("no conversation screen");
        save("conversation");
        int pages = 0;
        while (pages < 40) {
            ts::sh("xdotool key space");
            ++pages;
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            if (location_shown(ts::screenshot(), plan.open_target)) break;
        }
        EXPECT_GE(pages, 2) << "a conversation of fewer than one page pair";
        if (!ts::wait_for_screen(
                [&](const ts::Shot& s) {
                    return location_shown(s, plan.open_target) && ready_for_command(s);
                },
                15000))
            return fail("the conversation did not end");

        // Escape held until the menu is back; then the end button.
        if (!ts::escape_to_menu([&](const ts::Shot& s) { return menu_shown(s); }, 20000))
            return fail("Escape did not end the game");
        const size_t in_menu = recorded(capture);
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        const ts::Levels later = ts::sound_levels(capture, in_menu);
        EXPECT_EQ(later.left + later.right, 0.0) << "the music came back with the menu";
        const auto [ex, ey] = button_centre("endbtn_off.bmp", 500);
        ts::click(ex, ey);
        script_done = true;
        return true;
    };
    const ts::RunResult result = ts::run_game(kWorld, options);
    EXPECT_TRUE(script_done);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, 0) << result.output;
}

}  // namespace
