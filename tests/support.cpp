#include "support.h"
#include "x_display.h"

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <ostream>
#include <stdexcept>

#include "crafted.h"
#include "crash_report.h"
#include "defs.h"
#include "parser.h"
#include "picturecache.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SUPPORT_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SUPPORT_ASAN 1
#endif
#ifdef SUPPORT_ASAN
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC ships the runtime without its interface headers.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#endif

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

namespace fs = std::filesystem;

namespace {

// Held while a key is put into the library's buffer and while it is emptied.
std::mutex key_buffer_turns;

}  // namespace

// The game's clear_keybuf() in the test programs (linked with
// --wrap=clear_keybuf): it takes its turn with ts::press().
extern "C" void __real_clear_keybuf();
extern "C" void __wrap_clear_keybuf() {
    const std::lock_guard<std::mutex> turn(key_buffer_turns);
    __real_clear_keybuf();
}

namespace ts {

void start_allegro(bool with_mouse) {
    // Marked started only once all went well: a test after a failed start
    // fails the same way, instead of drawing with no library behind it.
    static bool started = false;
    if (started) return;
    set_uformat(U_ASCII);
    if (allegro_init() != 0) throw std::runtime_error("allegro_init failed");
    set_color_depth(32);
    if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 800, 600, 0, 0) != 0)
        throw std::runtime_error(std::string("set_gfx_mode: ") + allegro_error);
    install_timer();
    install_keyboard();
    if (with_mouse) install_mouse();
    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) != 0)
        throw std::runtime_error(std::string("install_sound: ") + allegro_error);
    started = true;
}

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb rgb_of(int color) { return Rgb{getr(color), getg(color), getb(color)}; }

Rgb pixel(BITMAP* bmp, int x, int y) { return rgb_of(getpixel(bmp, x, y)); }

bool any_pixel(BITMAP* bmp, int x0, int y0, int x1, int y1, Rgb color) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (pixel(bmp, x, y) == color) return true;
    return false;
}

