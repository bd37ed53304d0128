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

// A grid font of one character, the space, in a cell w by h pixels whose
// pixels are all set: as tall or as wide as a world's font may be.
FONT* one_cell_font(int w, int h) {
    BITMAP* grid = create_bitmap_ex(8, w + 2, h + 2);
    clear_to_color(grid, 255);
    rectfill(grid, 1, 1, w, h, 1);
    FONT* f = grab_font_from_bitmap(grid);
    destroy_bitmap(grid);
    return f;
}

int lit_rows(BITMAP* b, int x) {
    int lit = 0;
    for (int y = 0; y < b->h; ++y) lit += getpixel(b, x, y) != 0;
    return lit;
}

int lit_columns(BITMAP* b, int y) {
    int lit = 0;
    for (int x = 0; x < b->w; ++x) lit += getpixel(b, x, y) != 0;
    return lit;
}

// Line positions and widths add up past what an int holds for the fonts a
// world may have (cells up to 4096 pixels) and pages of a megabyte: only
// what reaches the bitmap is drawn, and nothing wraps round into view.
TEST_F(MultiLineText, TallAndWideFontsAtTheirLimits) {
    const struct {
        int cell_w, cell_h;
        std::size_t lines, per_line;
        int rows, columns;  // lit in the first glyph's column and row
    } cases[] = {
        {2, 4094, 600000, 1, 100 - 10, 2},     {2, 4094, 1, 1, 100 - 10, 2},
        {4094, 2, 1, 600000, 2, 200 - 40},     {4094, 2, 1, 1, 2, 200 - 40},
        {1, 1, 1 << 20, 1, (100 - 10) / 3, 1},
    };
    const int x = 40, y = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cell_w) + "x" + std::to_string(c.cell_h) + ", " +
                     std::to_string(c.lines) + " lines of " + std::to_string(c.per_line));
        FONT* f = one_cell_font(c.cell_w, c.cell_h);
        ASSERT_NE(f, nullptr);
        std::string text;
        for (std::size_t i = 0; i < c.lines; ++i)
            text += std::string(c.per_line, ' ') + (i + 1 < c.lines ? "\n" : "");
        BITMAP* b = create_bitmap(200, 100);
        clear_bitmap(b);
        ml_textout(b, f, text.c_str(), x, y, makecol(255, 255, 255), -1);
        EXPECT_EQ(lit_rows(b, x), c.rows);
        EXPECT_EQ(lit_columns(b, y), c.columns);
        EXPECT_EQ(lit_columns(b, y - 1) + lit_rows(b, x - 1), 0) << "drawn outside its place";
        destroy_bitmap(b);
        destroy_font(f);
    }
}

}  // namespace
