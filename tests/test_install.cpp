// The installed game: `cmake --install` into a temporary DESTDIR with the
// prefix /usr, and the launcher started from an unrelated folder. With
// ABENTEUER_INSTALLED_ROOT set, the launcher's tests run on the installation
// found there instead (the Debian packages unpacked by scripts/test-package.sh).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support.h"
#include "x_display.h"

namespace fs = std::filesystem;

namespace {

const std::string kBuild = ABENTEUER_BUILD_DIR;
const std::string kWorld = ABENTEUER_WORLD_DIR;
const char* const kWorldParts[] = {"data", "gfx", "font", "sound"};

const int kIconSizes[] = {48, 64, 128, 256};

std::string icon_bmp(int size) {
    return size == 64 ? "gfx/icon.bmp" : "gfx/icon-" + std::to_string(size) + ".bmp";
}

std::string icon_png(int size) {
    std::string s = std::to_string(size);
    return "share/icons/hicolor/" + s + "x" + s + "/apps/abenteuer.png";
}

bool is_icon(const std::string& rel) {
    for (int size : kIconSizes)
        if (rel == icon_bmp(size)) return true;
    return false;
}

// The world's files that the installation carries: everything in its four
// folders but hidden files and the icons, which go to the desktop's icons.
std::set<std::string> world_files() {
    std::set<std::string> files;
    for (const char* part : kWorldParts) {
        if (!fs::is_directory(kWorld + "/" + part)) continue;
        for (const auto& e : fs::recursive_directory_iterator(kWorld + "/" + part)) {
            std::string rel = fs::relative(e.path(), kWorld).string();
            if (!e.is_regular_file() || is_icon(rel)) continue;
            if (rel.find("/.") != std::string::npos) continue;
            files.insert(rel);
        }
    }
    return files;
}

std::set<std::string> files_below(const std::string& dir) {
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (!e.is_directory()) files.insert(fs::relative(e.path(), dir).string());
    return files;
}

std::string output_of(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

bool executable(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXOTH);
}

// A picture as a BMP file holds it (uncompressed, 24 or 32 bits).
struct Picture {
    int w = 0, h = 0;
    std::vector<ts::Rgb> pixels;
    ts::Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
};

uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

Picture read_bmp(const std::string& path) {
    std::string b = ts::read_file(path);
    Picture p;
    if (b.size() < 54 || b.compare(0, 2, "BM") != 0) return p;
    uint32_t offset = le(b, 10, 4), bpp = le(b, 28, 2);
    int32_t h = static_cast<int32_t>(le(b, 22, 4));
    p.w = static_cast<int32_t>(le(b, 18, 4));
    p.h = std::abs(h);
    if ((bpp != 24 && bpp != 32) || p.w <= 0) return Picture();
    size_t stride = ((p.w * bpp + 31) / 32) * 4;
    if (b.size() < offset + stride * p.h) return Picture();
    for (int y = 0; y < p.h; ++y) {
        size_t row = offset + stride * (h > 0 ? p.h - 1 - y : y);
        for (int x = 0; x < p.w; ++x) {
            size_t i = row + x * (bpp / 8);
            p.pixels.push_back(ts::Rgb{static_cast<unsigned char>(b[i + 2]),
                                       static_cast<unsigned char>(b[i + 1]),
                                       static_cast<unsigned char>(b[i])});
        }
    }
    return p;
}

// One installation for the whole file.
class Installed : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (const char* root = std::getenv("ABENTEUER_INSTALLED_ROOT")) {
            root_ = root;
            install_status = fs::is_directory(root_ + "/usr") ? 0 : -1;
            return;
        }
        destdir = std::make_unique<ts::TempDir>();
        root_ = destdir->path();
        install_status =
            ts::sh("DESTDIR=" + destdir->path() + " cmake --install " + kBuild + " --prefix /usr");
    }
    static void TearDownTestSuite() { destdir.reset(); }
    void SetUp() override { ASSERT_EQ(install_status, 0) << root_; }

    static bool installed_by_this_build() { return destdir != nullptr; }
    static std::string usr(const std::string& rel) { return root_ + "/usr/" + rel; }
    static std::string launcher() { return usr("games/abenteuer"); }
    static std::string world() { return usr("share/games/abenteuer"); }

    static std::unique_ptr<ts::TempDir> destdir;
    static std::string root_;
    static int install_status;
};
std::unique_ptr<ts::TempDir> Installed::destdir;
std::string Installed::root_;
int Installed::install_status = -1;

