#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "menu.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;

// Runs showsplash or menu in the current folder, as the environment names
// it; only as a child of the test below, which reads what it reports. The
// test itself never sets a graphics mode: a second full-screen program
// could not take the keyboard of the display.
TEST(MenuChild, DISABLED_RunInFolder) {
    const char* call = std::getenv("ABENTEUER_CALL");
    if (!call) GTEST_SKIP();
    ts::start_allegro();
    if (std::string(call) == "showsplash")
        showsplash();
    else
        menu();
}

TEST(MenuFiles, AMissingPictureEndsWithItsPath) {
    struct Missing {
        const char* path;
        const char* call;
    };
    const Missing cases[] = {
        {"./gfx/splash/brel.bmp", "showsplash"}, {"./gfx/splash/pres.bmp", "showsplash"},
        {"./gfx/splash/title.bmp", "menu"},      {"./gfx/menue/stbtn_on.bmp", "menu"},
        {"./gfx/menue/optbtn_off.bmp", "menu"},  {"./gfx/menue/endbtn_click.bmp", "menu"},
    };
    // Enough of the library to write the pictures, without the display.
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    for (const Missing& m : cases) {
        ts::TempDir dir;
        ts::write_menu_assets(dir.path());
        fs::remove(dir.file(m.path));
        ts::RunOptions child;
        child.program = "/proc/self/exe";
        child.args = {"--gtest_filter=MenuChild.DISABLED_RunInFolder",
                      "--gtest_also_run_disabled_tests"};
        child.env["ABENTEUER_CALL"] = m.call;
        child.timeout_ms = 20000;
        ts::RunResult r = ts::run_game(dir.path(), child);
        EXPECT_EQ(r.status, 1) << m.path << "\n" << r.output;
        EXPECT_NE(r.output.find(std::string("Konnte Datei nicht laden: ") + m.path),
                  std::string::npos)
            << r.output;
    }
}

}  // namespace
