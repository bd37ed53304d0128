#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "defs.h"
#include "frame_pace.h"
#include "game_clock.h"
#include "menu.h"
#include "support.h"
#include "x_display.h"

namespace {

bool any_voice_playing() {
    for (int v = 0; v < digi_driver->voices; ++v)
        if (voice_check(v)) return true;
    return false;
}

namespace fs = std::filesystem;
using ms = std::chrono::milliseconds;

// Listens while the menu runs: whether any voice played at any time until
// it is stopped. A busy machine may take a while to start the music.
class Listener {
  public:
    bool stop() {
        done = true;
        worker.join();
        return heard;
    }

  private:
    std::atomic<bool> done{false}, heard{false};
    std::thread worker{[this] {
        while (!done) {
            if (any_voice_playing()) heard = true;
            std::this_thread::sleep_for(ms(20));
        }
    }};
};

const ts::MenuColours& kC = ts::kMenuColours;
const ts::Rgb kBlack{0, 0, 0};

struct Point {
    int x, y;
};
// Over the visible part of each button's normal picture, and away from all.
const Point kStart{160, 420}, kOptions{160, 470}, kEnd{160, 520}, kAway{600, 100};

std::string sound_file() {
    static ts::TempDir dir;
    return dir.file("sound.raw");
}

void start() {
    static bool capturing = false;
    if (!capturing) ts::capture_sound(sound_file());
    capturing = true;
    ts::start_allegro(false);
}

void set_mouse(Point p, bool down) {
    mouse_x = p.x;
    mouse_y = p.y;
    mouse_b = down ? 1 : 0;
}

// Set once menu() has returned: no more frames will come.
std::atomic<bool> menu_over{false};

// Leaves the pointer as it is for 150 ms and three of the menu's frames,
// so that the menu's poll sees it however slowly the frames come: a frame
// of the sanitizer build on a busy machine can take longer than that, and
// a click that the menu never saw would keep it running.
void hold_pointer() {
    const int until = ts::frames_shown() + 3;
    std::this_thread::sleep_for(ms(150));
    while (!menu_over && ts::frames_shown() < until) std::this_thread::sleep_for(ms(10));
}

void move_mouse(Point p, bool down) {
    set_mouse(p, down);
    hold_pointer();
}

// The pointer as a player moves it, from a second thread while the menu
// runs; each position is held for several frames.
void pointer_script(const std::vector<Point>& clicks, int before_ms = 300) {
    std::this_thread::sleep_for(ms(before_ms));
    for (Point p : clicks) {
        for (bool down : {false, true, false}) move_mouse(p, down);
        if (p.x != kEnd.x || p.y != kEnd.y) move_mouse(kAway, false);
    }
}

// Runs the menu; menu_over tells a pointer's thread when it has returned.
void run_menu_to_end() {
    menu();
    menu_over = true;
}

// Runs the menu in the main thread while the pointer clicks the points;
// returns the screen as the menu left it.
BITMAP* run_menu(const std::string& dir, const std::vector<Point>& clicks, int before_ms = 300) {
    set_mouse(kAway, false);
    ts::InFolder in(dir);
    menu_over = false;
    std::thread pointer(pointer_script, clicks, before_ms);
    run_menu_to_end();
    pointer.join();
    return ts::grab_screen();
}

class Menu : public ::testing::Test {
  protected:
    void SetUp() override {
        // The splash's pauses and fades are watched as they pass.
        ts::game_waits_in_real_time(true);
        menu_over = false;
        start();
        // No data files: a game started by mistake would end the test
        // program with status 1.
        ts::write_menu_assets(world.path());
    }
    ts::TempDir world;
};

// White mixed in at alpha 128: about half way from the colour to white.
void expect_washed(ts::Rgb got, ts::Rgb under, const char* where) {
    for (auto [g, u] : {std::pair{got.r, under.r}, {got.g, under.g}, {got.b, under.b}})
        EXPECT_NEAR(g, (u + 255) / 2.0, 1.5) << where << ": " << got << " over " << under;
}

void expect_hint(BITMAP* shot, int y, const std::string& text) {
    const int right = 250 + 8 * static_cast<int>(text.size()) - 1;
    EXPECT_TRUE(ts::any_pixel(shot, 250, y, 257, y + 7, kBlack)) << text;
    EXPECT_TRUE(ts::any_pixel(shot, right - 7, y, right, y + 7, kBlack)) << text;
    EXPECT_FALSE(ts::any_pixel(shot, 240, y - 2, 249, y + 9, kBlack)) << text;
    EXPECT_FALSE(ts::any_pixel(shot, right + 1, y, right + 20, y + 7, kBlack)) << text;
}

// Which splash picture a screen colour shows, also part-way through a
// fade: brel is red, pres green, the title brown; 0 for about black.
char splash_picture(ts::Rgb c) {
    if (c.r + c.g + c.b < 45) return 0;
    if (c.r > 2 * c.g && std::abs(c.g - c.b) <= 3) return 'b';
    if (c.g > 2 * c.r) return 'p';
    if (c.r > c.g && c.g > 2 * c.b) return 't';
    return '?';
}

TEST_F(Menu, SplashFadesThePicturesInOrderAndKeepsTheTitle) {
    ts::InFolder in(world.path());
    std::atomic<bool> done{false};
    std::string seen;
    std::thread watch([&] {
        while (!done) {
            ts::Shot s = ts::screenshot("", {400, 300, 1, 1});
            char c = s.ok() ? splash_picture(s.at(400, 300)) : 0;
            if (c && (seen.empty() || seen.back() != c)) seen += c;
            // Each picture shows for a whole fade in and out, hundreds of
            // milliseconds.
            std::this_thread::sleep_for(ms(10));
        }
    });
    showsplash();
    done = true;
    watch.join();
    EXPECT_EQ(seen, "bpt");
    BITMAP* shot = ts::grab_screen();
    EXPECT_EQ(ts::pixel(shot, 0, 0), kC.title);
    EXPECT_EQ(ts::pixel(shot, 799, 599), kC.title);
    destroy_bitmap(shot);
}

TEST_F(Menu, EndLeavesAndTheLastFrameShowsTheLayout) {
    BITMAP* shot = run_menu(world.path(), {kEnd});
    EXPECT_EQ(DoubleBuffer, nullptr) << "the menu's own buffer is released";

    expect_washed(ts::pixel(shot, 10, 10), kC.title, "title");
    expect_washed(ts::pixel(shot, 799, 599), kC.title, "title corner");
    // The buttons: unwashed pictures at (100, 400/450/500), their masking
    // columns showing the washed title; the end button pressed.
    EXPECT_EQ(ts::pixel(shot, 110, 400), kC.normal[0]);
    EXPECT_EQ(ts::pixel(shot, 219, 439), kC.normal[0]);
    EXPECT_EQ(ts::pixel(shot, 110, 450), kC.normal[1]);
    EXPECT_EQ(ts::pixel(shot, 219, 489), kC.normal[1]);
    EXPECT_EQ(ts::pixel(shot, 100, 500), kC.pressed);
    EXPECT_EQ(ts::pixel(shot, 219, 539), kC.pressed);
    expect_washed(ts::pixel(shot, 105, 420), kC.title, "start's masking columns");
    expect_washed(ts::pixel(shot, 99, 420), kC.title, "left of start");
    expect_washed(ts::pixel(shot, 220, 420), kC.title, "right of start");
    expect_washed(ts::pixel(shot, 150, 440), kC.title, "below start");
    expect_washed(ts::pixel(shot, 150, 540), kC.title, "below end");

    expect_hint(shot, 420, "<-- Klicken Sie hier um das Spiel zu starten!");
    expect_hint(shot, 470, "<-- Klicken Sie hier um Einstellungen zu veraendern!");
    expect_hint(shot, 520, "<-- Klicken Sie hier um das Spiel zu Beenden!");
    destroy_bitmap(shot);
}

bool same_picture(BITMAP* a, BITMAP* b) {
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
    return true;
}

TEST_F(Menu, OptionsChangesNothing) {
    BITMAP* plain = run_menu(world.path(), {kEnd});
    BITMAP* after_options = run_menu(world.path(), {kOptions, kOptions, kOptions, kEnd});
    EXPECT_TRUE(same_picture(plain, after_options));
    destroy_bitmap(plain);
    destroy_bitmap(after_options);
}

TEST_F(Menu, PressAndReleaseMustBothBeOverTheButton) {
    // Pressed over start, let go over options: no button acts, and the
    // menu goes on until end is clicked, by the same hand after the drag.
    std::thread drag([] {
        std::this_thread::sleep_for(ms(300));
        move_mouse(kStart, false);
        move_mouse(kStart, true);
        move_mouse(kOptions, true);
        move_mouse(kOptions, false);
        move_mouse(kAway, false);
        pointer_script({kEnd}, 0);
    });
    BITMAP* shot = run_menu(world.path(), {}, 0);
    drag.join();
    destroy_bitmap(shot);
}

// A whole game in between: the intro, the name prompt left with Escape, and
// Escape held, so that the game ends after its first location screen. The
// intro's pace is the intro's own test: here it passes on the tests' clock.
TEST_F(Menu, StartStopsTheMusicRunsAGameAndComesBack) {
    ts::game_waits_in_real_time(false);
    ts::write_fixture_assets(world.path());
    world.write("data/level.dat",
                "Start: Hof\n<Hof>\nEin Hof.*\nBild: None\n"
                "N: None O: None S: None W: None H: None R: None\n"
                "P: None P: None P: None\n");
    world.write("data/npc.dat", "");
    std::atomic<bool> music_in_game{true}, back{false};
    std::thread player([&] {
        std::this_thread::sleep_for(ms(300));
        pointer_script({kStart});
        std::this_thread::sleep_for(ms(500));
        music_in_game = any_voice_playing();
        key[KEY_ESC] = 1;
        // The menu is back once its washed title is on the screen again.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        while (std::chrono::steady_clock::now() < until) {
            if (!keypressed()) ts::press(ts::ESCAPE);
            const ts::Rgb c = ts::pixel(screen, 10, 10);
            if (std::abs(c.r - (kC.title.r + 255) / 2) <= 2 &&
                std::abs(c.b - (kC.title.b + 255) / 2) <= 2) {
                back = true;
                break;
            }
            std::this_thread::sleep_for(ms(50));
        }
        key[KEY_ESC] = 0;
        clear_keybuf();
        pointer_script({kEnd});
    });
    ts::InFolder in(world.path());
    run_menu_to_end();
    player.join();
    EXPECT_TRUE(back) << "no menu after the game";
    EXPECT_FALSE(music_in_game) << "the music stops before the game";
    EXPECT_FALSE(any_voice_playing()) << "and does not come back";
    EXPECT_EQ(DoubleBuffer, nullptr) << "the game's buffer, taken over, is released";
}