// A stand-in for xmessage, the program through which the library shows its
// messages: it notes where it was started and what it was to show, and
// returns at once instead of waiting for a click.
struct MessageCatcher {
    ts::TempDir dir;
    MessageCatcher() {
        dir.write("bin/xmessage", "#!/bin/sh\npwd > " + dir.file("cwd") + "\necho \"$*\" >> " +
                                      dir.file("message") + "\n");
        fs::permissions(dir.file("bin/xmessage"), fs::perms::owner_all);
    }
    std::string path() const { return dir.file("bin") + ":/usr/bin:/bin"; }
    std::string cwd() const {
        std::string s = ts::read_file(dir.file("cwd"));
        return s.empty() ? s : s.substr(0, s.size() - 1);
    }
    std::string message() const { return ts::read_file(dir.file("message")); }
};

TEST_F(Installed, LaysOutProgramWorldLauncherAndDesktopFiles) {
    if (!installed_by_this_build()) GTEST_SKIP() << "the packages' contents are checked apart";
    std::set<std::string> expected = {
        "games/abenteuer",
        "lib/games/abenteuer/abenteuer",
        "share/applications/abenteuer.desktop",
        "share/metainfo/example.c_seed_39e53b08.abenteuer.metainfo.xml",
        "share/man/man6/abenteuer.6.gz",
        "share/doc/abenteuer/copyright",
        "share/doc/abenteuer/authoring.md",
        "games/abenteuer-text",
        "lib/games/abenteuer/abenteuer-text",
        "share/man/man6/abenteuer-text.6.gz"};
    if (ABENTEUER_HAS_CHECK)
        expected.insert({"games/abenteuer-check", "lib/games/abenteuer/abenteuer-check",
                         "share/man/man6/abenteuer-check.6.gz"});
    if (ABENTEUER_HAS_WEB) {
        expected.insert({"games/abenteuer-web", "lib/games/abenteuer/abenteuer-web",
                         "share/man/man6/abenteuer-web.6.gz"});
        // The page as the build made it, and the shipped world's site.
        for (const std::string& f : files_below(std::string(ABENTEUER_BUILD_DIR) + "/web/page"))
            expected.insert("share/abenteuer-web/page/" + f);
    }
    // The sanitizers' build makes no site, and installs none.
    if (ABENTEUER_HAS_SITE)
        for (const std::string& f : files_below(std::string(ABENTEUER_BUILD_DIR) + "/site"))
            expected.insert("share/abenteuer-web/site/" + f);
    for (int size : kIconSizes)
        if (fs::exists(kWorld + "/" + icon_bmp(size))) expected.insert(icon_png(size));
    for (const std::string& f : world_files()) expected.insert("share/games/abenteuer/" + f);
    EXPECT_EQ(files_below(root_ + "/usr"), expected);

    for (const std::string& f : world_files())
        EXPECT_EQ(ts::read_file(world() + "/" + f), ts::read_file(kWorld + "/" + f)) << f;
    EXPECT_TRUE(executable(launcher()));
    EXPECT_TRUE(executable(usr("lib/games/abenteuer/abenteuer")));
    EXPECT_EQ(ts::sh("gzip -dc " + usr("share/man/man6/abenteuer.6.gz") +
                     " | cmp -s - " ABENTEUER_SOURCE_DIR "/dist/abenteuer.6"),
              0);
    EXPECT_EQ(ts::read_file(usr("share/doc/abenteuer/authoring.md")),
              ts::read_file(ABENTEUER_SOURCE_DIR "/docs/authoring.md"));
    // The desktop finds the launcher by its full path, whatever the
    // session's PATH, and the icon by its name.
    std::string desktop = ts::read_file(usr("share/applications/abenteuer.desktop"));
    EXPECT_NE(desktop.find("\nExec=/usr/games/abenteuer\n"), std::string::npos);
    EXPECT_NE(desktop.find("\nIcon=abenteuer\n"), std::string::npos);
    EXPECT_NE(desktop.find("\nCategories=Game;AdventureGame;\n"), std::string::npos);
}

// Each icon the world paints, as a PNG of its size without the time chunks
// that would make two builds differ.
TEST_F(Installed, IconsAreTheWorldsIconsAsPngsOfTheirSizeWithoutTimes) {
    for (int size : kIconSizes) {
        SCOPED_TRACE(size);
        if (!fs::exists(kWorld + "/" + icon_bmp(size))) continue;
        std::string png = ts::read_file(usr(icon_png(size)));
        ASSERT_GE(png.size(), 24u);
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        // IHDR: width and height, big-endian, right after the chunk's name.
        std::string side{0, 0, static_cast<char>(size >> 8), static_cast<char>(size & 0xff)};
        EXPECT_EQ(png.substr(16, 8), side + side);
        EXPECT_EQ(png.find("tIME"), std::string::npos);
        EXPECT_EQ(png.find("date:"), std::string::npos);
    }
}

