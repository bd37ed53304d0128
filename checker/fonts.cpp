#include "fonts.h"

#include <allegro.h>

#include <algorithm>
#include <string>

#include "report.h"
#include "worldfiles.h"

namespace {

// Whether drawing the text leaves a pixel on a bitmap of its size.
bool leaves_a_pixel(FONT* f, const char* text, int width, int height) {
    BITMAP* b = create_bitmap_ex(8, width, height);
    // Without the memory to draw it, nothing is claimed about the font.
    if (!b) return true;
    clear_to_color(b, 0);
    textout_ex(b, f, text, 0, 0, 1, -1);
    bool any = false;
    for (int y = 0; y < height && !any; ++y)
        any = std::any_of(b->line[y], b->line[y] + width, [](unsigned char p) { return p != 0; });
    destroy_bitmap(b);
    return any;
}

bool in_font_ranges(FONT* f, int c) {
    for (int r = 0; r < get_font_ranges(f); ++r)
        if (c >= get_font_range_begin(f, r) && c <= get_font_range_end(f, r)) return true;
    return false;
}

}  // namespace

Measures::Measures(FONT* f) : line_height(text_height(f)) {
    for (int c = 1; c < 256; ++c) {
        const char text[2] = {static_cast<char>(c), '\0'};
        widths[c] = text_length(f, text);
        glyphs[c] = glyph_of(f, c, text);
        any_drawn = any_drawn || (c > ' ' && c != 0xA0 && glyphs[c] == Glyph::drawn);
    }
}

long long Measures::width(std::string_view line) const {
    long long sum = 0;
    for (const char c : line) {
        if (c == '\0') break;
        sum += widths[static_cast<unsigned char>(c)];
    }
    return sum;
}

long long Measures::letter_width() const {
    const bool fixed =
        std::all_of(widths + 'a', widths + 'z' + 1, [&](long long w) { return w == widths['A']; });
    return fixed ? widths['A'] : 0;
}

// Each glyph is drawn once on a bitmap of its own size: the cells of a grid
// of at most 4096x4096 pixels bound them all together.
Glyph Measures::glyph_of(FONT* f, int c, const char* text) const {
    if (!in_font_ranges(f, c)) return Glyph::caret;
    const bool blank = c == ' ' || c == 0xA0;
    if (blank || widths[c] <= 0 || line_height <= 0) return blank ? Glyph::drawn : Glyph::gap;
    return leaves_a_pixel(f, text, static_cast<int>(widths[c]), static_cast<int>(line_height))
               ? Glyph::drawn
               : Glyph::gap;
}

std::optional<Measures> load_world_font(Report& report, const WorldFont& use) {
    FileVerdict v;
    FONT* f = load_picture_font(report.path_of(use.path).c_str(), &v);
    if (!f) {
        report.error(use.path, 0,
                     stops_at(v, use.screen) + ", and the " + use.measured + " cannot be measured");
        return std::nullopt;
    }
    const Measures measures(f);
    destroy_font(f);
    if (!measures.draws_anything())
        report.error(use.path, 0,
                     std::string("none of the font's characters from \"!\" on has a pixel set: ") +
                         use.drawn + " are invisible");
    return measures;
}