// The library's mouse driver for one test; the others set mouse_x, mouse_y
// and mouse_b themselves.
struct RealMouse {
    const bool installed = install_mouse() >= 0;
    ~RealMouse() { remove_mouse(); }
};

Point library_pointer() { return {mouse_x, mouse_y}; }

// Moves the X server's pointer by (dx, dy) from where the library has its
// own, and waits until the library's has moved. Where it ends may differ
// from where the server's went (see ts::click); the frame must follow the
// library's.
bool pointer_moved(int dx, int dy) {
    const Point from = library_pointer();
    if (!ts::move_pointer("", from.x + dx, from.y + dy)) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (library_pointer().x == from.x && library_pointer().y == from.y) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(ms(5));
    }
    return true;
}

// Waits for the library's timer thread to count that many retraces: each
// count comes from a tick of that thread, which is where the library's own
// pointer would be drawn anew after a move.
bool timer_ticks(int count) {
    const int until = retrace_count + count;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (retrace_count < until) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(ms(5));
    }
    return true;
}

// The library's pointer picture, its masking colour left out, with its
// focus at p.
bool pointer_drawn(BITMAP* frame, Point p) {
    for (int j = 0; j < mouse_sprite->h; ++j)
        for (int i = 0; i < mouse_sprite->w; ++i) {
            const int c = getpixel(mouse_sprite, i, j);
            if (c == bitmap_mask_color(mouse_sprite)) continue;
            if (getpixel(frame, p.x - mouse_x_focus + i, p.y - mouse_y_focus + j) != c)
                return false;
        }
    return true;
}

