// Each file the game reads, taken away one at a time from a copy of the
// repository's world, or replaced by a crafted one that cannot be loaded
// safely: the real binary is driven into the screen that needs the file,
// and must end as it should or go on as it should, a crafted file exactly as
// a missing one. Never a signal, never a hang. The world checker, run on the
// same world, names the file, what is wrong and where the game would stop.
// Several rows run at a time, each on a virtual display that no other game
// shows on meanwhile. The game is the one built with the tests' own clock
// (its pauses and fades take no time), except where a row watches the
// intro's pages as they are shown, which only the game at its own pace lets
// a screenshot catch. Both show a fade's end at once and the title menu's
// frames at a steady rate.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "commands.h"
#include "crafted.h"
#include "levelfile.h"
#include "peoplefile.h"
#include "support.h"
#include "x_display.h"

namespace {

using namespace std::chrono_literals;

const std::string kWorld = ABENTEUER_SOURCE_DIR;
const ts::Rgb kWhite{255, 255, 255}, kGreen{0, 255, 0}, kBlack{0, 0, 0};

// Where a line editor whose text starts at (x, y) echoes what is typed.
ts::Area echo_line(int x, int y) { return {x, y, 400, 20}; }

// Whether the echoed line differs between the shots of it.
bool echo_changed(const ts::Shot& before, const ts::Shot& now) {
    return before.ok() && now.ok() && before.pixels != now.pixels;
}

// A private Xvfb, stopped with the object; without GLX, as with-display.sh
// starts it.
class Display {
  public:
    Display() {
        ts::TempDir tmp;
        const std::string num = tmp.file("display");
        FILE* p = popen(
            ("Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset -extension GLX 3>" +
             num + " >/dev/null 2>&1 & echo $!")
                .c_str(),
            "r");
        if (p) {
            if (std::fscanf(p, "%d", &pid) != 1) pid = 0;
            pclose(p);
        }
        for (int i = 0; i < 200 && name.empty(); ++i) {
            std::ifstream in(num);
            int n = -1;
            if (in >> n) name = ":" + std::to_string(n);
            std::this_thread::sleep_for(50ms);
        }
        if (!name.empty()) sh("xset r off");
    }
    // Only the thread that made the display reads it.
    ~Display() {
        ts::forget_display(name);
        if (pid > 0) kill(pid, SIGTERM);
    }
    int sh(const std::string& command) const {
        return ts::sh("DISPLAY=" + name + " " + command + " >/dev/null 2>&1");
    }
    void click(std::pair<int, int> at) const { ts::click(at.first, at.second, name); }
    // Types the line into the line editor whose text starts at (x, y), a key
    // at a time, each once the one before has shown. A key can be lost: the
    // editor empties the key buffer when it starts, a little after its prompt
    // shows, and the library drops a key that arrives while the game's thread
    // holds the buffer. A key that shows nothing in five seconds is typed
    // again: long enough that a key only held up on a busy machine is not
    // typed twice.
    void type_line(const std::string& line, int x, int y) const {
        for (const char c : line) {
            const ts::Shot before = ts::screenshot(name, echo_line(x, y));
            for (int tries = 0; tries < 5; ++tries) {
                // xdotool for a character that no key gives: it maps one.
                if (!ts::type_char(name, c)) sh(std::string("xdotool type '") + c + "'");
                if (ts::wait_for_screen([&](const ts::Shot& s) { return echo_changed(before, s); },
                                        5000, name, echo_line(x, y)))
                    break;
            }
        }
        EXPECT_TRUE(ts::tap_key(name, "Return"));
    }
    bool wait(const std::function<bool(const ts::Shot&)>& pred, int timeout_ms) const {
        return ts::wait_for_screen(pred, timeout_ms, name);
    }

    std::string name;

