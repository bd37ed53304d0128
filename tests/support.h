#ifndef ABENTEUER_TEST_SUPPORT_H
#define ABENTEUER_TEST_SUPPORT_H

// Helpers shared by the tests: the real library on the virtual display,
// pixel reads, keys fed to a blocking readkey(), the game binary run as a
// child process, and small worlds in temporary folders.

#include <allegro.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "in_folder.h"
#include "temp_files.h"

class location;

namespace ts {

// Sets the library up as the game does: 8-bit text, 800x600 in 32 bits,
// timer, keyboard, sound, and the mouse unless with_mouse is false (then a
// test may assign mouse_x, mouse_y and mouse_b itself). Once per process.
void start_allegro(bool with_mouse = true);

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};
std::ostream& operator<<(std::ostream& os, const Rgb& c);
Rgb pixel(BITMAP* bmp, int x, int y);
Rgb rgb_of(int color);
// Whether any pixel in the rectangle has the colour.
bool any_pixel(BITMAP* bmp, int x0, int y0, int x1, int y1, Rgb color);
// Whether every pixel of the text's glyphs, drawn with its top-left corner
// at (x, y), has the colour on the bitmap.
bool text_drawn(BITMAP* bmp, FONT* f, const std::string& text, int x, int y, Rgb color);
// A copy of the screen as it is now.
BITMAP* grab_screen();

// One key as Allegro's key buffer holds it.
struct Key {
    int ch;
    int scancode;
};
std::vector<Key> keys_for(const std::string& text);
extern const Key ENTER, ESCAPE, BACKSPACE, CURSOR_LEFT, F1, SPACE, PROBE;
// Puts the key into Allegro's key buffer, from any thread. The library drops
// a key that comes while another thread empties the buffer: the test
// programs' clear_keybuf() and this take turns.
void press(const Key& k);

// Feeds keys from a second thread to a function that blocks in readkey().
// The first key waits for first_delay_ms; each later key waits until the
// buffer has been emptied and then gap_ms more, so that a clear_keybuf()
// right after a read cannot drop it.
class KeyFeeder {
  public:
    KeyFeeder(std::vector<Key> keys, int first_delay_ms = 400, int gap_ms = 60);
    // The first key waits until ready() holds (polled every 20 ms).
    KeyFeeder(std::vector<Key> keys, std::function<bool()> ready, int gap_ms = 60);
    ~KeyFeeder();
    void join();

  private:
    std::thread worker;
};

// How many times slower than natively this process runs: large under
// valgrind, 1 otherwise. Waits that give the game time to get somewhere
// scale with it.
int slowdown();

// Types each line, followed by Enter, once the line editor that reads it is
// ready for it (probes without a character tell when). Called from a second
// thread while the game's thread reads the lines; gives up waiting for a
// key to be taken once answered is set.
void type_lines(const std::vector<std::string>& lines, const std::atomic<bool>& answered);

// One command at the game's prompt: GetInput(loc) runs in this thread while
// each line (followed by Enter) is typed once the line editor is ready for
// it (probes without a character tell when), then page_keys spaces turn a
// conversation's pages. A command that waits for more keys than it was
// given gets an Enter after a long pause, counted in extra_keys, so that no
// test can hang: Enter ends a line as well as a page, and so also ends the
// wait when the library lost a typed key (it drops a key added while the
// game's thread holds the buffer). Keys the command left unread are taken
// out of the buffer and counted in left_keys.
struct CommandResult {
    int extra_keys = 0;
    int left_keys = 0;
};
CommandResult run_command(location* loc, const std::vector<std::string>& lines, int page_keys = 0);

// This process's resident size, and the bytes its heap has handed out and
// not taken back (under AddressSanitizer, its allocator's count).
size_t resident_bytes();
size_t heap_in_use();
// The bytes less what the picture cache keeps: pictures are decoded when
// first seen and kept up to a limit, which is not growth.
size_t without_kept_pictures(size_t bytes);
// Whether this build runs under AddressSanitizer.
bool sanitized();

// What the title menu does between games: it composes on the buffer that
// the game before left as DoubleBuffer and releases the one it had. Makes
// the first buffer when there is none.
void menu_takes_buffer();

// Small stand-ins for the game's own pictures and fonts, made with the
// library: the location and conversation backgrounds, the continue arrow,
// the player's portrait and two grid fonts (the built-in glyphs at double
// size). Enough for the screens to be drawn in tests.
void write_fixture_assets(const std::string& dir);
// Saves a solid-colour 24-bit BMP.
void write_bmp(const std::string& path, int w, int h, Rgb color);
// Saves a grid font of the built-in glyphs 32..255, scaled by scale.
void write_grid_font(const std::string& path, int scale);