// The launcher reaches the program inside a world folder and hands back its
// exit status. The sound set-up is made to fail (ALSA forced onto a card
// that does not exist), so that the program shows a message, through which
// its working folder can be seen, and ends with -1.
struct FolderProbe {
    ts::TempDir elsewhere;
    FolderProbe() {
        elsewhere.write("allegro/allegro.cfg", "[sound]\ndigi_card = ALSA\n");
        elsewhere.write("home/.asoundrc", "pcm.!default { type hw card 99 }\n");
    }
    // The folder the program ran in, started from `elsewhere`.
    std::string run(const std::string& program, const std::vector<std::string>& args) {
        MessageCatcher messages;
        ts::RunOptions options;
        options.program = program;
        options.args = args;
        options.without_xmessage = false;
        options.timeout_ms = 30000;
        options.env = {{"PATH", messages.path()},
                       {"ALLEGRO", elsewhere.file("allegro")},
                       {"HOME", elsewhere.file("home")}};
        ts::RunResult r = ts::run_game(elsewhere.path(), options);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.status, 255) << r.output;
        EXPECT_FALSE(messages.message().empty());
        return messages.cwd();
    }
};

// Without a folder: the installed world, from wherever the launcher is
// started and whether it is called through a link.
TEST_F(Installed, LauncherRunsTheProgramInTheInstalledWorld) {
    FolderProbe probe;
    fs::create_symlink(launcher(), probe.elsewhere.file("abenteuer-link"));
    for (const std::string& program : {launcher(), probe.elsewhere.file("abenteuer-link")}) {
        SCOPED_TRACE(program);
        EXPECT_EQ(probe.run(program, {}), fs::canonical(world()).string());
    }
}

// With a folder: the world there, named absolutely or relative to where
// the launcher was started, odd names included.
TEST_F(Installed, LauncherRunsTheProgramInTheGivenFolder) {
    FolderProbe probe;
    const std::string folders[] = {"meine welt", "-welt", "welt/mit/tiefe"};
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        fs::create_directories(probe.elsewhere.file(folder));
        std::string expected = fs::canonical(probe.elsewhere.file(folder)).string();
        EXPECT_EQ(probe.run(launcher(), {folder}), expected);
        EXPECT_EQ(probe.run(launcher(), {probe.elsewhere.file(folder)}), expected);
    }
}

// The text game needs no display: its launcher plays the installed world,
// or the world of the folder it is given, from any working directory.
TEST_F(Installed, TextLauncherPlaysTheInstalledWorldOrTheOneGiven) {
    EXPECT_EQ(ts::sh("gzip -dc " + usr("share/man/man6/abenteuer-text.6.gz") +
                     " | cmp -s - " ABENTEUER_SOURCE_DIR "/dist/abenteuer-text.6"),
              0);
    ts::TempDir world;
    world.write("data/level.dat", "Start Hof\n<Hof>\nEin Hof.\n*\n");
    world.write("data/npc.dat", "");
    const std::string play = "cd / && printf 'Ida\\nende\\n' | env -u DISPLAY LC_ALL=C.UTF-8 '" +
                             usr("games/abenteuer-text") + "'";
    EXPECT_NE(output_of(play).find("Aktueller Ort: Anleger\n"), std::string::npos);
    EXPECT_NE(output_of(play + " '" + world.path() + "'").find("Aktueller Ort: Hof\n"),
              std::string::npos);
    EXPECT_EQ(ts::sh(play + " >/dev/null"), 0);
    // Options alone still play the installed world; with a folder, that one.
    for (const std::string options : {" --width 30", " --width=30 --", " --transcript /dev/null"}) {
        SCOPED_TRACE(options);
        EXPECT_NE(output_of(play + options).find("Aktueller Ort: Anleger\n"), std::string::npos);
        EXPECT_NE(
            output_of(play + options + " '" + world.path() + "'").find("Aktueller Ort: Hof\n"),
            std::string::npos);
    }
}