  private:
    int pid = 0;
};

// Whether every pixel of the text, as the font draws it, has the colour.
bool shows(const ts::Shot& s, const std::string& text, int x, int y, ts::Rgb colour) {
    const int w = text_length(font, text.c_str()), h = text_height(font);
    BITMAP* b = create_bitmap(w, h);
    clear_bitmap(b);
    textout_ex(b, font, text.c_str(), 0, 0, makecol(255, 255, 255), -1);
    bool all = true;
    for (int j = 0; j < h && all; ++j)
        for (int i = 0; i < w && all; ++i)
            if (ts::pixel(b, i, j) == kWhite && s.at(x + i, y + j) != colour) all = false;
    destroy_bitmap(b);
    return all;
}

// Whether the picture file stands at (x, y), checked on a grid of points
// inside the box (x0, y0)-(x1, y1) of the picture.
bool picture_at(const ts::Shot& s, const std::string& path, int x, int y, int x0, int y0, int x1,
                int y1) {
    BITMAP* b = load_bitmap(path.c_str(), nullptr);
    if (!b) return false;
    bool all = true;
    for (int j = y0; j <= std::min(y1, b->h - 1) && all; j += 7)
        for (int i = x0; i <= std::min(x1, b->w - 1) && all; i += 7)
            if (s.at(x + i, y + j) != ts::pixel(b, i, j)) all = false;
    destroy_bitmap(b);
    return all;
}

// The washed title, on which the menu's hint texts and the mouse pointer
// are the only dark pixels.
bool menu_shown(const ts::Shot& s) {
    int dark = 0;
    for (int y = 0; y < 400; y += 9)
        for (int x = 0; x < s.area.w; x += 9) {
            const ts::Rgb c = s.at(x, y);
            dark += std::min({c.r, c.g, c.b}) < 120;
        }
    return dark < 10 && s.any(250, 420, 600, 427, kBlack) && s.any(250, 520, 600, 527, kBlack);
}
bool prompt_shown(const ts::Shot& s) { return s.any(20, 470, 165, 500, kWhite); }
bool location_shown(const ts::Shot& s, const std::string& name) {
    return shows(s, "Aktueller Ort:", 610, 190, kGreen) && shows(s, name, 630, 205, kWhite) &&
           shows(s, "Eingabe:", 30, 550, kWhite);
}
// Anything but black where the intro's pages and question stand.
bool pages_lit(const ts::Shot& s) {
    for (int y = 60; y < 460; y += 2)
        for (int x = 40; x < s.area.w; x += 3)
            if (s.at(x, y) != kBlack) return true;
    return false;
}

// The point of the button's picture nearest its centre that is not of the
// masking colour: only there does the pointer count as over the button.
std::pair<int, int> button_centre(const char* file, int y) {
    BITMAP* b = load_bitmap((kWorld + "/gfx/menue/" + file).c_str(), nullptr);
    std::pair<int, int> best{b->w / 2, b->h / 2};
    long bestd = -1;
    for (int j = 0; j < b->h; ++j)
        for (int i = 0; i < b->w; ++i) {
            const long d = std::labs(i - b->w / 2) + std::labs(j - b->h / 2);
            if (getpixel(b, i, j) != bitmap_mask_color(b) && (bestd < 0 || d < bestd)) {
                best = {i, j};
                bestd = d;
            }
        }
    destroy_bitmap(b);
    return {100 + best.first, y + best.second};
}

// Where the script goes in the shipped world: the start, a way from it to
// someone, and what the two places and the person show.
struct Plan {
    std::string start, start_picture;
    std::string way, there, person, portrait;
};

Plan plan_from_world() {
    Plan p;
    std::ifstream level(kWorld + "/data/level.dat", std::ios::binary);
    std::ifstream people(kWorld + "/data/npc.dat", std::ios::binary);
    p.start = read_start_location(level);
    LocationRecord here;
    read_location_record(level, p.start, here);
    p.start_picture = here.picture;
    const std::pair<const char*, std::string LocationRecord::*> ways[] = {
        {"n", &LocationRecord::north}, {"o", &LocationRecord::east}, {"s", &LocationRecord::south},
        {"w", &LocationRecord::west},  {"h", &LocationRecord::up},   {"r", &LocationRecord::down}};
    for (const auto& [word, field] : ways) {
        LocationRecord there;
        if (here.*field == "None" || !read_location_record(level, here.*field, there)) continue;
        for (const std::string& name : there.npcname) {
            if (name == "None" || !p.person.empty() || !find_person(people, name)) continue;
            p.way = word;
            p.there = here.*field;
            p.person = name;
            p.portrait = read_portrait_path(people);
        }
    }
    return p;
}

// How far the script drives the game before it must have ended (or, for
// the last, plays through to the end button).
enum class Reach { nothing, start, name, talk, whole };
// What else the row checks on its way.
enum class Check { none, silent_menu, black_intro, placeholder, no_portrait };

// What stands in the file's place.
enum class Put { nothing, crafted, special };

struct Row {
    std::string file;  // taken away, relative to the world
    Reach reach;
    int status;
    std::string message;  // the path after "Konnte Datei nicht laden: ", or none
    Check check;
    std::string checker;  // part of the checker's report
    int checker_status;
    Put put = Put::nothing;
    std::string what{};  // what is wrong with the crafted file
    std::string bytes{};
    ts::Special special = ts::Special::folder;
};

const char* const kMissing = "the file is missing";

// The checker's finding for a file the game cannot do without.
std::string stops(const std::string& file, const std::string& screen,
                  const std::string& wrong = kMissing) {
    return file + ": error: " + wrong + ": the game stops with \"Konnte Datei nicht laden\" at " +
           screen;
}

std::string unreadable(const std::string& file) {
    return file + ": error: the file is missing or cannot be read";
}

std::vector<Row> rows(const Plan& plan) {
    const std::string music = "sound/music/journey_01.wav";
    std::vector<Row> r = {
        {"data/npc.dat", Reach::start, 1, "", Check::none, unreadable("data/npc.dat"), 2},
        {"data/level.dat", Reach::name, 1, "", Check::none, unreadable("data/level.dat"), 2},
        {"data/intro.ini", Reach::whole, 0, "", Check::black_intro, unreadable("data/intro.ini"),
         2},
        {"font/oldenglish.pcx", Reach::start, 1, "font/oldenglish.pcx", Check::none,
         stops("font/oldenglish.pcx", "the intro"), 2},
        {"font/chiller.pcx", Reach::name, 1, "./font/chiller.pcx", Check::none,
         stops("font/chiller.pcx", "the first place of a game"), 2},
        {"gfx/ingame/guibg.bmp", Reach::name, 1, "./gfx/ingame/guibg.bmp", Check::none,
         stops("gfx/ingame/guibg.bmp", "the first place of a game"), 2},
        {"gfx/ingame/convbg.bmp", Reach::talk, 1, "gfx/ingame/convbg.bmp", Check::none,
         stops("gfx/ingame/convbg.bmp", "the first conversation"), 2},
        {"gfx/ingame/susparr.bmp", Reach::talk, 1, "gfx/ingame/susparr.bmp", Check::none,
         stops("gfx/ingame/susparr.bmp", "the first conversation"), 2},
        {"gfx/wesen/npc/player.bmp", Reach::talk, 1, "gfx/wesen/npc/player.bmp", Check::none,
         stops("gfx/wesen/npc/player.bmp", "the first conversation"), 2},
        {plan.start_picture, Reach::whole, 0, "", Check::placeholder,
         "the picture \"" + plan.start_picture + "\" does not exist", 2},
        {plan.portrait, Reach::whole, 0, "", Check::no_portrait,
         "the picture \"" + plan.portrait + "\" does not exist", 2},
        {music, Reach::whole, 0, "", Check::silent_menu,
         music + ": warning: the file is missing: the title menu stays silent", 1},
    };
    for (const char* splash : {"brel", "pres", "title"}) {
        const std::string path = std::string("gfx/splash/") + splash + ".bmp";
        r.push_back({path, Reach::nothing, 1, "./" + path, Check::none,
                     stops(path, "the splash screen"), 2});
    }
    for (const char* button : {"stbtn", "optbtn", "endbtn"})
        for (const char* look : {"_on", "_off", "_click"}) {
            const std::string path = std::string("gfx/menue/") + button + look + ".bmp";
            r.push_back({path, Reach::nothing, 1, "./" + path, Check::none,
                         stops(path, "the title menu"), 2});
        }
    return r;
}

// A crafted file in place of one the game reads: the game does what it does
// without the file, and the checker says why the file cannot be loaded.
Row crafted_row(const Row& missing, const std::string& what, const std::string& bytes,
                const std::string& problem) {
    Row row = missing;
    row.put = Put::crafted;
    row.what = what;
    row.bytes = bytes;
    const std::string wrong = "the file cannot be loaded (" + problem + ")";
    const std::string::size_type at = row.checker.find(kMissing);
    if (at != std::string::npos)
        row.checker.replace(at, std::string(kMissing).size(), wrong);
    else  // a place's picture or a portrait
        row.checker = "the game cannot load the picture \"" + row.file + "\" (" + problem + ")";
    return row;
}

std::vector<Row> crafted_rows(const Plan& plan) {
    const std::vector<Row> missing = rows(plan);
    const auto of = [&](const std::string& file) {
        return *std::find_if(missing.begin(), missing.end(),
                             [&](const Row& r) { return r.file == file; });
    };
    const std::string too_large = "BMP picture larger than 4096x4096 pixels";
    std::vector<Row> r = {
        crafted_row(of("gfx/splash/brel.bmp"), "8-bit BMP whose width times height overflows",
                    crafted::bmp_8bit_overflowing(), too_large),
        crafted_row(of("gfx/splash/pres.bmp"), "RLE8 BMP cut short", crafted::bmp_rle8_cut_short(),
                    "compressed BMP picture"),
        crafted_row(of("gfx/menue/stbtn_off.bmp"), "BMP claiming 20000x20000", crafted::bmp_20000(),
                    too_large),
        crafted_row(of("gfx/ingame/guibg.bmp"), "RLE8 BMP cut short", crafted::bmp_rle8_cut_short(),
                    "compressed BMP picture"),
        crafted_row(of("gfx/ingame/convbg.bmp"), "8-bit BMP whose width times height overflows",
                    crafted::bmp_8bit_overflowing(), too_large),
        crafted_row(of(plan.start_picture), "BMP claiming 20000x20000", crafted::bmp_20000(),
                    too_large),
        crafted_row(of(plan.portrait), "RLE8 BMP cut short", crafted::bmp_rle8_cut_short(),
                    "compressed BMP picture"),
        crafted_row(of("font/chiller.pcx"), "PCX font with three planes",
                    crafted::pcx_three_planes(), "PCX picture that is not 8 bits in one plane"),
        crafted_row(of("font/oldenglish.pcx"), "PCX font header with no data",
                    crafted::pcx_header_only(), "not a run-length coded PCX picture"),
        crafted_row(of("font/oldenglish.pcx"), "PCX font with zero bytes per line",
                    crafted::pcx_zero_bytes_per_line(),
                    "PCX bytes per line do not match its width"),
        crafted_row(of("font/oldenglish.pcx"), "PCX font grid claiming 65535x65535",
                    crafted::pcx_grid_65535(), "PCX picture larger than 4096x4096 pixels"),
        crafted_row(of("sound/music/journey_01.wav"), "WAV cut short", crafted::wav_cut_short(),
                    "WAV chunk longer than the file"),
    };
    // What is no regular file blocks nothing and is never read: the game
    // goes on as without the file.
    const struct {
        const char* file;
        ts::Special kind;
        const char* problem;
    } specials[] = {
        {"data/level.dat", ts::Special::folder, "data/level.dat: error: a folder, not a file"},
        {"data/npc.dat", ts::Special::folder, "data/npc.dat: error: a folder, not a file"},
        {"data/intro.ini", ts::Special::folder, "data/intro.ini: error: a folder, not a file"},
        {"data/level.dat", ts::Special::fifo, "a FIFO (named pipe), not a file"},
        {"data/npc.dat", ts::Special::endless_device, "a character device, not a file"},
        {"data/level.dat", ts::Special::sparse_8gib, "too large"},
        {"data/intro.ini", ts::Special::fifo, "a FIFO (named pipe), not a file"},
        {"gfx/ingame/guibg.bmp", ts::Special::fifo, "a FIFO (named pipe), not a file"},
        {"font/oldenglish.pcx", ts::Special::endless_device, "a character device, not a file"},
        {"sound/music/journey_01.wav", ts::Special::fifo, "a FIFO (named pipe), not a file"},
    };
    for (const auto& s : specials) {
        Row row = of(s.file);
        row.put = Put::special;
        row.special = s.kind;
        row.what = std::string(ts::name_of(s.kind)) + " in its place";
        row.checker = s.problem;
        r.push_back(row);
    }
    return r;
}

size_t recorded(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? static_cast<size_t>(in.tellg()) : 0;
}

// Whether the recording after byte from changes at all: the sound driver
// writes a steady level while nothing plays.
bool sound_after(const std::string& path, size_t from) {
    const std::string raw = ts::read_file(path);
    from &= ~size_t(1);
    for (size_t i = from + 2; i + 1 < raw.size(); i += 2)
        if (raw[i] != raw[from] || raw[i + 1] != raw[from + 1]) return true;
    return false;
}

class MissingFile {
  public:
    MissingFile(const Row& row, const Plan& plan, const Display& display)
        : row(row), plan(plan), display(display) {}

