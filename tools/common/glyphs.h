#ifndef WORLDGEN_GLYPHS_H
#define WORLDGEN_GLYPHS_H

// Glyphs of a TrueType/OpenType face, rendered with FreeType for the
// game's 8-bit text: a byte is a character of code page 1252, so the
// font generator and the painter address glyphs by byte.

#include <cstdint>
#include <string>
#include <vector>

struct Glyph {
    int left = 0;     // from the pen position to the first column
    int top = 0;      // from the baseline up to the first row
    int advance = 0;  // pen movement, in whole pixels
    int w = 0, h = 0;
    std::vector<uint8_t> coverage;  // w*h, 0..255 (mono: 0 or 255)
};

class GlyphFace {
  public:
    // Exits with a message when the face cannot be opened.
    GlyphFace(const std::string& path, int pixel_size, bool mono);
    ~GlyphFace();
    GlyphFace(const GlyphFace&) = delete;
    GlyphFace& operator=(const GlyphFace&) = delete;

    Glyph glyph(unsigned char byte) const;
    int ascent() const { return ascent_; }
    int height() const { return height_; }
    // Width of a line of 8-bit text.
    int width(const std::string& text) const;

  private:
    void* library_ = nullptr;
    void* face_ = nullptr;
    bool mono_;
    int ascent_ = 0;
    int height_ = 0;
};

// The Unicode character of a code page 1252 byte; 0 where the code page
// has none (control bytes and the five holes of 0x80..0x9F).
uint32_t cp1252_to_unicode(unsigned char byte);

#endif
