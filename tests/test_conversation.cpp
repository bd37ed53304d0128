#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "defs.h"
#include "support.h"
#include "wesen.h"

namespace {

using Clock = std::chrono::steady_clock;

// The stand-ins of write_fixture_assets and the portraits of this test.
const ts::Rgb kBackground{30, 30, 80};
const ts::Rgb kArrow{200, 200, 0};
const ts::Rgb kPlayer{0, 160, 160};
const ts::Rgb kAnna{180, 40, 40};
const ts::Rgb kBert{40, 180, 40};
const ts::Rgb kBlack{0, 0, 0};
const ts::Rgb kWhite{255, 255, 255};

struct Box {
    int x, y, w, h;
};
const Box kPlayerBox{35, 35, 100, 120};
const Box kAnnaBox{35, 35, 150, 200};
const Box kBertBox{35, 35, 80, 90};
const Box kArrowBox{720, 520, 40, 30};

// Lets a test look at the portrait the conversation holds.
class Npc : public npc {
  public:
    BITMAP* portrait() const { return picture; }
};

bool same_colour_everywhere(BITMAP* b, ts::Rgb colour) {
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if (ts::pixel(b, x, y) != colour) return false;
    return true;
}

int brightness(int colour) { return getr(colour) + getg(colour) + getb(colour); }

// Whether seen is the colour dimmed by a fade, which scales every channel
// alike, and bright enough to tell one colour from another.
bool dimmed_from(ts::Rgb seen, ts::Rgb colour) {
    const double strength = double(seen.r + seen.g + seen.b) / (colour.r + colour.g + colour.b);
    auto near = [strength](int got, int full) { return std::abs(got - full * strength) <= 3; };
    return strength >= 0.25 && near(seen.r, colour.r) && near(seen.g, colour.g) &&
           near(seen.b, colour.b);
}

bool same_rows(BITMAP* a, BITMAP* b, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < a->w; ++x)
            if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
    return true;
}

// A picture of its own size with its top-left corner at the box's corner,
// and the background just outside it.
void expect_picture(BITMAP* shot, Box box, ts::Rgb colour, const std::string& what) {
    const int right = box.x + box.w - 1, bottom = box.y + box.h - 1;
    EXPECT_EQ(ts::pixel(shot, box.x, box.y), colour) << what;
    EXPECT_EQ(ts::pixel(shot, right, bottom), colour) << what;
    EXPECT_EQ(ts::pixel(shot, box.x - 1, box.y), kBackground) << what;
    EXPECT_EQ(ts::pixel(shot, box.x, box.y - 1), kBackground) << what;
    EXPECT_EQ(ts::pixel(shot, right + 1, bottom), kBackground) << what;
    EXPECT_EQ(ts::pixel(shot, right, bottom + 1), kBackground) << what;
}

// The text area as it must look: the background and the page's lines in
// white, the first at y 335, one below the other.
void expect_text(BITMAP* shot, const std::vector<std::string>& lines, const std::string& what) {
    BITMAP* want = create_bitmap(SCREEN_W, SCREEN_H);
    clear_to_color(want, makecol(kBackground.r, kBackground.g, kBackground.b));
    int y = 335;
    for (const std::string& line : lines) {
        textout_ex(want, intextfont, line.c_str(), 40, y, makecol(255, 255, 255), -1);
        y += text_height(intextfont) + 2;
    }
    // Below the tallest portrait, above the arrow.
    EXPECT_TRUE(same_rows(shot, want, 240, kArrowBox.y - 1)) << what;
    destroy_bitmap(want);
}

// Turns the pages of a conversation that runs in the test's own thread. For
// each page it waits until the screen shows that page (its portrait colour at
// the portrait's corner and the continue arrow), keeps a copy of the screen,
// and presses a key. A conversation that wants more keys than it has pages
// gets them too, after a long pause, and they are counted, so that no test
// can hang in readkey().
class PageTurner {
  public:
    explicit PageTurner(std::vector<ts::Rgb> portraits)
        : worker([this, portraits] {
              for (ts::Rgb portrait : portraits) {
                  if (!wait_for_page(portrait)) break;
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
                  shots.push_back(ts::grab_screen());
                  press_and_wait();
              }
              while (!done) {
                  if (!idle_for(std::chrono::seconds(5))) break;
                  ++extra_keys;
                  press_and_wait();
              }
          }) {}
    ~PageTurner() {
        finish();
        for (BITMAP* b : shots) destroy_bitmap(b);
    }
    // Call when the conversation has returned.
    void finish() {
        done = true;
        if (worker.joinable()) worker.join();
    }

