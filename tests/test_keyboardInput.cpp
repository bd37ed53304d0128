#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "defs.h"
#include "keyboardInput.h"
#include "support.h"

namespace {

using Clock = std::chrono::steady_clock;

const int kY = 300, kX = 100;
const ts::Rgb kScreenBg{40, 40, 120};
const ts::Rgb kUnderline{220, 0, 0};

// The built-in glyphs, each in a cell 8 wide, except "a", whose cell is 16
// wide: a font whose step (the width of "a") differs from its other glyphs.
FONT* make_step_font() {
    const int count = 224, h = 8;
    auto cell_w = [](int ch) { return ch == 'a' ? 16 : 8; };
    int total_w = 1;
    for (int i = 0; i < count; ++i) total_w += cell_w(32 + i) + 1;
    BITMAP* grid = create_bitmap_ex(8, total_w, h + 2);
    BITMAP* glyph = create_bitmap_ex(8, 8, 8);
    clear_to_color(grid, 255);
    int gx = 1;
    for (int i = 0; i < count; ++i) {
        const int ch = 32 + i;
        rectfill(grid, gx, 1, gx + cell_w(ch) - 1, h, 0);
        clear_to_color(glyph, 0);
        const char text[2] = {static_cast<char>(ch), 0};
        textout_ex(glyph, font, text, 0, 0, 1, -1);
        blit(glyph, grid, 0, 0, gx, 1, 8, 8);
        gx += cell_w(ch) + 1;
    }
    FONT* f = grab_font_from_bitmap(grid);
    destroy_bitmap(glyph);
    destroy_bitmap(grid);
    return f;
}

// Something drawn on the echo line, as the screen must show it afterwards.
struct Drawn {
    std::string text;
    int x;
    ts::Rgb colour;
};

const ts::Rgb kWhite{255, 255, 255};
const ts::Rgb kBlack{0, 0, 0};

class LineEditor : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ts::start_allegro(false);
        step_font = make_step_font();
    }
    static void TearDownTestSuite() { destroy_font(step_font); }

    // A prompt label and a red line under the echo, so that a screen put
    // back wrongly (cleared, or painted over) shows.
    void prepare_screen() {
        if (before) destroy_bitmap(before);
        clear_to_color(screen, makecol(kScreenBg.r, kScreenBg.g, kScreenBg.b));
        textout_ex(screen, font, "Eingabe:", 30, kY, makecol(255, 255, 255), -1);
        rectfill(screen, kX, kY + 3, kX + 300, kY + 5,
                 makecol(kUnderline.r, kUnderline.g, kUnderline.b));
        before = ts::grab_screen();
    }
    void TearDown() override {
        if (before) destroy_bitmap(before);
    }

    // Runs the editor with the keys fed one by one. A key waiting in the
    // buffer before the call must be dropped; the first key comes once the
    // editor has emptied the buffer. It prepares the screen first, and
    // then reads what must be left behind before the feeder is done.
    std::string type(
        const std::vector<ts::Key>& keys, int mode,
        const std::function<void()>& afterwards = [] {}) {
        prepare_screen();
        ts::press({'X', 0});
        ts::KeyFeeder feeder(keys, [] { return !keypressed(); });
        std::string line = eingabe(kY, kX, mode, makecol(255, 255, 255), step_font);
        afterwards();
        feeder.join();
        return line;
    }

    // The screen must be the one before the call with exactly these
    // drawings on it.
    void expect_screen(const std::vector<Drawn>& drawn, const std::string& what) {
        BITMAP* expected = create_bitmap(SCREEN_W, SCREEN_H);
        blit(before, expected, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        for (const Drawn& d : drawn)
            textout_ex(expected, step_font, d.text.c_str(), d.x, kY,
                       makecol(d.colour.r, d.colour.g, d.colour.b), -1);
        BITMAP* now = ts::grab_screen();
        int wrong = 0, first_x = -1, first_y = -1;
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x)
                if (getpixel(now, x, y) != getpixel(expected, x, y) && wrong++ == 0) {
                    first_x = x;
                    first_y = y;
                }
        EXPECT_EQ(wrong, 0) << what << ": first wrong pixel at (" << first_x << ", " << first_y
                            << ") is " << ts::pixel(now, first_x, first_y) << ", expected "
                            << ts::pixel(expected, first_x, first_y);
        destroy_bitmap(now);
        destroy_bitmap(expected);
    }

    static FONT* step_font;
    BITMAP* before = nullptr;
};