BITMAP* grab_screen() {
    BITMAP* copy = create_bitmap(SCREEN_W, SCREEN_H);
    blit(screen, copy, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    return copy;
}

const Key ENTER{13, KEY_ENTER};
const Key ESCAPE{27, KEY_ESC};
const Key BACKSPACE{8, KEY_BACKSPACE};
const Key CURSOR_LEFT{0, KEY_LEFT};
const Key F1{0, KEY_F1};
const Key SPACE{' ', KEY_SPACE};
const Key PROBE{0, KEY_F12};

std::vector<Key> keys_for(const std::string& text) {
    std::vector<Key> keys;
    for (unsigned char c : text) keys.push_back(Key{c, 0});
    return keys;
}

void press(const Key& k) {
    const std::lock_guard<std::mutex> turn(key_buffer_turns);
    simulate_ukeypress(k.ch, k.scancode);
}

namespace {

void feed(const std::vector<Key>& keys, int gap_ms) {
    bool first = true;
    for (const Key& k : keys) {
        if (!first) {
            while (keypressed()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(gap_ms));
        }
        first = false;
        press(k);
    }
}

}  // namespace

KeyFeeder::KeyFeeder(std::vector<Key> keys, int first_delay_ms, int gap_ms)
    : worker([keys, first_delay_ms, gap_ms] {
          std::this_thread::sleep_for(std::chrono::milliseconds(first_delay_ms));
          feed(keys, gap_ms);
      }) {}

KeyFeeder::KeyFeeder(std::vector<Key> keys, std::function<bool()> ready, int gap_ms)
    : worker([keys, ready, gap_ms] {
          while (!ready()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
          feed(keys, gap_ms);
      }) {}

KeyFeeder::~KeyFeeder() { join(); }

void KeyFeeder::join() {
    if (worker.joinable()) worker.join();
}

int slowdown() {
#ifdef RUNNING_ON_VALGRIND
    if (RUNNING_ON_VALGRIND) return 20;
#endif
    return 1;
}

namespace {

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Sleeps in small steps until the flag is set or the time is up; true when
// the time ran out.
bool idle(const std::atomic<bool>& flag, int ms) {
    for (int waited = 0; waited < ms; ++waited) {
        if (flag) return false;
        sleep_ms(1);
    }
    return !flag;
}

}  // namespace

namespace {

// Takes what is left in the key buffer; probes do not count.
void take_left_keys(CommandResult& result) {
    while (keypressed())
        if ((readkey() >> 8) != PROBE.scancode) ++result.left_keys;
}

}  // namespace

void type_lines(const std::vector<std::string>& lines, const std::atomic<bool>& answered) {
    auto wait_taken = [&] {
        while (!answered && keypressed()) sleep_ms(1);
    };
    for (const std::string& line : lines) {
        // The editor that reads the line empties the key buffer as it
        // starts, and so does the one before it as it ends. Two probes,
        // each sent when the one before has gone, the second gone too:
        // that start is over, and no key of the line can be lost.
        for (int probe = 0; probe < 2; ++probe) {
            KeyFeeder({PROBE}, 0, 0).join();
            wait_taken();
        }
        std::vector<Key> keys = keys_for(line);
        keys.push_back(ENTER);
        KeyFeeder(keys, 0, 2).join();
        wait_taken();
    }
}

CommandResult run_command(location* loc, const std::vector<std::string>& lines, int page_keys) {
    CommandResult result;
    std::atomic<bool> answered{false}, typed{false};
    std::thread typist([&] {
        type_lines(lines, answered);
        // No probe here: a page would take it. The editor's last act is to
        // empty the buffer, right after it took the Enter.
        if (page_keys > 0) KeyFeeder(std::vector<Key>(page_keys, SPACE), 25 * slowdown(), 2).join();
        while (idle(answered, 10000 * slowdown())) {
            if (keypressed()) continue;
            ++result.extra_keys;
            press(ENTER);
        }
        typed = true;
    });
    GetInput(loc);
    answered = true;
    // A feeder whose keys were not all wanted waits for them to be taken.
    while (!typed) {
        take_left_keys(result);
        sleep_ms(1);
    }
    typist.join();
    take_left_keys(result);
    return result;
}

size_t resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

size_t heap_in_use() {
#ifdef SUPPORT_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

size_t without_kept_pictures(size_t bytes) { return bytes - picture_cache_bytes(); }

bool sanitized() {
#ifdef SUPPORT_ASAN
    return true;
#else
    return false;
#endif
}

void menu_takes_buffer() {
    static BITMAP* menu_buffer = nullptr;
    if (DoubleBuffer == menu_buffer && menu_buffer) return;
    if (menu_buffer) destroy_bitmap(menu_buffer);
    menu_buffer = DoubleBuffer ? DoubleBuffer : create_bitmap(SCREEN_W, SCREEN_H);
    DoubleBuffer = menu_buffer;
}

void write_bmp(const std::string& path, int w, int h, Rgb color) {
    // The bytes are put together here: the library's save_bitmap reads a
    // bitmap back a pixel at a time, and the tests write many screens.
    std::string row;
    for (int i = 0; i < w; ++i)
        row += {static_cast<char>(color.b), static_cast<char>(color.g), static_cast<char>(color.r)};
    row.resize((row.size() + 3) / 4 * 4, '\0');
    std::string pixels;
    pixels.reserve(row.size() * static_cast<size_t>(h));
    for (int j = 0; j < h; ++j) pixels += row;
    write_file(path, crafted::bmp_claiming(w, h, 24, 0, pixels));
}

void write_grid_font(const std::string& path, int scale) {
    // Grid layout as load_font reads it: colour 255 around and between the
    // cells, cell interiors 0, glyph pixels 1; cells in character order.
    const int cw = 8 * scale, ch = 8 * scale, per_row = 16, count = 224;
    const int rows = (count + per_row - 1) / per_row;
    BITMAP* glyph = create_bitmap_ex(8, 8, 8);
    BITMAP* grid = create_bitmap_ex(8, per_row * (cw + 1) + 1, rows * (ch + 1) + 1);
    clear_to_color(grid, 255);
    for (int i = 0; i < count; ++i) {
        int gx = (i % per_row) * (cw + 1) + 1, gy = (i / per_row) * (ch + 1) + 1;
        rectfill(grid, gx, gy, gx + cw - 1, gy + ch - 1, 0);
        clear_to_color(glyph, 0);
        char text[2] = {static_cast<char>(32 + i), 0};
        textout_ex(glyph, font, text, 0, 0, 1, -1);
        stretch_blit(glyph, grid, 0, 0, 8, 8, gx, gy, cw, ch);
    }
    PALETTE pal;
    for (int i = 0; i < 256; ++i) pal[i].r = pal[i].g = pal[i].b = 0;
    pal[1].r = pal[1].g = pal[1].b = 63;
    pal[255].r = 63;
    pal[255].b = 63;
    fs::create_directories(fs::path(path).parent_path());
    save_pcx(path.c_str(), grid, pal);
    destroy_bitmap(grid);
    destroy_bitmap(glyph);
}

void write_fixture_assets(const std::string& dir) {
    write_bmp(dir + "/gfx/ingame/guibg.bmp", 800, 600, Rgb{90, 70, 50});
    write_bmp(dir + "/gfx/ingame/convbg.bmp", 800, 600, Rgb{30, 30, 80});
    write_bmp(dir + "/gfx/ingame/susparr.bmp", 40, 30, Rgb{200, 200, 0});
    write_bmp(dir + "/gfx/wesen/npc/player.bmp", 100, 120, Rgb{0, 160, 160});
    write_grid_font(dir + "/font/chiller.pcx", 2);
    write_grid_font(dir + "/font/oldenglish.pcx", 3);
}

const MenuColours kMenuColours = {{120, 30, 30}, {30, 120, 30},
                                  {100, 60, 20}, {0, 200, 0},
                                  {200, 200, 0}, {{0, 0, 200}, {0, 0, 150}, {0, 0, 100}}};

void write_menu_assets(const std::string& dir) {
    const MenuColours& c = kMenuColours;
    write_bmp(dir + "/gfx/splash/brel.bmp", 800, 600, c.brel);
    write_bmp(dir + "/gfx/splash/pres.bmp", 800, 600, c.pres);
    write_bmp(dir + "/gfx/splash/title.bmp", 800, 600, c.title);
    const char* names[3] = {"stbtn", "optbtn", "endbtn"};
    for (int i = 0; i < 3; ++i) {
        std::string base = dir + "/gfx/menue/" + names[i];
        write_bmp(base + "_on.bmp", 120, 40, c.hover);
        write_bmp(base + "_click.bmp", 120, 40, c.pressed);
        BITMAP* normal = create_bitmap_ex(24, 120, 40);
        clear_to_color(normal, makecol_depth(24, c.normal[i].r, c.normal[i].g, c.normal[i].b));
        rectfill(normal, 0, 0, 9, 39, makecol_depth(24, 255, 0, 255));
        save_bitmap((base + "_off.bmp").c_str(), normal, nullptr);
        destroy_bitmap(normal);
    }
    write_wav(dir + "/sound/music/journey_01.wav", 22050, 22050);
}

void write_wav(const std::string& path, int frames, int frequency) {
    auto le = [](uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
        return s;
    };
    const uint32_t data_size = static_cast<uint32_t>(frames) * 2;
    std::string wav = "RIFF" + le(36 + data_size, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) +
                      le(1, 2) + le(frequency, 4) + le(frequency * 2, 4) + le(2, 2) + le(16, 2) +
                      "data" + le(data_size, 4);
    for (int i = 0; i < frames; ++i)
        wav += le(static_cast<uint16_t>(i % 50 < 25 ? 6000 : -6000), 2);
    write_file(path, wav);
}

void capture_sound(const std::string& raw_path) {
    static TempDir home;
    home.write(".asoundrc", "pcm.!default { type file; slave.pcm \"null\"; file \"" + raw_path +
                                "\"; format \"raw\" }\n");
    setenv("HOME", home.path().c_str(), 1);
}

Levels sound_levels(const std::string& raw_path, size_t from_byte) {
    std::string bytes = read_file(raw_path);
    Levels levels;
    size_t frames = 0;
    // The driver writes unsigned samples: silence is 0x8000.
    auto sample = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                            << 8) -
               0x8000;
    };
    from_byte -= from_byte % 4;
    for (size_t at = from_byte; at + 4 <= bytes.size(); at += 4, ++frames) {
        levels.left += std::abs(sample(at));
        levels.right += std::abs(sample(at + 2));
    }
    if (frames) {
        levels.left /= frames;
        levels.right /= frames;
    }
    return levels;
}

namespace {

std::string path_without_xmessage() {
    // The game needs no program on the PATH; an empty folder keeps
    // allegro_message from opening a window that no test could close.
    static TempDir empty;
    return empty.path();
}

}  // namespace

RunResult run_game(const std::string& dir, const RunOptions& options) {
    RunResult result;
    TempDir outdir;
    std::string outpath = outdir.file("output");
    // Made before the fork: a folder made in the child would outlive it.
    const std::string no_programs = options.without_xmessage ? path_without_xmessage() : "";
    const std::string program = options.program.empty() ? ABENTEUER_BIN : options.program;
    // A sanitized game reports a fault itself, with its stack: the library's
    // own handler of SIGSEGV would take the fault away from the sanitizer,
    // and the sanitizer writes no core file.
    std::string asan_options;
    if (sanitized()) {
        const auto set = options.env.find("ASAN_OPTIONS");
        const char* had = std::getenv("ASAN_OPTIONS");
        asan_options = set != options.env.end() ? set->second : had ? had : "";
        if (!asan_options.empty()) asan_options += ":";
        asan_options += "allow_user_segv_handler=0:handle_segv=1";
    }
    const pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // The game ends with the test that started it, should the test die
        // on the way: a title menu left behind would keep a core busy for
        // the rest of the run.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(122);
        int fd = open(outpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 1);
        dup2(fd, 2);
        if (chdir(dir.c_str()) != 0) _exit(120);
        if (options.without_xmessage) setenv("PATH", no_programs.c_str(), 1);
        for (const auto& [k, v] : options.env) {
            if (v.empty())
                unsetenv(k.c_str());
            else
                setenv(k.c_str(), v.c_str(), 1);
        }
        if (!asan_options.empty()) setenv("ASAN_OPTIONS", asan_options.c_str(), 1);
        allow_core_file();
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : options.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(121);
    }
    auto start = std::chrono::steady_clock::now();
    CrashWatch watch(pid, dir, program);
    bool polling = static_cast<bool>(options.while_running);
    int deadline_ms = options.timeout_ms;
    int wstatus = 0;
    for (;;) {
        watch.look();
        pid_t r = waitpid(pid, &wstatus, WNOHANG);
        if (r == pid) break;
        auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        if (elapsed.count() > deadline_ms) {
            result.timed_out = true;
            watch.report_hang();
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            break;
        }
        if (polling && options.while_running()) {
            polling = false;
            if (options.grace_after_polling_ms >= 0) {
                const auto now = std::chrono::steady_clock::now() - start;
                const int used = static_cast<int>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
                deadline_ms = std::min(deadline_ms, used + options.grace_after_polling_ms);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!result.timed_out) {
        if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
        if (WIFSIGNALED(wstatus)) result.signal = WTERMSIG(wstatus);
    }
    watch.report(wstatus);
    result.output = read_file(outpath);
    // A test that expects the game to fail might not show its output; the
    // sanitizer's report of a fatal signal is shown whatever the test checks.
    if (result.output.find("AddressSanitizer:DEADLYSIGNAL") != std::string::npos)
        std::cerr << "\n=== " << program << " (pid " << pid << ") had a fatal signal:\n"
                  << result.output << "=== end of its output" << std::endl;
    return result;
}

namespace {

// Whether ok holds at every pixel of the text's glyphs, given as offsets
// from the text's top-left corner.
bool glyph_pixels_all(FONT* f, const std::string& text, const std::function<bool(int, int)>& ok) {
    const int w = text_length(f, text.c_str()), h = text_height(f);
    BITMAP* glyphs = create_bitmap(w, h);
    clear_to_color(glyphs, 0);
    textout_ex(glyphs, f, text.c_str(), 0, 0, makecol(255, 255, 255), -1);
    bool all = true;
    for (int j = 0; j < h && all; ++j)
        for (int i = 0; i < w && all; ++i)
            if (getpixel(glyphs, i, j) != 0 && !ok(i, j)) all = false;
    destroy_bitmap(glyphs);
    return all;
}

}  // namespace

bool text_drawn(BITMAP* bmp, FONT* f, const std::string& text, int x, int y, Rgb color) {
    return glyph_pixels_all(f, text,
                            [&](int i, int j) { return pixel(bmp, x + i, y + j) == color; });
}

bool text_drawn(const Shot& shot, FONT* f, const std::string& text, int x, int y, Rgb color) {
    return glyph_pixels_all(f, text, [&](int i, int j) { return shot.at(x + i, y + j) == color; });
}

bool Shot::any(int x0, int y0, int x1, int y1, Rgb color) const {
    for (int y = std::max(y0, area.y); y <= std::min(y1, area.y + area.h - 1); ++y)
        for (int x = std::max(x0, area.x); x <= std::min(x1, area.x + area.w - 1); ++x)
            if (at(x, y) == color) return true;
    return false;
}

bool Shot::any(Rgb color) const {
    return any(area.x, area.y, area.x + area.w - 1, area.y + area.h - 1, color);
}

bool Shot::holds(int x, int y) const {
    return x >= area.x && y >= area.y && x < area.x + area.w && y < area.y + area.h;
}

Rgb Shot::at(int x, int y) const {
    if (!holds(x, y)) return Rgb{-1, -1, -1};
    const uint32_t p = pixels[static_cast<size_t>(y - area.y) * area.w + (x - area.x)];
    return Rgb{static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 8 & 0xff),
               static_cast<int>(p & 0xff)};
}

namespace {

// Reads the area into the shot, in the buffer the shot already has: a test
// polls the same area ten times a second, and fresh memory for each read
// costs more than the read.
bool read_screen(Shot& shot, const std::string& display, Area area) {
    shot.area = area;
    Area& a = shot.area;
    if (grab_root_window(display, a.x, a.y, a.w, a.h, shot.pixels)) return true;
    shot.area = Area();
    return false;
}

}  // namespace

Shot screenshot(const std::string& display, Area area) {
    Shot shot;
    read_screen(shot, display, area);
    return shot;
}

bool wait_for_screen(const std::function<bool(const Shot&)>& pred, int timeout_ms,
                     const std::string& display, Area area) {
    auto start = std::chrono::steady_clock::now();
    Shot s;
    for (;;) {
        if (read_screen(s, display, area) && pred(s)) return true;
        auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        if (elapsed.count() > timeout_ms) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

bool wait_for_screen_once_dark(const Area& area, const std::function<bool(const Shot&)>& pred,
                               int timeout_ms, const std::string& display) {
    return wait_for_screen(
        [&](const Shot& part) {
            return part.any(Rgb{0, 0, 0}) && pred(screenshot(display));
        },
        timeout_ms, display, area);
}

const Area kMenuHintRow{250, 520, 351, 8};

bool escape_to_menu(const std::function<bool(const Shot&)>& menu_shown, int timeout_ms,
                    const std::string& display) {
    // The line editor empties the key buffer when it starts, a little after
    // its prompt shows: an Escape pressed before then is gone, though still
    // held, and the game waits for a key. So it is let go and pressed anew
    // until the menu is back; the menu reads no keys.
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (!key_down(display, "Escape")) return false;
        const bool back = wait_for_screen_once_dark(kMenuHintRow, menu_shown, 3000, display);
        if (!key_up(display, "Escape")) return false;
        if (back) return true;
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeout_ms))
            return false;
    }
}

int sh(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void click(int x, int y, const std::string& display) {
    // The driver adds up the pointer's moves, clamped to the screen, from
    // where it believed the pointer was when the game began: a pointer moved
    // before then leaves it off by that much. A trip to two opposite corners
    // meets the clamps on both sides, and from there on both agree. A move
    // can still be lost to the driver's own warps of the pointer on a busy
    // machine, so the trip is made until the screen shows the pointer (or
    // the button's look under it) where it was sent. The press is held until
    // the button shows it: a quick press can be missed.
    const Area around{x - 4, y - 4, 9, 9};
    const auto changed_from = [&](const Shot& from) {
        return [&from](const Shot& now) { return now.ok() && now.pixels != from.pixels; };
    };
    Shot away;
    for (int trip = 0; trip < 10; ++trip) {
        move_pointer(display, 0, 0);
        sleep_ms(100);
        move_pointer(display, 799, 599);
        sleep_ms(100);
        away = screenshot(display, around);
        move_pointer(display, x, y);
        if (wait_for_screen(changed_from(away), 3000, display, around)) break;
    }
    const Shot over = screenshot(display, around);
    press_button(display, true);
    wait_for_screen(changed_from(over), 3000, display, around);
    press_button(display, false);
}

}  // namespace ts