// The checker's launcher, from any working directory: --new writes a world
// into the folder named, which it then checks clean there, given or as the
// current folder; its manual page is the one of the sources.
TEST_F(Installed, LauncherOfTheCheckerWritesAndChecksANewWorld) {
    if (!ABENTEUER_HAS_CHECK) GTEST_SKIP() << "this build has no checker";
    EXPECT_EQ(ts::sh("gzip -dc " + usr("share/man/man6/abenteuer-check.6.gz") +
                     " | cmp -s - " ABENTEUER_SOURCE_DIR "/dist/abenteuer-check.6"),
              0);
    ts::TempDir dir;
    const std::string check = "env -u DISPLAY '" + usr("games/abenteuer-check") + "'";
    const std::string world = dir.file("meine welt");
    EXPECT_EQ(ts::sh("cd / && " + check + " --new '" + world + "' >/dev/null"), 0);
    EXPECT_EQ(output_of("cd / && " + check + " '" + world + "'"), "No findings.\n");
    EXPECT_EQ(output_of("cd '" + world + "' && " + check), "No findings.\n");
    EXPECT_EQ(ts::sh("cd / && " + check + " '" + world + "' >/dev/null"), 0);
}

// A folder that is not there, given or installed, is said in German on
// standard error with status 1; the program is not started. More than one
// argument is a usage error.
TEST_F(Installed, LauncherRefusesAMissingFolder) {
    ts::TempDir copy;
    fs::create_directories(copy.file("games"));
    fs::copy_file(launcher(), copy.file("games/abenteuer"));
    copy.write("eine-datei", "keine Welt\n");
    struct Case {
        std::string program;
        std::vector<std::string> args;
        int status;
        std::string said;
    } cases[] = {
        {launcher(), {"fehlt"}, 1, "abenteuer: Den Ordner \"fehlt\" gibt es nicht."},
        {launcher(), {"eine-datei"}, 1, "abenteuer: Den Ordner \"eine-datei\" gibt es nicht."},
        {copy.file("games/abenteuer"), {}, 1, "/share/games/abenteuer\" gibt es nicht."},
        {launcher(), {"a", "b"}, 2, "Aufruf: abenteuer [ORDNER]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        ts::RunOptions options;
        options.program = c.program;
        options.args = c.args;
        ts::RunResult r = ts::run_game(copy.path(), options);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
    }
}

// The title menu as the player sees it: the title picture washed with
// white at alpha 128, and the black hint text beside each button.
bool shows_title_menu(const ts::Shot& s, const Picture& title) {
    int matching = 0, compared = 0;
    for (int y = 10; y < std::min(title.h, 600); y += 37) {
        if (y >= 395 && y < 560) continue;  // the buttons and their hints
        for (int x = 10; x < std::min(title.w, 800); x += 41) {
            ts::Rgb c = title.at(x, y), seen = s.at(x, y);
            ts::Rgb washed{c.r + (255 - c.r) / 2, c.g + (255 - c.g) / 2, c.b + (255 - c.b) / 2};
            ++compared;
            if (std::abs(seen.r - washed.r) <= 3 && std::abs(seen.g - washed.g) <= 3 &&
                std::abs(seen.b - washed.b) <= 3)
                ++matching;
        }
    }
    // Black cannot occur in the washed picture: only the hints are black.
    auto hint_at = [&](int y0) {
        for (int y = y0; y < y0 + 8; ++y)
            for (int x = 250; x < 700; ++x)
                if (s.at(x, y) == ts::Rgb{0, 0, 0}) return true;
        return false;
    };
    // The mouse pointer may cover a few of the compared points.
    return compared > 0 && matching >= compared * 95 / 100 && hint_at(420) && hint_at(470) &&
           hint_at(520);
}

// A point of the button where its picture is not the masking colour, so
// that the pointer counts as over the button: the one nearest its centre.
std::pair<int, int> solid_point(const Picture& button) {
    std::pair<int, int> best{button.w / 2, button.h / 2};
    long best_d = -1;
    for (int y = 0; y < button.h; ++y)
        for (int x = 0; x < button.w; ++x) {
            if (button.at(x, y) == ts::Rgb{255, 0, 255}) continue;
            long d = (2L * x - button.w) * (2L * x - button.w) +
                     (2L * y - button.h) * (2L * y - button.h);
            if (best_d < 0 || d < best_d) best = {x, y}, best_d = d;
        }
    return best;
}

TEST_F(Installed, LauncherShowsTheTitleMenuAndItsEndButtonEndsWithZero) {
    if (!fs::exists(kWorld + "/gfx/splash/title.bmp"))
        GTEST_SKIP() << "the world has no gfx/splash/title.bmp yet";
    Picture title = read_bmp(world() + "/gfx/splash/title.bmp");
    Picture end_button = read_bmp(world() + "/gfx/menue/endbtn_off.bmp");
    ASSERT_GT(title.w, 0);
    ASSERT_GT(end_button.w, 0);
    const std::pair<int, int> solid = solid_point(end_button);
    const int bx = solid.first, by = solid.second;

    ts::TempDir elsewhere;
    MessageCatcher messages;
    bool menu_seen = false;
    ts::RunOptions options;
    options.program = launcher();
    options.without_xmessage = false;
    options.timeout_ms = 90000;
    options.env = {{"PATH", messages.path()}};
    options.while_running = [&] {
        // The whole screen only once the hints' row has black in it.
        if (!ts::screenshot("", ts::kMenuHintRow).any(ts::Rgb{0, 0, 0})) return false;
        ts::Shot s = ts::screenshot();
        if (!s.ok() || !shows_title_menu(s, title)) return false;
        menu_seen = true;
        ts::click(100 + bx, 500 + by);
        return true;
    };
    ts::RunResult r = ts::run_game(elsewhere.path(), options);
    EXPECT_TRUE(menu_seen);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 0) << r.output << messages.message();
}

