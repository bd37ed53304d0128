// Renders a TrueType/OpenType face into a grid font that Allegro's
// load_font reads: an 8-bit PCX whose cells hold the characters 32..255 in
// order, 16 to a row. Colour 255 draws the lines around and between the
// cells, 0 the cell interiors and 1 the glyph pixels, so the library makes
// it a one-colour font that any text colour can draw. Each cell is as wide
// as its character, which keeps the font proportional.
//
//   make_fonts <face file> <pixel size> <output.pcx>

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/glyphs.h"

namespace {

const int kFirst = 32, kCount = 224, kPerRow = 16;

struct Cell {
    Glyph glyph;
    int w;
};

Cell make_cell(const GlyphFace& face, unsigned char byte) {
    Cell c{face.glyph(byte), 0};
    int shift = std::max(0, -c.glyph.left);
    c.w = std::max({c.glyph.advance, c.glyph.left + shift + c.glyph.w, 1});
    return c;
}

void draw_cell(BITMAP* grid, const Cell& c, int cx, int cy, int ascent, int height) {
    rectfill(grid, cx, cy, cx + c.w - 1, cy + height - 1, 0);
    int gx = cx + std::max(0, c.glyph.left), gy = cy + ascent - c.glyph.top;
    for (int y = 0; y < c.glyph.h; ++y) {
        if (gy + y < cy || gy + y >= cy + height) continue;
        for (int x = 0; x < c.glyph.w; ++x)
            if (c.glyph.coverage[static_cast<size_t>(y) * c.glyph.w + x])
                putpixel(grid, gx + x, gy + y, 1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_fonts <face> <pixel size> <out.pcx>\n");
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    GlyphFace face(argv[1], std::atoi(argv[2]), true);

    std::vector<Cell> cells;
    for (int i = 0; i < kCount; ++i) cells.push_back(make_cell(face, kFirst + i));
    const int height = face.height(), rows = kCount / kPerRow;
    int width = 0;
    for (int r = 0; r < rows; ++r) {
        int row_w = 1;
        for (int i = 0; i < kPerRow; ++i) row_w += cells[r * kPerRow + i].w + 1;
        width = std::max(width, row_w);
    }

    BITMAP* grid = create_bitmap_ex(8, width, rows * (height + 1) + 1);
    clear_to_color(grid, 255);
    for (int r = 0; r < rows; ++r) {
        int x = 1, y = 1 + r * (height + 1);
        for (int i = 0; i < kPerRow; ++i) {
            const Cell& c = cells[r * kPerRow + i];
            draw_cell(grid, c, x, y, face.ascent(), height);
            x += c.w + 1;
        }
    }
    PALETTE pal;
    for (int i = 0; i < 256; ++i) pal[i].r = pal[i].g = pal[i].b = 0;
    pal[1].r = pal[1].g = pal[1].b = 63;
    pal[255].r = pal[255].b = 63;
    int failed = save_pcx(argv[3], grid, pal);
    destroy_bitmap(grid);
    if (failed) std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return failed ? 1 : 0;
}
