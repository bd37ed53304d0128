#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "defs.h"
#include "locations.h"
#include "support.h"
#include "wesen.h"

namespace {

const ts::Rgb kBackground{90, 70, 50};  // guibg of write_fixture_assets
const ts::Rgb kWaldPicture{10, 120, 200};
const ts::Rgb kLichtungPicture{220, 180, 20};
const ts::Rgb kRiesePicture{150, 0, 150};
const ts::Rgb kWhite{255, 255, 255};
const ts::Rgb kGreen{0, 255, 0};
const ts::Rgb kRed{255, 0, 0};
const ts::Rgb kBlack{0, 0, 0};

const char* const kLevel =
    "Start: Wald\n"
    "<Wald>\n"
    "Erste Zeile\n"
    "Zweite Zeile\n"
    "Dritte Zeile\n"
    "*\n"
    "Bild: gfx/orte/wald.bmp\n"
    "Nord: Lichtung Ost: None Sued: Dorf West: None Hoch: None Runter: Keller\n"
    "Person: Anna Person: None Person: Bert\n"
    "<Lichtung>\n"
    "Hell.*\n"
    "Bild: gfx/orte/lichtung.bmp\n"
    "Nord: None Ost: None Sued: Wald West: None Hoch: None Runter: None\n"
    "Person: None Person: None Person: None\n"
    "<Dorf>\n"
    "Ein Dorf.*\n"
    "Bild: None\n"
    "Nord: None Ost: None Sued: None West: None Hoch: None Runter: None\n"
    "Person: None Person: None Person: Carla\n"
    "<Keller>\n"
    "Dunkel.*\n"
    "Bild: gfx/orte/fehlt.bmp\n"
    "Nord: A Ost: B Sued: C West: D Hoch: E Runter: F\n"
    "Person: None Person: None Person: None\n"
    "<Riese>\n"
    "Gro\xdf.*\n"
    "Bild: gfx/orte/riese.bmp\n"
    "Nord: None Ost: None Sued: None West: None Hoch: None Runter: None\n"
    "Person: None Person: None Person: None\n";

// The text as drawn with its top-left corner at (x, y): every pixel of its
// glyphs has the colour, and no other pixel of its box has it.
void expect_text(BITMAP* shot, FONT* f, const std::string& text, int x, int y, ts::Rgb colour) {
    const int w = text_length(f, text.c_str()), h = text_height(f);
    BITMAP* glyphs = create_bitmap(w, h);
    clear_to_color(glyphs, makecol(0, 0, 0));
    textout_ex(glyphs, f, text.c_str(), 0, 0, makecol(255, 255, 255), -1);
    int ink = 0, wrong = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const bool inked = ts::pixel(glyphs, i, j) == kWhite;
            ink += inked;
            wrong += inked != (ts::pixel(shot, x + i, y + j) == colour);
        }
    destroy_bitmap(glyphs);
    EXPECT_GT(ink, 0) << text;
    EXPECT_EQ(wrong, 0) << "\"" << text << "\" at " << x << ", " << y << " in " << colour;
}

// Nothing but one colour in the rectangle.
void expect_plain(BITMAP* shot, int x0, int y0, int x1, int y1, ts::Rgb colour) {
    int wrong = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) wrong += ts::pixel(shot, x, y) != colour;
    EXPECT_EQ(wrong, 0) << x0 << "," << y0 << " to " << x1 << "," << y1 << " not all " << colour;
}

bool same_picture(BITMAP* a, BITMAP* b) {
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
    return true;
}

// The six compass labels, in the order of the exits north, east, south,
// west, up, down.
void expect_compass(BITMAP* shot, const std::vector<ts::Rgb>& colours) {
    expect_text(shot, font, "N", 691, 43, colours[0]);
    expect_text(shot, font, "O", 744, 96, colours[1]);
    expect_text(shot, font, "S", 691, 151, colours[2]);
    expect_text(shot, font, "W", 637, 96, colours[3]);
    expect_text(shot, font, "Hoch", 677, 60, colours[4]);
    expect_text(shot, font, "Runter", 670, 128, colours[5]);
}