    void run() {
        SCOPED_TRACE((row.put == Put::nothing ? "without " : row.what + " as ") + row.file);
        ASSERT_FALSE(display.name.empty()) << "no display";
        ASSERT_EQ(ts::sh("cp -rs " + kWorld + "/data " + kWorld + "/gfx " + kWorld + "/font " +
                         kWorld + "/sound " + world.path()),
                  0);
        ASSERT_EQ(std::remove(world.file(row.file).c_str()), 0) << "not in the world";
        if (row.put == Put::crafted) ts::write_file(world.file(row.file), row.bytes);
        if (row.put == Put::special) {
            // The first bytes of a world file, so that a game that read the
            // sparse file would get somewhere.
            ts::make_special(world.file(row.file), row.special, "Start A\n<A>\n");
        }
        expect_checker_report();
        ts::write_file(home.file(".asoundrc"),
                       "pcm.!default { type file; slave.pcm \"null\"; "
                       "file \"" +
                           capture + "\"; format \"raw\" }\n");
        EXPECT_TRUE(ts::move_pointer(display.name, 790, 590));
        ts::RunOptions options;
        options.program =
            row.check == Check::black_intro ? ABENTEUER_PACED_BIN : ABENTEUER_QUICK_BIN;
        options.timeout_ms = 240000;
        options.grace_after_polling_ms = 20000;
        options.env["DISPLAY"] = display.name;
        options.env["HOME"] = home.path();
        bool done = false;
        options.while_running = [&] {
            done = script();
            return true;
        };
        const ts::RunResult result = ts::run_game(world.path(), options);
        EXPECT_TRUE(done || row.reach == Reach::nothing) << "the script could not go on";
        EXPECT_FALSE(result.timed_out) << "hung";
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.status, row.status) << result.output;
        const std::string report = "Konnte Datei nicht laden: ";
        if (row.message.empty())
            EXPECT_EQ(result.output.find(report), std::string::npos) << result.output;
        else
            EXPECT_NE(result.output.find(report + row.message + "\n"), std::string::npos)
                << result.output;
    }

