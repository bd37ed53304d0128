/*
 * Maps the game's bytes to Unicode through code page 1252 and renders them with FreeType at one
 * pixel size. The constructor opens the library and face and derives the ascent and line height in
 * whole pixels, and the destructor releases both. glyph renders one byte into a coverage grid,
 * either greyscale or expanded from one-bit rows, and width sums the advances of a line.
 */
#include "glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>

namespace {

// 0x80..0x9F of code page 1252; the rest of the byte range is Latin-1.
const uint16_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

FT_Face as_face(void* f) { return static_cast<FT_Face>(f); }

}  // namespace

uint32_t cp1252_to_unicode(unsigned char byte) {
    // Control bytes and DEL give 0, which glyph turns into an empty cell with no advance.
    if (byte < 0x20 || byte == 0x7F) return 0;
    // Zeros in the table are the code page's holes and are handled like control bytes.
    if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
    return byte;
}

GlyphFace::GlyphFace(const std::string& path, int pixel_size, bool mono) : mono_(mono) {
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "cannot open font %s\n", path.c_str());
        std::exit(1);
    }
    FT_Set_Pixel_Sizes(face, 0, pixel_size);
    library_ = lib;
    face_ = face;
    // Metrics are 26.6 fixed point, so adding 63 before shifting by 6 rounds up: 700 (10.9 px)
    // gives 11. The descender is negative, hence the negation.
    ascent_ = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    height_ = ascent_ + static_cast<int>((-face->size->metrics.descender + 63) >> 6);
}

GlyphFace::~GlyphFace() {
    FT_Done_Face(as_face(face_));
    FT_Done_FreeType(static_cast<FT_Library>(library_));
}

Glyph GlyphFace::glyph(unsigned char byte) const {
    Glyph g;
    uint32_t code = cp1252_to_unicode(byte);
    FT_Face face = as_face(face_);
    FT_UInt index = code ? FT_Get_Char_Index(face, code) : 0;
    if (index == 0) {
        // No glyph: an empty cell as wide as a blank keeps lines readable.
        g.advance = code ? static_cast<int>((face->size->metrics.x_ppem + 2) / 3) : 0;
        return g;
    }
    FT_Int32 flags = FT_LOAD_RENDER | (mono_ ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    // A failed load returns the glyph with zero advance and no bitmap.
    if (FT_Load_Glyph(face, index, flags) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // Adding 32 rounds the 26.6 advance to the nearest pixel.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.w = static_cast<int>(bm.width);
    g.h = static_cast<int>(bm.rows);
    g.coverage.resize(static_cast<size_t>(g.w) * g.h);
    for (int y = 0; y < g.h; ++y) {
        const unsigned char* row = bm.buffer + y * bm.pitch;
        for (int x = 0; x < g.w; ++x) {
            // Mono rows pack eight pixels per byte, most significant bit first, and each row
            // starts pitch bytes after the last.
            uint8_t v = mono_ ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
            g.coverage[static_cast<size_t>(y) * g.w + x] = v;
        }
    }
    return g;
}

int GlyphFace::width(const std::string& text) const {
    int w = 0;
    for (unsigned char c : text) w += glyph(c).advance;
    return w;
}