// The people rows, from the heading to below the third name.
void expect_nobody(BITMAP* shot) { expect_plain(shot, 600, 335, 799, 392, kBackground); }

// A picture of its own size with its corner at (24, 25) and the background
// just outside it.
void expect_picture(BITMAP* shot, int w, int h, ts::Rgb colour) {
    EXPECT_EQ(ts::pixel(shot, 24, 25), colour);
    EXPECT_EQ(ts::pixel(shot, 24 + w - 1, 25 + h - 1), colour);
    EXPECT_EQ(ts::pixel(shot, 23, 25), kBackground);
    EXPECT_EQ(ts::pixel(shot, 24, 24), kBackground);
    EXPECT_EQ(ts::pixel(shot, 24 + w, 25 + h - 1), kBackground);
    EXPECT_EQ(ts::pixel(shot, 24 + w - 1, 25 + h), kBackground);
}

void expect_placeholder(BITMAP* shot) {
    expect_text(shot, intextfont, "Noch keine Grafik Vorhanden!", 110, 180, kWhite);
}

// Watches one background pixel of the screen from a second thread: a fade
// from black passes through colours between black and the background, a
// copy does not.
class FadeWatcher {
  public:
    FadeWatcher()
        : worker([this] {
              while (!done) {
                  const ts::Rgb c = ts::pixel(screen, 400, 590);
                  if (c != kBlack && c != kBackground && c.r < kBackground.r) dimmed = true;
                  std::this_thread::sleep_for(std::chrono::microseconds(500));
              }
          }) {}
    ~FadeWatcher() { stop(); }
    bool stop() {
        done = true;
        if (worker.joinable()) worker.join();
        return dimmed;
    }

  private:
    std::atomic<bool> done{false};
    std::atomic<bool> dimmed{false};
    std::thread worker;
};

class LocationScreen : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ts::start_allegro(); }

    void SetUp() override {
        ts::write_fixture_assets(dir.path());
        ts::write_bmp(dir.file("gfx/orte/wald.bmp"), 200, 150, kWaldPicture);
        ts::write_bmp(dir.file("gfx/orte/lichtung.bmp"), 120, 80, kLichtungPicture);
        ts::write_bmp(dir.file("gfx/orte/riese.bmp"), 900, 700, kRiesePicture);
        dir.write("data/level.dat", kLevel);
        dir.write("data/npc.dat", "<Zora>\nBild: x.bmp\nHallo*Du*\n<endnpc>*\n");
        // The buffer the title menu composes on; the location screen must
        // leave it alone.
        menubuffer = create_bitmap(SCREEN_W, SCREEN_H);
        clear_to_color(menubuffer, makecol(1, 2, 3));
        DoubleBuffer = menubuffer;
        clear_bitmap(screen);
    }

    // Stands in for what follows a game: the buffer the game left behind
    // is released once nothing can be attached to it any more.
    void TearDown() override {
        if (DoubleBuffer != menubuffer) destroy_bitmap(DoubleBuffer);
        destroy_bitmap(menubuffer);
        DoubleBuffer = nullptr;
    }

    // The location of a game, its first screen faded in.
    std::unique_ptr<location> start() {
        here = std::make_unique<ts::InFolder>(dir.path());
        people = std::make_unique<npc>();
        return std::make_unique<location>(&hero, people.get());
    }

    ts::TempDir dir;
    BITMAP* menubuffer = nullptr;
    player hero{"Held"};
    std::unique_ptr<ts::InFolder> here;
    std::unique_ptr<npc> people;
};