FONT* LineEditor::step_font = nullptr;

std::vector<ts::Key> operator+(std::vector<ts::Key> a, const std::vector<ts::Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<ts::Key> operator+(std::vector<ts::Key> a, const ts::Key& k) {
    return a + std::vector{k};
}
std::vector<ts::Key> keys(const std::string& text) { return ts::keys_for(text); }

TEST_F(LineEditor, StepFontHasTheWidthOfAAsItsStep) {
    ASSERT_TRUE(is_mono_font(step_font));
    EXPECT_EQ(text_length(step_font, "a"), 16);
    EXPECT_EQ(text_length(step_font, "i"), 8);
}

struct Case {
    const char* name;
    int mode;
    std::vector<ts::Key> keys;
    std::string line;
    std::vector<Drawn> screen;
};

// Typed characters stand one step (16, the width of "a") apart; a line
// redrawn after Backspace is one string, spaced by the glyphs' widths (8).
TEST_F(LineEditor, ReturnsTheLineAndLeavesItsEchoOnTheScreen) {
    const int s = 16;
    // clang-format off
    const std::vector<Case> cases = {
        {"Enter first", 1, {ts::ENTER}, "", {}},
        {"plain echo", 1, keys("iai") + ts::ENTER, "iai",
         {{"i", kX, kWhite}, {"a", kX + s, kWhite}, {"i", kX + 2 * s, kWhite}}},
        {"Latin-1", 1, keys("\xfc\xdf") + ts::ENTER, "\xfc\xdf",
         {{"\xfc", kX, kWhite}, {"\xdf", kX + s, kWhite}}},
        {"Escape after typing", 1, keys("ia") + ts::ESCAPE, "",
         {{"i", kX, kWhite}, {"a", kX + s, kWhite}}},
        {"cursor key mid-word", 1, keys("wo") + ts::CURSOR_LEFT + keys("rt") + ts::ENTER, "wort",
         {{"w", kX, kWhite}, {"o", kX + s, kWhite}, {"r", kX + 2 * s, kWhite},
          {"t", kX + 3 * s, kWhite}}},
        {"function key first", 1, std::vector{ts::F1} + keys("j") + ts::ENTER, "j",
         {{"j", kX, kWhite}}},
        {"Backspace redraws the rest", 1, keys("iii") + ts::BACKSPACE + ts::ENTER, "ii",
         {{"ii", kX, kWhite}}},
        {"typing after Backspace", 1, keys("iw") + ts::BACKSPACE + keys("a") + ts::ENTER, "ia",
         {{"i", kX, kWhite}, {"a", kX + s, kWhite}}},
        {"Backspace of everything", 1, keys("ab") + ts::BACKSPACE + ts::BACKSPACE + ts::ENTER,
         "", {}},
        {"Backspace with nothing typed", 1, std::vector{ts::BACKSPACE} + keys("o") + ts::ENTER,
         "o", {{"o", kX, kWhite}}},
        {"other mode is plain", 7, keys("ai") + ts::ENTER, "ai",
         {{"a", kX, kWhite}, {"i", kX + s, kWhite}}},
        {"masked echo", 0, keys("ia\xfc") + ts::ENTER, "ia\xfc",
         {{"*", kX, kWhite}, {"*", kX + s, kWhite}, {"*", kX + 2 * s, kWhite}}},
        {"masked Escape", 0, keys("ia") + ts::ESCAPE, "", {{"*", kX, kWhite}, {"*", kX + s, kWhite}}},
        {"masked Backspace paints the star black", 0,
         keys("iab") + ts::BACKSPACE + ts::ENTER, "ia",
         {{"*", kX, kWhite}, {"*", kX + s, kWhite}, {"*", kX + 2 * s, kWhite},
          {"*", kX + 2 * s, kBlack}}},
        {"masked Backspace with nothing typed", 0,
         std::vector{ts::BACKSPACE} + keys("o") + ts::ENTER, "o", {{"*", kX, kWhite}}},
        {"masked cursor key", 0, keys("i") + ts::CURSOR_LEFT + keys("a") + ts::ENTER, "ia",
         {{"*", kX, kWhite}, {"*", kX + s, kWhite}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(type(c.keys, c.mode), c.line);
        expect_screen(c.screen, c.name);
    }
}

// Waits a while for a key the editor must have left in the buffer.
int next_key_left() {
    const auto until = Clock::now() + std::chrono::seconds(5);
    while (!keypressed() && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return keypressed() ? (readkey() & 0xff) : -1;
}

// The keys after the line's end stay for whoever reads next; the feeder
// gives them only once the buffer has been emptied, so read them here.
TEST_F(LineEditor, PlainLineEndsAtTheThirtyFirstCharacter) {
    const std::string full(31, 'i');
    const std::vector<std::pair<std::vector<ts::Key>, std::string>> cases = {
        {keys(full + "x") + ts::ENTER, full},
        {keys(std::string(30, 'i')) + ts::BACKSPACE + keys("iax") + ts::ENTER,
         std::string(30, 'i') + "a"},
        {keys(std::string(29, 'i')) + ts::CURSOR_LEFT + keys("iix") + ts::ENTER, full},
    };
    for (const auto& [typed, line] : cases) {
        std::vector<int> left;
        EXPECT_EQ(type(typed, 1, [&left] { left = {next_key_left(), next_key_left()}; }), line);
        EXPECT_EQ(left, (std::vector<int>{'x', 13}));
    }
}

TEST_F(LineEditor, MaskedLineHasNoLimit) {
    const std::string long_line(40, 'i');
    EXPECT_EQ(type(keys(long_line) + ts::ENTER, 0), long_line);
    std::vector<Drawn> stars;
    for (int i = 0; i < 40; ++i) stars.push_back({"*", kX + 16 * i, kWhite});
    expect_screen(stars, "40 stars");
}

// A caller that looks at key[KEY_ESC] after the editor must still find it
// set while the player holds Escape; the key is let go only much later.
TEST_F(LineEditor, EscapeReturnsWhileTheKeyIsStillHeld) {
    std::atomic<bool> done{false};
    key[KEY_ESC] = 1;
    std::thread let_go([&done] {
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (!done && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        key[KEY_ESC] = 0;
    });
    EXPECT_EQ(type(keys("ab") + ts::ESCAPE, 1), "");
    EXPECT_NE(key[KEY_ESC], 0);
    done = true;
    let_go.join();
}

struct Poll {
    int k;
    bool down;
    int expected;
};

// key[] belongs to the keyboard driver, which writes an entry only when the
// display reports that key; these keys are not touched otherwise.
TEST(KeyState, ReportsEachChangeOnceAtTheNextCall) {
    ts::start_allegro(false);
    const std::vector<Poll> polls = {
        {KEY_F9, true, KEY_PRESSED},      // down already at its first call
        {KEY_F9, true, KEY_UNCHANGED},    // held
        {KEY_F10, false, KEY_UNCHANGED},  // up at its first call
        {KEY_F9, true, KEY_UNCHANGED},   {KEY_F10, true, KEY_PRESSED},
        {KEY_F9, false, KEY_RELEASED},   {KEY_F9, false, KEY_UNCHANGED},
        {KEY_F10, true, KEY_UNCHANGED},  {KEY_F10, false, KEY_RELEASED},
        {KEY_F9, true, KEY_PRESSED},     {KEY_F9, false, KEY_RELEASED},
    };
    int n = 0;
    for (const Poll& p : polls) {
        key[p.k] = p.down ? 1 : 0;
        EXPECT_EQ(getKeyState(p.k), p.expected) << "poll " << n;
        ++n;
    }
    key[KEY_F9] = key[KEY_F10] = 0;
}

}  // namespace