// Stand-ins for the splash, title and menu pictures and the menu music:
// brel, pres and title 800x600 in one colour each; each button's looks
// 120x40, hover and pressed solid, the normal look in the button's own
// colour (start, options, end) with its first ten columns in the masking
// colour (255, 0, 255); the music a one-second 16-bit mono tone.
struct MenuColours {
    Rgb brel, pres, title, hover, pressed;
    Rgb normal[3];
};
extern const MenuColours kMenuColours;
void write_menu_assets(const std::string& dir);
// Saves a square-wave tone as a 16-bit mono WAV file.
void write_wav(const std::string& path, int frames, int frequency);

// Sends the library's sound output to a file: a fresh HOME whose ALSA
// set-up writes every mixed frame (unsigned 16-bit little-endian stereo,
// silence 0x8000) to
// raw_path. Call before start_allegro; then voices are real, so that
// voice_check() tells which sample plays.
void capture_sound(const std::string& raw_path);
// Mean absolute level of each channel of the frames captured from byte
// offset from_byte on.
struct Levels {
    double left = 0, right = 0;
};
Levels sound_levels(const std::string& raw_path, size_t from_byte);

// Runs the game binary (or options.program) in dir and waits for it.
struct RunResult {
    int status = -1;  // exit status, when it exited
    int signal = 0;   // the signal that ended it, or 0
    bool timed_out = false;
    std::string output;  // standard output and error together
};
struct RunOptions {
    std::string program;  // empty: the game binary of this build
    int timeout_ms = 60000;
    std::map<std::string, std::string> env;  // set ("" value: unset)
    bool without_xmessage = true;            // a PATH without xmessage
    // Called every 50 ms while the game runs; return true to stop polling.
    std::function<bool()> while_running;
    // When not negative: how long the game may go on after polling stopped
    // before it is killed (a script that gave up need not wait for timeout_ms).
    int grace_after_polling_ms = -1;
    std::vector<std::string> args;  // for the program, after its name
};
RunResult run_game(const std::string& dir, const RunOptions& options = RunOptions());

// A part of the screen: w by h pixels at (x, y); the whole screen when w is 0.
struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};

// A screenshot of the virtual display the tests run on, or of the one named
// (":N"), read from the server: the whole screen, or an area of it.
struct Shot {
    Area area;                     // what was read, in screen coordinates
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row
    // Whether the point of the screen lies in the area read.
    bool holds(int x, int y) const;
    // The colour at (x, y) on the screen; (-1, -1, -1) outside the area read.
    Rgb at(int x, int y) const;
    bool ok() const { return area.w > 0; }
    // Whether any pixel in the rectangle (corners included) has the colour.
    bool any(int x0, int y0, int x1, int y1, Rgb color) const;
    // Whether any pixel of the area read has the colour.
    bool any(Rgb color) const;
};
// text_drawn on a screenshot.
bool text_drawn(const Shot& shot, FONT* f, const std::string& text, int x, int y, Rgb color);
Shot screenshot(const std::string& display = "", Area area = {});
// Waits until pred holds for a screenshot (of the area), up to timeout_ms.
bool wait_for_screen(const std::function<bool(const Shot&)>& pred, int timeout_ms,
                     const std::string& display = "", Area area = {});
// Waits as wait_for_screen does, but polls only the area until some pixel
// of it is black (as where the title menu's hints stand) and only then reads
// the whole screen for pred: a test that waits through the splash screens
// for the menu need not read two megabytes ten times a second.
bool wait_for_screen_once_dark(const Area& area, const std::function<bool(const Shot&)>& pred,
                               int timeout_ms, const std::string& display = "");
// The row of the title menu's last hint, black text on the washed title.
extern const Area kMenuHintRow;
// Ends the game at its command prompt with Escape held, as a player does,
// and waits up to timeout_ms for the title menu (menu_shown); false when it
// does not come back.
bool escape_to_menu(const std::function<bool(const Shot&)>& menu_shown, int timeout_ms,
                    const std::string& display = "");
// Runs a command (through the shell), returns its exit status.
int sh(const std::string& command);
// A left click at (x, y) on the display (the default one when empty), as
// the library's mouse driver sees it.
void click(int x, int y, const std::string& display = "");

}  // namespace ts

#endif
