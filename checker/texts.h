#ifndef ABENTEUER_CHECK_TEXTS_H
#define ABENTEUER_CHECK_TEXTS_H

// The world's texts as the game draws them on its screens: each line within
// its box and clear of what is drawn over it, each character with a glyph
// in the font that draws it.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "fonts.h"
#include "screens.h"

class Report;

// Where and in which font a text will be drawn: from the top left of its
// box, within which it must stay; an obstacle, when there is one, is a
// picture drawn over the text. Without a font (it could not be loaded) the
// text is not measured.
struct TextPlace {
    const Measures* font;
    const char* font_name;
    screens::Box box;
    const char* box_name;
    std::optional<screens::Box> obstacle = std::nullopt;
    const char* obstacle_name = "";
};

class Texts {
  public:
    explicit Texts(Report& report) : report(report) {}

    // A text whose first line stands at first_line of the file; what names
    // it in a finding ("the description of \"Hof\"").
    void check(const char* file, const std::string& text, int first_line, const TextPlace& at,
               const std::string& what);
    // The characters without a glyph, each once for its file and font, at
    // its first line: called when every text is checked.
    void report_missing_glyphs();

  private:
    struct MissingGlyph {
        Glyph glyph;
        int first_line = 0, lines = 0;
    };

    Report& report;
    // By file and font, then by byte.
    std::map<std::pair<std::string, std::string>, std::map<unsigned char, MissingGlyph>>
        missing_glyphs;

    void check_line_width(const char* file, int line, std::string_view piece, long long top,
                          const TextPlace& at, const std::string& what);
    void tally_glyphs(const char* file, int line, std::string_view piece, const TextPlace& at);
};

#endif