  private:
    bool wait_for_menu(int timeout_ms) const {
        return ts::wait_for_screen_once_dark(ts::kMenuHintRow, menu_shown, timeout_ms,
                                             display.name);
    }

    void expect_checker_report() {
        const std::string out = world.file("check.txt");
        EXPECT_EQ(ts::sh(std::string(ABENTEUER_CHECK_BIN) + " " + world.path() + " >" + out),
                  row.checker_status);
        const std::string report = ts::read_file(out);
        EXPECT_NE(report.find(row.checker), std::string::npos) << "wanted: " << row.checker << "\n"
                                                               << report;
    }

    // The player's way through the game as far as the row needs; false
    // when the game did not get where it should.
    bool script() {
        if (row.reach == Reach::nothing) return true;
        if (!wait_for_menu(120000)) return fail("no title menu");
        if (row.check == Check::silent_menu) {
            const size_t from = recorded(capture);
            std::this_thread::sleep_for(1500ms);
            EXPECT_GT(recorded(capture), from + 4 * 22050) << "nothing recorded";
            EXPECT_FALSE(sound_after(capture, from)) << "the menu is not silent";
            display.click(button_centre("optbtn_off.bmp", 450));
            std::this_thread::sleep_for(500ms);
            EXPECT_TRUE(menu_shown(ts::screenshot(display.name))) << "options left the menu";
        }
        display.click(button_centre("stbtn_off.bmp", 400));
        if (row.reach == Reach::start) return true;

        bool lit = false;
        if (!display.wait(
                [&](const ts::Shot& s) {
                    if (prompt_shown(s)) return true;
                    if (!menu_shown(s)) lit = lit || pages_lit(s);
                    return false;
                },
                120000))
            return fail("no name prompt");
        if (row.check == Check::black_intro) {
            EXPECT_FALSE(lit) << "a page showed something";
            EXPECT_FALSE(pages_lit(ts::screenshot(display.name))) << "a question";
        }
        std::this_thread::sleep_for(500ms);
        display.type_line("Testerin", 170, 470);
        if (row.reach == Reach::name) return true;

        if (!display.wait([&](const ts::Shot& s) { return location_shown(s, plan.start); }, 30000))
            return fail("no first location screen");
        if (row.check == Check::placeholder) {
            const ts::Shot s = ts::screenshot(display.name);
            EXPECT_TRUE(s.any(110, 180, 500, 215, kWhite)) << "no placeholder";
            EXPECT_TRUE(picture_at(s, kWorld + "/gfx/ingame/guibg.bmp", 0, 0, 24, 25, 580, 170))
                << "something where the picture would be";
        }
        if (row.reach == Reach::talk || row.check == Check::no_portrait) {
            if (!talk()) return false;
            if (row.reach == Reach::talk) return true;
        }
        return end_game();
    }

