#ifndef ABENTEUER_CHECK_FONTS_H
#define ABENTEUER_CHECK_FONTS_H

// The fonts the game draws a world's texts in, measured once: each
// character's width and glyph, and the height of a line.

#include <optional>
#include <string_view>

class Report;
struct FONT;

// How a font draws a character: with its glyph, as a gap (an empty cell,
// which is right for the blanks only) or, having no cell for it at all,
// as the library's stand-in "^".
enum class Glyph { drawn, gap, caret };

// What is added up from a font's measures is a long long: a line may hold
// a million glyphs 4094 pixels wide, a text a million lines 4096 pixels
// apart.
class Measures {
  public:
    explicit Measures(FONT* f);
    // The width text_length gives a line, which ends at a NUL byte.
    long long width(std::string_view line) const;
    long long height() const { return line_height; }
    Glyph glyph(unsigned char c) const { return glyphs[c]; }
    // Whether any character from "!" on leaves a pixel (the blanks never do).
    bool draws_anything() const { return any_drawn; }
    // The width of every letter when they are all alike, otherwise 0.
    long long letter_width() const;

  private:
    Glyph glyph_of(FONT* f, int c, const char* text) const;

    long long widths[256] = {};
    Glyph glyphs[256] = {};
    long long line_height;
    bool any_drawn = false;
};

// A font the game cannot do without: the screen where the game stops
// without it, the texts the checker measures in it and those it draws.
struct WorldFont {
    const char* path;
    const char* screen;
    const char* measured;
    const char* drawn;
};

const char* const kIntroFont = "font/oldenglish.pcx";
const char* const kPagesFont = "font/chiller.pcx";
const char* const kBuiltinFont = "the built-in 8x8 font";

// The font's measures, or nothing when the game cannot load it; either
// fault, and a font that draws nothing, is reported.
std::optional<Measures> load_world_font(Report& report, const WorldFont& use);

#endif