TEST_F(LocationScreen, StartLocationFadesInWithEveryElementInItsPlace) {
    FadeWatcher watcher;
    auto loc = start();
    EXPECT_TRUE(watcher.stop()) << "no fade-in";

    BITMAP* shot = ts::grab_screen();
    EXPECT_TRUE(same_picture(shot, DoubleBuffer));
    expect_picture(shot, 200, 150, kWaldPicture);
    expect_plain(shot, 110, 180, 560, 200, kBackground);  // no placeholder

    expect_text(shot, font, "Aktueller Ort:", 610, 190, kGreen);
    expect_text(shot, font, "Wald", 630, 205, kWhite);
    expect_text(shot, font, "Erste Zeile", 24, 375, kBlack);
    expect_text(shot, font, "Zweite Zeile", 24, 385, kBlack);
    expect_text(shot, font, "Dritte Zeile", 24, 395, kBlack);
    expect_plain(shot, 0, 403, 599, 599, kBackground);  // the empty last line

    expect_text(shot, font, "Status des Spielers:", 610, 235, kGreen);
    expect_text(shot, font, "Name: Held", 630, 250, kWhite);
    expect_text(shot, font, "Level: 1", 630, 265, kWhite);
    expect_text(shot, font, "Gold: 2000", 630, 280, kWhite);
    expect_text(shot, font, "HP: 100/100", 630, 295, kWhite);

    expect_text(shot, font, "Verf\xfcgbare Personen:", 610, 335, kGreen);
    expect_text(shot, font, "Anna", 630, 350, kWhite);
    expect_plain(shot, 600, 358, 799, 379, kBackground);  // slot 1 stays empty
    expect_text(shot, font, "Bert", 630, 380, kWhite);

    expect_compass(shot, {kGreen, kRed, kGreen, kRed, kRed, kGreen});
    destroy_bitmap(shot);

    EXPECT_NE(DoubleBuffer, menubuffer);
    expect_plain(menubuffer, 0, 0, SCREEN_W - 1, SCREEN_H - 1, ts::Rgb{1, 2, 3});
    EXPECT_EQ(bg, nullptr);
}

TEST_F(LocationScreen, NoPictureNoExitsOnlyTheThirdPerson) {
    auto loc = start();
    loc->Move("Dorf");
    BITMAP* shot = ts::grab_screen();
    expect_placeholder(shot);
    expect_text(shot, font, "Dorf", 630, 205, kWhite);
    expect_text(shot, font, "Ein Dorf.", 24, 375, kBlack);
    expect_text(shot, font, "Verf\xfcgbare Personen:", 610, 335, kGreen);
    expect_plain(shot, 600, 350, 799, 379, kBackground);
    expect_text(shot, font, "Carla", 630, 380, kWhite);
    expect_compass(shot, {kRed, kRed, kRed, kRed, kRed, kRed});
    destroy_bitmap(shot);
}

TEST_F(LocationScreen, MissingPictureFileEveryExitOpenNobodyThere) {
    auto loc = start();
    loc->Move("Keller");
    BITMAP* shot = ts::grab_screen();
    expect_placeholder(shot);
    expect_nobody(shot);
    expect_compass(shot, {kGreen, kGreen, kGreen, kGreen, kGreen, kGreen});
    EXPECT_EQ(loc->getLocationNorth(), "A");
    EXPECT_EQ(loc->getLocationDown(), "F");
    destroy_bitmap(shot);
}

TEST_F(LocationScreen, PictureLargerThanItsPlaceCoversToTheEdgesUnderTheTexts) {
    auto loc = start();
    loc->Move("Riese");
    BITMAP* shot = ts::grab_screen();
    EXPECT_EQ(ts::pixel(shot, 24, 25), kRiesePicture);
    EXPECT_EQ(ts::pixel(shot, 799, 599), kRiesePicture);
    EXPECT_EQ(ts::pixel(shot, 23, 599), kBackground);
    EXPECT_EQ(ts::pixel(shot, 799, 24), kBackground);
    expect_text(shot, font, "Aktueller Ort:", 610, 190, kGreen);
    expect_text(shot, font, "Riese", 630, 205, kWhite);
    expect_text(shot, font, "Gro\xdf.", 24, 375, kBlack);
    destroy_bitmap(shot);
}