    bool talk() {
        display.type_line(plan.way, 100, 550);
        if (!display.wait([&](const ts::Shot& s) { return location_shown(s, plan.there); }, 20000))
            return fail("the way to " + plan.there + " did not lead there");
        display.type_line("rede", 100, 550);
        if (!display.wait([&](const ts::Shot& s) { return shows(s, kAskWhom, 30, 570, kWhite); },
                          20000))
            return fail("no question whom to talk to");
        display.type_line(plan.person, 240, 570);
        if (row.reach == Reach::talk) return true;
        const std::string arrow = kWorld + "/gfx/ingame/susparr.bmp";
        if (!display.wait(
                [&](const ts::Shot& s) { return picture_at(s, arrow, 720, 520, 0, 0, 79, 79); },
                20000))
            return fail("no conversation screen");
        // The background where the portrait would stand.
        EXPECT_TRUE(picture_at(ts::screenshot(display.name), kWorld + "/gfx/ingame/convbg.bmp", 0,
                               0, 35, 35, 134, 154))
            << "a portrait was drawn";
        for (int pages = 0; pages < 40; ++pages) {
            EXPECT_TRUE(ts::tap_key(display.name, "space"));
            std::this_thread::sleep_for(700ms);
            if (location_shown(ts::screenshot(display.name), plan.there)) return true;
        }
        return fail("the conversation did not end");
    }

