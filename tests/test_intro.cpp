// The intro: its Latin-1 file through the library's configuration reader,
// ten pages of five lines, and the name prompt.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "defs.h"
#include "intro.h"
#include "introfile.h"
#include "support.h"

namespace {

const ts::Rgb kWhite{255, 255, 255};

std::string value(const char* key) { return get_config_string(nullptr, key, "<missing>"); }

TEST(IntroFile, KeysComeBackAsTheFilesLatin1Bytes) {
    ts::start_allegro(false);
    ts::TempDir dir;
    dir.write("intro.ini",
              "# a comment\n"
              "in1 = Gr\xfc\xdf"
              "e aus M\xfcnchen\r\n"
              "in50=\xc4rger \xe9t\xe9\n"
              "nameask = Wie hei\xdft du?\n"
              "[hinten]\n"
              "in2 = unter einem Abschnitt\n");
    load_intro_file(dir.file("intro.ini").c_str());
    EXPECT_EQ(value("in1"),
              "Gr\xfc\xdf"
              "e aus M\xfcnchen");
    EXPECT_EQ(value("in50"), "\xc4rger \xe9t\xe9");
    EXPECT_EQ(value("nameask"), "Wie hei\xdft du?");
    // A key after a [section] line is not read without a section name.
    EXPECT_EQ(value("in2"), "<missing>");
}

TEST(IntroFile, AMissingFileReadsAsAnEmptyOne) {
    ts::start_allegro(false);
    ts::TempDir dir;
    dir.write("intro.ini", "in1 = vorher\n");
    load_intro_file(dir.file("intro.ini").c_str());
    load_intro_file(dir.file("nicht-da.ini").c_str());
    EXPECT_EQ(value("in1"), "<missing>");
    EXPECT_EQ(value("nameask"), "<missing>");
}

// White somewhere in the band of one text row on the screen.
bool row_lit(int x0, int y, int height) {
    return ts::any_pixel(screen, x0, y, 799, y + height - 1, kWhite);
}

TEST(Intro, PagesAndPromptThenTheTypedNameUnchanged) {
    ts::start_allegro(false);
    ts::TempDir dir;
    ts::write_fixture_assets(dir.path());
    // Page 1 has lines 1 and 3; line 2 stands after a section and must never
    // show; every other page is black.
    dir.write("data/intro.ini",
              "in1 = Erste Zeile\nin3 = Dritte Zeile\nnameask = Name?\n[x]\nin2 = versteckt\n");
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    DoubleBuffer = create_bitmap(SCREEN_W, SCREEN_H);
    clear_bitmap(screen);

    std::atomic<bool> done{false};
    std::atomic<bool> saw_line1{false}, saw_line3{false}, saw_line2{false};
    std::thread watcher([&] {
        // The intro font's rows: 24 pixels high (built-in glyphs at 3x).
        while (!done) {
            acquire_screen();
            saw_line1 = saw_line1 || row_lit(50, 75, 24);
            saw_line2 = saw_line2 || row_lit(50, 150, 24);
            saw_line3 = saw_line3 || row_lit(50, 225, 24);
            release_screen();
            rest(30);
        }
    });
    // The label at full white means the last fade is over; the editor empties
    // the key buffer right after, so the first key waits a little longer.
    auto prompt_shown = [] {
        if (!row_lit(20, 470, 24)) return false;
        rest(300);
        return true;
    };
    std::vector<ts::Key> keys = ts::keys_for("J\xfcrgen");
    keys.push_back(ts::ENTER);
    ts::KeyFeeder feeder(keys, prompt_shown);
    const std::string name = showintro();
    done = true;
    watcher.join();
    feeder.join();

    EXPECT_EQ(name, "J\xfcrgen");
    EXPECT_TRUE(saw_line1);
    EXPECT_TRUE(saw_line3);
    EXPECT_FALSE(saw_line2);
    // The question at (40, 250) and the label at (20, 470) stay on the screen.
    EXPECT_TRUE(row_lit(40, 250, 24));
    EXPECT_TRUE(ts::any_pixel(screen, 20, 470, 160, 493, kWhite));
    // The name is echoed from x 170 on the label's row.
    EXPECT_TRUE(ts::any_pixel(screen, 170, 470, 400, 493, kWhite));
}

}  // namespace