TEST_F(LocationScreen, MovesShowTheNewPlaceAtOnceAndBlockedWaysOnlyTheirMessage) {
    auto loc = start();
    clear_bitmap(screen);
    FadeWatcher watcher;
    loc->Move(loc->getLocationNorth());
    EXPECT_FALSE(watcher.stop()) << "a move fades";
    BITMAP* shot = ts::grab_screen();
    expect_picture(shot, 120, 80, kLichtungPicture);
    expect_text(shot, font, "Lichtung", 630, 205, kWhite);
    expect_nobody(shot);
    destroy_bitmap(shot);

    loc->Move(loc->getLocationNorth());  // "None"
    BITMAP* blocked = ts::grab_screen();
    expect_text(blocked, font, "In diese Richtung f\xfchrt kein Weg !!!", 30, 535, kRed);
    textout_ex(DoubleBuffer, font, "In diese Richtung f\xfchrt kein Weg !!!", 30, 535,
               makecol(255, 0, 0), -1);
    EXPECT_TRUE(same_picture(blocked, DoubleBuffer)) << "more than the message changed";
    destroy_bitmap(blocked);
    EXPECT_EQ(loc->getLocationSouth(), "Wald");

    loc->Move(loc->getLocationSouth());
    BITMAP* back = ts::grab_screen();
    expect_picture(back, 200, 150, kWaldPicture);
    expect_plain(back, 24, 530, 599, 545, kBackground);  // the message is gone
    destroy_bitmap(back);
}

TEST_F(LocationScreen, WayToAPlaceWithoutRecordShowsItsNameOverThePreviousPlace) {
    auto loc = start();
    loc->Move("Nirgends");
    BITMAP* shot = ts::grab_screen();
    expect_text(shot, font, "Nirgends", 630, 205, kWhite);
    expect_picture(shot, 200, 150, kWaldPicture);
    expect_text(shot, font, "Erste Zeile", 24, 375, kBlack);
    expect_text(shot, font, "Anna", 630, 350, kWhite);
    expect_compass(shot, {kGreen, kRed, kGreen, kRed, kRed, kGreen});
    destroy_bitmap(shot);
    EXPECT_EQ(loc->getLocationNorth(), "Lichtung");
}

TEST_F(LocationScreen, PeopleSlotsAndIndicesOutsideThem) {
    auto loc = start();
    EXPECT_EQ(loc->getnpcname(0), "Anna");
    EXPECT_EQ(loc->getnpcname(1), "None");
    EXPECT_EQ(loc->getnpcname(2), "Bert");
    EXPECT_EQ(loc->getnpcname(-1), "None");
    EXPECT_EQ(loc->getnpcname(3), "None");
}

TEST_F(LocationScreen, AfterATalkTheLocationFadesBackIn) {
    auto loc = start();
    clear_bitmap(screen);
    FadeWatcher watcher;
    loc->Talk("Niemand");  // not in the people file: no page to turn
    EXPECT_TRUE(watcher.stop()) << "no fade-in";
    BITMAP* shot = ts::grab_screen();
    expect_picture(shot, 200, 150, kWaldPicture);
    expect_text(shot, font, "Wald", 630, 205, kWhite);
    destroy_bitmap(shot);
    EXPECT_EQ(bg, nullptr);
}

// Pictures are decoded once and kept, but a file changed or removed while
// the game runs shows as it is now.
TEST_F(LocationScreen, ChangedPicturesShowTheirNewContentAndRemovedOnesThePlaceholder) {
    const ts::Rgb kNewWald{250, 10, 10}, kNewBackground{20, 90, 40};
    auto loc = start();
    ts::write_bmp(dir.file("gfx/orte/wald.bmp"), 200, 150, kNewWald);
    ts::write_bmp(dir.file("gfx/ingame/guibg.bmp"), 800, 600, kNewBackground);
    loc->showlocation(false);
    BITMAP* changed = ts::grab_screen();
    // The place's picture is read at the visit, the background at the redraw.
    EXPECT_EQ(ts::pixel(changed, 24, 25), kWaldPicture);
    EXPECT_EQ(ts::pixel(changed, 23, 25), kNewBackground);
    destroy_bitmap(changed);

    loc->Move("Wald");
    BITMAP* revisited = ts::grab_screen();
    EXPECT_EQ(ts::pixel(revisited, 24, 25), kNewWald);
    EXPECT_EQ(ts::pixel(revisited, 24 + 199, 25 + 149), kNewWald);
    destroy_bitmap(revisited);

    std::remove(dir.file("gfx/orte/wald.bmp").c_str());
    loc->Move("Wald");
    BITMAP* removed = ts::grab_screen();
    expect_placeholder(removed);
    EXPECT_EQ(ts::pixel(removed, 24, 25), kNewBackground);
    destroy_bitmap(removed);
}