    bool end_game() {
        if (!ts::escape_to_menu(menu_shown, 20000, display.name))
            return fail("Escape did not end the game");
        display.click(button_centre("endbtn_off.bmp", 500));
        return true;
    }

    // Keeps what the display showed, for whoever looks into the failure.
    bool fail(const std::string& why) {
        std::string name = row.file + (row.what.empty() ? "" : "-" + row.what);
        std::replace_if(
            name.begin(), name.end(), [](char c) { return c == '/' || c == ' '; }, '-');
        const std::string shot = std::string(ABENTEUER_BUILD_DIR) + "/screenshots/without-" + name;
        ts::sh("mkdir -p " + std::string(ABENTEUER_BUILD_DIR) + "/screenshots");
        display.sh("import -window root png:" + shot + ".png");
        ADD_FAILURE() << why << " (" << shot << ".png)";
        return false;
    }

    const Row row;
    const Plan plan;
    const Display& display;
    ts::TempDir world, home;
    const std::string capture = home.file("cap.raw");
};

Plan checked_plan() {
    ts::start_allegro(false);
    const Plan plan = plan_from_world();
    EXPECT_FALSE(plan.person.empty()) << "nobody one way from the start";
    EXPECT_FALSE(plan.start_picture.empty());
    return plan;
}

void run_rows(std::vector<Row> table, const Plan& plan) {
    // The rows that watch the intro at its own pace take longest: they go
    // first, so that the others run beside them instead of after them.
    std::stable_partition(table.begin(), table.end(),
                          [](const Row& r) { return r.check == Check::black_intro; });
    const char* only = std::getenv("MISSING_ONLY");  // a row to look at alone
    if (only)
        table.erase(
            std::remove_if(table.begin(), table.end(),
                           [&](const Row& r) { return r.file.find(only) == std::string::npos; }),
            table.end());
    // A few games at a time, each worker with a display of its own that its
    // rows share one after the other: a game leaves nothing on a display but
    // the bare root window, and a server costs more to start than a row to
    // play. The machine's cores are shared.
    const size_t at_once = 4;
    std::mutex m;
    size_t next = 0;
    std::vector<std::thread> workers;
    for (size_t w = 0; w < std::min(at_once, table.size()); ++w)
        workers.emplace_back([&] {
            const Display display;
            for (;;) {
                size_t mine;
                {
                    std::lock_guard<std::mutex> lock(m);
                    if (next == table.size()) return;
                    mine = next++;
                }
                MissingFile(table[mine], plan, display).run();
            }
        });
    for (std::thread& t : workers) t.join();
}

TEST(MissingFiles, EachFileTakenAwayAloneEndsOrGoesOnAsItShould) {
    const Plan plan = checked_plan();
    ASSERT_FALSE(plan.person.empty() || plan.start_picture.empty());
    run_rows(rows(plan), plan);
}

TEST(MissingFiles, EachCraftedFileActsAsTheMissingOne) {
    const Plan plan = checked_plan();
    ASSERT_FALSE(plan.person.empty() || plan.start_picture.empty());
    run_rows(crafted_rows(plan), plan);
}

}  // namespace
