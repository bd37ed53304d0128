// The installed game: `cmake --install` into a temporary DESTDIR with the
// prefix /usr, the launcher started from an unrelated folder, and the
// Debian package that CPack makes of the same installation.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "support.h"

namespace fs = std::filesystem;

namespace {

const std::string kBuild = ABENTEUER_BUILD_DIR;
const std::string kWorld = ABENTEUER_WORLD_DIR;
const char* const kWorldParts[] = {"data", "gfx", "font", "sound"};

// The world's files that the installation carries: everything in its four
// folders but hidden files and the icon, which goes to the desktop's icons.
std::set<std::string> world_files() {
    std::set<std::string> files;
    for (const char* part : kWorldParts) {
        if (!fs::is_directory(kWorld + "/" + part)) continue;
        for (const auto& e : fs::recursive_directory_iterator(kWorld + "/" + part)) {
            std::string rel = fs::relative(e.path(), kWorld).string();
            if (!e.is_regular_file() || rel == "gfx/icon.bmp") continue;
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

bool executable(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXOTH);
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
        destdir = std::make_unique<ts::TempDir>();
        install_status =
            ts::sh("DESTDIR=" + destdir->path() + " cmake --install " + kBuild + " --prefix /usr");
    }
    static void TearDownTestSuite() { destdir.reset(); }
    void SetUp() override { ASSERT_EQ(install_status, 0); }

    static std::string usr(const std::string& rel) { return destdir->path() + "/usr/" + rel; }
    static std::string launcher() { return usr("games/abenteuer"); }
    static std::string world() { return usr("share/games/abenteuer"); }

    static std::unique_ptr<ts::TempDir> destdir;
    static int install_status;
};
std::unique_ptr<ts::TempDir> Installed::destdir;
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
    std::set<std::string> expected = {"games/abenteuer",
                                      "lib/games/abenteuer/abenteuer",
                                      "share/applications/abenteuer.desktop",
                                      "share/man/man6/abenteuer.6.gz",
                                      "share/doc/abenteuer/copyright",
                                      "games/abenteuer-text",
                                      "lib/games/abenteuer/abenteuer-text",
                                      "share/man/man6/abenteuer-text.6.gz"};
    if (ABENTEUER_HAS_CHECK) expected.insert("lib/games/abenteuer/abenteuer-check");
    if (fs::exists(kWorld + "/gfx/icon.bmp"))
        expected.insert("share/icons/hicolor/64x64/apps/abenteuer.png");
    for (const std::string& f : world_files()) expected.insert("share/games/abenteuer/" + f);
    EXPECT_EQ(files_below(destdir->path() + "/usr"), expected);

    for (const std::string& f : world_files())
        EXPECT_EQ(ts::read_file(world() + "/" + f), ts::read_file(kWorld + "/" + f)) << f;
    EXPECT_TRUE(executable(launcher()));
    EXPECT_TRUE(executable(usr("lib/games/abenteuer/abenteuer")));
    EXPECT_EQ(ts::sh("gzip -dc " + usr("share/man/man6/abenteuer.6.gz") +
                     " | cmp -s - " ABENTEUER_SOURCE_DIR "/dist/abenteuer.6"),
              0);
    // The desktop finds the launcher and the icon by these names.
    std::string desktop = ts::read_file(usr("share/applications/abenteuer.desktop"));
    EXPECT_NE(desktop.find("\nExec=abenteuer\n"), std::string::npos);
    EXPECT_NE(desktop.find("\nIcon=abenteuer\n"), std::string::npos);
    EXPECT_NE(desktop.find("\nCategories=Game;AdventureGame;\n"), std::string::npos);
}

TEST_F(Installed, IconIsTheWorldsIconAsA64PixelPng) {
    if (!fs::exists(kWorld + "/gfx/icon.bmp")) GTEST_SKIP() << "the world has no gfx/icon.bmp";
    std::string png = ts::read_file(usr("share/icons/hicolor/64x64/apps/abenteuer.png"));
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // IHDR: width and height, big-endian, right after the chunk's name.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x40\0\0\0\x40", 8));
}

// The launcher reaches the program inside the installed world and hands
// back its exit status, whatever folder it is started from and whether it
// is called through a link. The sound set-up is made to fail (ALSA forced
// onto a card that does not exist), so that the program shows a message,
// through which its working folder can be seen, and ends with -1.
TEST_F(Installed, LauncherRunsTheProgramInTheWorldFolder) {
    ts::TempDir elsewhere;
    fs::create_symlink(launcher(), elsewhere.file("abenteuer-link"));
    elsewhere.write("allegro/allegro.cfg", "[sound]\ndigi_card = ALSA\n");
    elsewhere.write("home/.asoundrc", "pcm.!default { type hw card 99 }\n");
    for (const std::string& program : {launcher(), elsewhere.file("abenteuer-link")}) {
        SCOPED_TRACE(program);
        MessageCatcher messages;
        ts::RunOptions options;
        options.program = program;
        options.without_xmessage = false;
        options.timeout_ms = 30000;
        options.env = {{"PATH", messages.path()},
                       {"ALLEGRO", elsewhere.file("allegro")},
                       {"HOME", elsewhere.file("home")}};
        ts::RunResult r = ts::run_game(elsewhere.path(), options);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.status, 255) << r.output;
        EXPECT_EQ(messages.cwd(), fs::canonical(world()).string());
        EXPECT_FALSE(messages.message().empty());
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
}

TEST_F(Installed, LauncherReportsAMissingWorldFolderWithStatusOne) {
    ts::TempDir copy;
    fs::create_directories(copy.file("games"));
    fs::copy_file(launcher(), copy.file("games/abenteuer"));
    ts::RunOptions options;
    options.program = copy.file("games/abenteuer");
    ts::RunResult r = ts::run_game(copy.path(), options);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("world folder"), std::string::npos) << r.output;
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
    auto [bx, by] = solid_point(end_button);