    std::vector<BITMAP*> shots;
    int extra_keys = 0;
    std::atomic<bool> saw_arrow{false};
    // The brightest colour seen at the portrait's corner while no arrow was
    // shown, the white a test starts from aside, or -1. A fade dims the
    // whole page alike, so this is the portrait at the strongest frame of a
    // fade the watcher caught, however busy the machine.
    std::atomic<int> backdrop_portrait{-1};

  private:
    bool showing(ts::Rgb portrait) {
        bool arrow = ts::pixel(screen, kArrowBox.x + 1, kArrowBox.y + 1) == kArrow;
        bool face = ts::pixel(screen, 36, 36) == portrait;
        if (arrow) saw_arrow = true;
        const int corner = getpixel(screen, 36, 36);
        if (!arrow && ts::rgb_of(corner) != kWhite &&
            (backdrop_portrait < 0 || brightness(corner) > brightness(backdrop_portrait)))
            backdrop_portrait = corner;
        return arrow && face;
    }
    bool wait_for_page(ts::Rgb portrait) {
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (!done && Clock::now() < until) {
            if (showing(portrait)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Watches the screen; false when the conversation ended meanwhile.
    bool idle_for(Clock::duration pause) {
        const auto until = Clock::now() + pause;
        while (!done && Clock::now() < until) {
            showing(kBlack);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !done;
    }
    void press_and_wait() {
        ts::press(ts::SPACE);
        while (!done && keypressed()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    std::atomic<bool> done{false};
    std::thread worker;
};

class Conversation : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ts::start_allegro();
        if (!DoubleBuffer) DoubleBuffer = create_bitmap(SCREEN_W, SCREEN_H);
    }

    void SetUp() override {
        ts::write_fixture_assets(dir.path());
        ts::write_bmp(dir.file("gfx/wesen/npc/anna.bmp"), kAnnaBox.w, kAnnaBox.h, kAnna);
        ts::write_bmp(dir.file("gfx/wesen/npc/bert.bmp"), kBertBox.w, kBertBox.h, kBert);
        clear_keybuf();
    }

    // Runs one conversation while the turner turns its pages.
    void talk(Npc& people, const std::string& name, PageTurner& turner) {
        people.showconv(name);
        turner.finish();
        EXPECT_EQ(turner.extra_keys, 0) << name << ": keys beyond the pages";
        EXPECT_EQ(bg, nullptr) << name;
        EXPECT_EQ(people.portrait(), nullptr) << name;
    }

    ts::TempDir dir;
};

const char* const kAnnaBlock =
    "<Anna>\n"
    "Bild: gfx/wesen/npc/anna.bmp\n"
    "Gr\xfc\xdf Gott!\n"
    "Willkommen.*Danke.*\n"
    "Wie geht es?*\n"
    "Gut.\n"
    "*\n"
    "<endnpc>*\n";

TEST_F(Conversation, ShowsEachPageWithItsPortraitTextAndArrowThenFadesToBlack) {
    dir.write(
        "data/npc.dat",
        std::string("<Bert>\nBild: gfx/wesen/npc/bert.bmp\nNein*Ja*\n<endnpc>*\n") + kAnnaBlock);
    ts::InFolder here(dir.path());
    Npc people;
    PageTurner turner({kAnna, kPlayer, kAnna, kPlayer});
    talk(people, "Anna", turner);

    ASSERT_EQ(turner.shots.size(), 4u);
    const std::vector<std::vector<std::string>> lines = {
        {"", "Gr\xfc\xdf Gott!", "Willkommen."},
        {"Danke."},
        {"", "Wie geht es?"},
        {"", "Gut.", ""},
    };
    for (size_t i = 0; i < 4; ++i) {
        const std::string what = "page " + std::to_string(i + 1);
        BITMAP* shot = turner.shots[i];
        if (i % 2 == 0)
            expect_picture(shot, kAnnaBox, kAnna, what);
        else
            expect_picture(shot, kPlayerBox, kPlayer, what);
        expect_picture(shot, kArrowBox, kArrow, what);
        expect_text(shot, lines[i], what);
    }
    EXPECT_TRUE(same_colour_everywhere(screen, kBlack));
    EXPECT_TRUE(same_colour_everywhere(DoubleBuffer, kBlack));
}

TEST_F(Conversation, UnknownPersonReturnsAtOnceWithoutDrawing) {
    dir.write("data/npc.dat", kAnnaBlock);
    ts::InFolder here(dir.path());
    Npc people;
    const ts::Rgb green{0, 255, 0}, red{255, 0, 0};
    clear_to_color(screen, makecol(green.r, green.g, green.b));
    clear_to_color(DoubleBuffer, makecol(red.r, red.g, red.b));
    PageTurner turner({});
    talk(people, "anna", turner);
    EXPECT_TRUE(same_colour_everywhere(screen, green));
    EXPECT_TRUE(same_colour_everywhere(DoubleBuffer, red));
}

TEST_F(Conversation, MarkerInTheFirstPairFadesInAndOutWithoutAKey) {
    dir.write("data/npc.dat", "<Anna>\nBild: gfx/wesen/npc/anna.bmp\n<endnpc>*Nie gezeigt*");
    ts::InFolder here(dir.path());
    Npc people;
    clear_to_color(screen, makecol(255, 255, 255));
    PageTurner turner({});
    talk(people, "Anna", turner);
    EXPECT_TRUE(dimmed_from(ts::rgb_of(turner.backdrop_portrait), kAnna))
        << ts::rgb_of(turner.backdrop_portrait);
    EXPECT_FALSE(turner.saw_arrow);
    EXPECT_TRUE(same_colour_everywhere(screen, kBlack));
}

TEST_F(Conversation, MissingPortraitLeavesTheBackgroundThere) {
    dir.write("data/npc.dat", "<Anna>\nBild: gfx/wesen/npc/fehlt.bmp\nHallo*Tag*\n<endnpc>*");
    ts::InFolder here(dir.path());
    Npc people;
    PageTurner turner({kBackground, kPlayer});
    talk(people, "Anna", turner);
    ASSERT_EQ(turner.shots.size(), 2u);
    BITMAP* person = turner.shots[0];
    EXPECT_EQ(ts::pixel(person, 35, 35), kBackground);
    EXPECT_EQ(ts::pixel(person, 100, 150), kBackground);
    expect_picture(person, kArrowBox, kArrow, "person's page");
    expect_text(person, {"", "Hallo"}, "person's page");
    expect_picture(turner.shots[1], kPlayerBox, kPlayer, "player's page");
    EXPECT_TRUE(same_colour_everywhere(screen, kBlack));
}

TEST_F(Conversation, LastPersonInTheFileThenTheFirst) {
    dir.write("data/npc.dat",
              std::string(kAnnaBlock) + "<Bert>\nBild: gfx/wesen/npc/bert.bmp\nNein*Ja*\n<endnpc>");
    ts::InFolder here(dir.path());
    Npc people;
    {
        PageTurner turner({kBert, kPlayer});
        talk(people, "Bert", turner);
        ASSERT_EQ(turner.shots.size(), 2u);
        expect_picture(turner.shots[0], kBertBox, kBert, "Bert");
        expect_text(turner.shots[0], {"", "Nein"}, "Bert");
        expect_text(turner.shots[1], {"Ja"}, "Bert, player");
    }
    {
        PageTurner turner({kAnna, kPlayer, kAnna, kPlayer});
        talk(people, "Anna", turner);
        ASSERT_EQ(turner.shots.size(), 4u);
        expect_picture(turner.shots[0], kAnnaBox, kAnna, "Anna");
        expect_text(turner.shots[0], {"", "Gr\xfc\xdf Gott!", "Willkommen."}, "Anna");
    }
}

// The message of a missing people file, checked by the child itself as it
// ends: the screen must be exactly the black it was plus the message.
void report_message_on_screen() {
    BITMAP* want = create_bitmap(SCREEN_W, SCREEN_H);
    clear_bitmap(want);
    textout_ex(want, font, "Konnte NPCdatei nicht finden!!!", 400, 300, makecol(255, 255, 255), -1);
    bool drawn = same_rows(screen, want, 0, SCREEN_H - 1);
    std::fprintf(stderr, drawn ? "Meldung gezeichnet\n" : "Meldung fehlt\n");
    destroy_bitmap(want);
}

void make_npc_without_people_file() {
    ts::start_allegro();
    clear_bitmap(screen);
    static ts::TempDir empty;
    if (chdir(empty.path().c_str()) != 0) std::abort();
    std::atexit(report_message_on_screen);
    Npc people;
}

TEST(ConversationDeathTest, MissingPeopleFileShowsItsMessageAndEndsWithStatusOne) {
    // A fresh process of its own: the library must not be shared with a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(make_npc_without_people_file(), ::testing::ExitedWithCode(1), "Meldung gezeichnet");
}

}  // namespace