// Whether the picture stands with its top left corner at (x, y), on a grid
// of its points.
bool picture_shown(const ts::Shot& s, const Picture& p, int x, int y) {
    if (p.w == 0) return false;
    for (int j = 0; j < p.h; j += 17)
        for (int i = 0; i < p.w; i += 13)
            if (s.at(x + i, y + j) != p.at(i, j)) return false;
    return true;
}

// Types the line a key at a time, each typed again when the area where the
// game echoes it has not changed after a while: the line editor empties the
// key buffer as it starts, and a key typed then is lost.
void type_line(const std::string& line, const ts::Area& echo) {
    for (const char c : line) {
        const ts::Shot before = ts::screenshot("", echo);
        for (int tries = 0; tries < 5; ++tries) {
            EXPECT_TRUE(ts::type_char("", c));
            if (ts::wait_for_screen([&](const ts::Shot& s) { return s.pixels != before.pixels; },
                                    3000, "", echo))
                break;
        }
    }
    EXPECT_TRUE(ts::tap_key("", "Return"));
}

// The world that abenteuer-check --new writes, played with the installed
// game: its title menu, its intro up to the name, its first place with its
// picture in the frame, the way north to the second, and back to the menu.
TEST_F(Installed, NewWorldPlaysInTheGame) {
    if (!ABENTEUER_HAS_CHECK) GTEST_SKIP() << "this build has no checker";
    ts::TempDir dir;
    const std::string w = dir.file("welt");
    ASSERT_EQ(
        ts::sh("env -u DISPLAY '" + usr("games/abenteuer-check") + "' --new " + w + " >/dev/null"),
        0);
    const Picture title = read_bmp(w + "/gfx/splash/title.bmp");
    const Picture start = read_bmp(w + "/gfx/menue/stbtn_off.bmp");
    const Picture end = read_bmp(w + "/gfx/menue/endbtn_off.bmp");
    const Picture anleger = read_bmp(w + "/gfx/orte/anleger.bmp");
    const Picture hafen = read_bmp(w + "/gfx/orte/hafen.bmp");
    const auto menu = [&](const ts::Shot& s) { return shows_title_menu(s, title); };
    const auto at_place = [](const Picture& p) {
        return [&p](const ts::Shot& s) { return picture_shown(s, p, 24, 25); };
    };
    std::string failed = "no title menu";
    MessageCatcher messages;
    ts::RunOptions options;
    options.program = launcher();
    options.args = {w};
    options.without_xmessage = false;
    options.timeout_ms = 180000;
    options.grace_after_polling_ms = 20000;
    options.env = {{"PATH", messages.path()}};
    options.while_running = [&] {
        if (!ts::wait_for_screen_once_dark(ts::kMenuHintRow, menu, 60000)) return true;
        const auto [sx, sy] = solid_point(start);
        ts::click(100 + sx, 400 + sy);
        failed = "no name prompt";
        const ts::Area prompt{20, 470, 145, 30};
        if (!ts::wait_for_screen(
                [](const ts::Shot& s) {
                    return s.any(ts::Rgb{255, 255, 255});
                },
                90000, "", prompt))
            return true;
        type_line("Ida", ts::Area{170, 470, 200, 30});
        failed = "no first place with its picture";
        if (!ts::wait_for_screen(at_place(anleger), 20000)) return true;
        type_line("n", ts::Area{100, 550, 100, 10});
        failed = "the way north did not lead to the second place";
        if (!ts::wait_for_screen(at_place(hafen), 20000)) return true;
        failed = "Escape did not end the game";
        if (!ts::escape_to_menu(menu, 20000)) return true;
        const auto [ex, ey] = solid_point(end);
        ts::click(100 + ex, 500 + ey);
        failed = "";
        return true;
    };
    const ts::RunResult r = ts::run_game(dir.path(), options);
    EXPECT_EQ(failed, "");
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.output << messages.message();
}

}  // namespace