    ts::TempDir elsewhere;
    MessageCatcher messages;
    bool menu_seen = false;
    ts::RunOptions options;
    options.program = launcher();
    options.without_xmessage = false;
    options.timeout_ms = 90000;
    options.env = {{"PATH", messages.path()}};
    options.while_running = [&] {
        ts::Shot s = ts::screenshot();
        if (!s.ok() || !shows_title_menu(s, title)) return false;
        menu_seen = true;
        // The button must see the pointer over it before the press, and a
        // quick click can be missed by the library's mouse driver.
        ts::sh("xdotool mousemove " + std::to_string(100 + bx) + " " + std::to_string(500 + by) +
               " sleep 0.3 mousedown 1 sleep 0.4 mouseup 1");
        return true;
    };
    ts::RunResult r = ts::run_game(elsewhere.path(), options);
    EXPECT_TRUE(menu_seen);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 0) << r.output << messages.message();
}

// The package carries exactly what the installation puts in place, the
// launcher executable, and depends on the packages of the libraries it
// loads, Allegro 4.4's runtime among them, all known to this system.
TEST_F(Installed, DebianPackageCarriesTheInstallationAndNamesItsDependencies) {
    ts::TempDir out;
    ASSERT_EQ(ts::sh("cd " + out.path() + " && cpack -G DEB --config " + kBuild +
                     "/CPackConfig.cmake -B " + out.path() + " > cpack.log 2>&1"),
              0)
        << ts::read_file(out.file("cpack.log"));
    std::string deb;
    for (const auto& e : fs::directory_iterator(out.path()))
        if (std::regex_match(e.path().filename().string(), std::regex(R"(abenteuer_.*_.*\.deb)")))
            deb = e.path().string();
    ASSERT_FALSE(deb.empty());

    std::set<std::string> packaged;
    std::string launcher_mode;
    std::istringstream listing(output_of("dpkg-deb -c " + deb));
    for (std::string line; std::getline(listing, line);) {
        std::string mode = line.substr(0, line.find(' '));
        std::string path = line.substr(line.rfind(" ./") + 3);
        if (mode[0] == 'd') continue;
        ASSERT_EQ(path.rfind("usr/", 0), 0u) << path;
        packaged.insert(path.substr(4));
        if (path == "usr/games/abenteuer") launcher_mode = mode;
    }
    EXPECT_EQ(packaged, files_below(destdir->path() + "/usr"));
    EXPECT_EQ(launcher_mode, "-rwxr-xr-x");

    EXPECT_EQ(output_of("dpkg-deb -f " + deb + " Package"), "abenteuer\n");
    std::string depends = output_of("dpkg-deb -f " + deb + " Depends");
    std::set<std::string> names;
    std::regex name(R"((?:^|,\s*)([a-z0-9][a-z0-9.+-]*))");
    for (std::sregex_iterator i(depends.begin(), depends.end(), name), end; i != end; ++i)
        names.insert((*i)[1]);
    EXPECT_EQ(names.count("liballegro4.4"), 1u) << depends;
    for (const std::string& n : names)
        EXPECT_EQ(ts::sh("dpkg-query -W " + n + " > /dev/null 2>&1"), 0) << n;
}

}  // namespace