TEST_F(LocationScreen, HundredsOfRedrawsAndMovesKeepMemoryFlat) {
    auto loc = start();
    BITMAP* const buffer = DoubleBuffer;
    // One round first, so that whatever is made once is made.
    loc->showlocation(false);
    loc->Move("Lichtung");
    loc->Move("Wald");
    const size_t before = ts::heap_in_use();
    for (int i = 0; i < 500; ++i) {
        loc->showlocation(false);
        if (i % 5 == 0) loc->Move(loc->getLocationNorth());
        if (i % 5 == 1) loc->Move(loc->getLocationSouth());
    }
    const size_t after = ts::heap_in_use();
    EXPECT_LT(after, before + 256 * 1024) << "grew by " << (after - before) << " bytes";
    EXPECT_EQ(DoubleBuffer, buffer);
}

// A child that ends with exit() reports on stderr what the screen showed.
void report_screen_message() {
    BITMAP* want = create_bitmap(SCREEN_W, SCREEN_H);
    clear_bitmap(want);
    textout_ex(want, font, "Konnte Leveldatei nicht finden!!!", 400, 300, makecol(255, 255, 255),
               -1);
    std::fprintf(stderr, same_picture(screen, want) ? "Meldung gezeichnet\n" : "Meldung fehlt\n");
    destroy_bitmap(want);
}

// Starts a game's location in a folder with the fixtures, less one file.
// The library's messages go to standard output; the death test reads the
// error output, so both become one.
void start_without(const char* missing, bool while_playing = false) {
    dup2(2, 1);
    ts::start_allegro();
    clear_bitmap(screen);
    static ts::TempDir folder;
    ts::write_fixture_assets(folder.path());
    folder.write("data/level.dat", "Start: Wald\n<Wald>\nText*\n");
    folder.write("data/npc.dat", "");
    if (!while_playing) std::remove(folder.file(missing).c_str());
    if (chdir(folder.path().c_str()) != 0) std::abort();
    // allegro_message must not open a window that nobody can close.
    static ts::TempDir nothing_to_run;
    setenv("PATH", nothing_to_run.path().c_str(), 1);
    if (std::string(missing) == "data/level.dat") std::atexit(report_screen_message);
    player hero("Held");
    npc people;
    location loc(&hero, &people);
    if (!while_playing) return;
    // Gone after the first screen: the next redraw needs it again.
    std::remove(missing);
    loc.showlocation(false);
}

TEST(LocationDeathTest, MissingLevelFileShowsItsMessageAndEndsWithStatusOne) {
    // A fresh process of its own: the library must not be shared with a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(start_without("data/level.dat"), ::testing::ExitedWithCode(1),
                "Meldung gezeichnet");
}

TEST(LocationDeathTest, MissingScreenPicturesAndFontEndWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* missing : {"gfx/ingame/guibg.bmp", "font/chiller.pcx"}) {
        EXPECT_EXIT(start_without(missing), ::testing::ExitedWithCode(1),
                    std::string("Konnte Datei nicht laden: \\./") + missing)
            << missing;
    }
}

TEST(LocationDeathTest, ScreenPictureRemovedDuringAGameEndsWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(start_without("gfx/ingame/guibg.bmp", true), ::testing::ExitedWithCode(1),
                "Konnte Datei nicht laden: \\./gfx/ingame/guibg.bmp");
}

}  // namespace