// The pointer is part of each frame, where the mouse is, and nothing draws
// into a frame but the menu. The library's own pointer (show_mouse) is drawn
// from its timer thread whenever the mouse moves, into the same bitmap as
// the menu's drawing, and each turns that bitmap's clipping off and on
// around its own; crossed, they left it off, and the next frame's wash went
// a row past the bitmap's end.
TEST_F(Menu, ThePointerIsDrawnWithEachFrameAndNothingDrawsBetweenFrames) {
    RealMouse mouse;
    ASSERT_TRUE(mouse.installed);
    ts::InFolder in(world.path());
    TitleMenu menu;
    const Point before = library_pointer();
    ASSERT_TRUE(menu.frame());
    EXPECT_TRUE(pointer_drawn(DoubleBuffer, before));
    BITMAP* shown = create_bitmap(SCREEN_W, SCREEN_H);
    blit(DoubleBuffer, shown, 0, 0, 0, 0, SCREEN_W, SCREEN_H);

    ASSERT_TRUE(pointer_moved(40, 30));
    ASSERT_TRUE(timer_ticks(6));
    EXPECT_TRUE(same_picture(shown, DoubleBuffer)) << "drawn into between two frames";
    const Point after = library_pointer();
    ASSERT_TRUE(menu.frame());
    EXPECT_TRUE(pointer_drawn(DoubleBuffer, after));
    destroy_bitmap(shown);
}

TEST_F(Menu, WithoutMusicTheMenuIsSilentAndGoesOn) {
    fs::remove(world.file("sound/music/journey_01.wav"));
    Listener listen;
    BITMAP* shot = run_menu(world.path(), {kOptions, kEnd});
    EXPECT_FALSE(listen.stop()) << "something played";
    expect_washed(ts::pixel(shot, 10, 10), kC.title, "title");
    destroy_bitmap(shot);
}

TEST_F(Menu, TheMusicPlaysCentred) {
    Listener listen;
    const auto from = fs::file_size(sound_file());
    BITMAP* shot = run_menu(world.path(), {kEnd}, 1500);
    EXPECT_TRUE(listen.stop()) << "no music";
    std::this_thread::sleep_for(ms(300));
    ts::Levels levels = ts::sound_levels(sound_file(), from);
    EXPECT_GT(levels.left, 500);
    EXPECT_GT(levels.right, 500);
    EXPECT_NEAR(levels.left / levels.right, 1.0, 0.05) << levels.left << " / " << levels.right;
    destroy_bitmap(shot);
}

}  // namespace
