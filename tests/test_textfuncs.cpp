#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support.h"
#include "textfuncs.h"

namespace {

class MultiLineText : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ts::start_allegro(); }
};

// Draws the expected lines one by one with textout_ex, as the reference.
BITMAP* reference(const std::vector<std::string>& lines, int x, int y) {
    BITMAP* b = create_bitmap(200, 120);
    clear_bitmap(b);
    for (const std::string& line : lines) {
        textout_ex(b, font, line.c_str(), x, y, makecol(255, 255, 255), -1);
        y += text_height(font) + 2;
    }
    return b;
}

bool same_pixels(BITMAP* a, BITMAP* b) {
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
    return true;
}

struct Case {
    const char* text;
    std::vector<std::string> lines;
};

TEST_F(MultiLineText, DrawsEachPieceBetweenLineFeedsAsItsOwnLine) {
    const std::vector<Case> cases = {
        {"", {""}},
        {"eine Zeile", {"eine Zeile"}},
        {"oben\nunten", {"oben", "unten"}},
        {"\nerste", {"", "erste"}},
        {"Ende\n", {"Ende", ""}},
        {"vor\n\nnach", {"vor", "", "nach"}},
        {"drei\nvier\nf\xfcnf", {"drei", "vier", "f\xfcnf"}},
        {"cr\r\nweiter", {"cr\r", "weiter"}},
    };
    for (const Case& c : cases) {
        BITMAP* drawn = create_bitmap(200, 120);
        clear_bitmap(drawn);
        ml_textout(drawn, font, c.text, 5, 7, makecol(255, 255, 255), -1);
        BITMAP* expected = reference(c.lines, 5, 7);
        EXPECT_TRUE(same_pixels(drawn, expected)) << "text: " << c.text;
        destroy_bitmap(drawn);
        destroy_bitmap(expected);
    }
}

TEST_F(MultiLineText, SecondLineStandsTheFontHeightPlusTwoLower) {
    BITMAP* b = create_bitmap(100, 60);
    clear_bitmap(b);
    ml_textout(b, font, "\nI", 0, 0, makecol(255, 0, 0), -1);
    int first_row = -1;
    for (int y = 0; y < b->h && first_row < 0; ++y)
        for (int x = 0; x < 8; ++x)
            if (getpixel(b, x, y) != 0) first_row = y;
    // The built-in font is 8 pixels high and its "I" starts on the top row.
    EXPECT_EQ(first_row, 10);
    destroy_bitmap(b);
}

TEST_F(MultiLineText, BackgroundColourIsPassedToEveryLine) {
    BITMAP* b = create_bitmap(100, 60);
    clear_bitmap(b);
    ml_textout(b, font, "a\nb", 0, 0, makecol(255, 255, 255), makecol(0, 0, 255));
    EXPECT_EQ(ts::pixel(b, 7, 0), (ts::Rgb{0, 0, 255}));
    EXPECT_EQ(ts::pixel(b, 7, 10), (ts::Rgb{0, 0, 255}));
    // The two pixel rows between the lines are not painted.
    EXPECT_EQ(ts::pixel(b, 7, 8), (ts::Rgb{0, 0, 0}));
    destroy_bitmap(b);
}

TEST_F(MultiLineText, LeavesTheCallersTextUnchanged) {
    char text[] = "eins\nzwei\n";
    ml_textout(screen, font, text, 0, 0, makecol(255, 255, 255), -1);
    EXPECT_EQ(std::string(text, sizeof text - 1), "eins\nzwei\n");
}

}  // namespace
