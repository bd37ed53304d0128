/*
 * Checks each text as the game lays it out on screen. check splits a text into lines, places each
 * line a font height plus two pixels below the one before, starting at the box's top, and lets
 * check_line_width test its right end against the box's edge and any obstacle. Only the first line
 * that sinks below the box is reported. tally_glyphs gathers characters the font cannot draw into
 * missing_glyphs across all calls, and report_missing_glyphs must run after every text is checked,
 * giving one error for each file, font and character.
 */
#include "texts.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "encoding.h"
#include "report.h"

namespace {

// A character as a finding names it; the message reaches the terminal
// converted from Latin-1, so a character of its own is shown as itself.
std::string character_name(unsigned char c) {
    const std::string byte = " (byte " + hex_byte(c) + ")";
    if (const Cp1252Character* k = cp1252_character(c))
        return std::string("Windows-1252's ") + k->name + byte;
    // Reached only for bytes in this range that cp1252_character does not name.
    if (c >= 0x80 && c < 0xA0) return "a Windows-1252 character" + byte;
    if (c == '\t') return "a tab" + byte;
    if (c == 0xA0) return "a no-break space" + byte;
    if (c < 0x20 || c == 0x7F) return "a control character" + byte;
    return "the character \"" + std::string(1, static_cast<char>(c)) + "\"" + byte;
}

std::string replacement_for(unsigned char c) {
    if (const Cp1252Character* k = cp1252_character(c))
        return std::string("Write ") + k->instead + " instead.";
    if (c == '\t' || c == 0xA0) return "Write a blank instead.";
    return "Write it differently, or give the font that glyph.";
}

std::string lines_that_fit(const TextPlace& at) {
    const long long h = at.font->height();
    // The first line needs h pixels and each further one h + 2; a box 40 high in a 12-pixel font
    // holds (40 - 12) / 14 + 1 = 3 lines, at tops 0, 14 and 28.
    const long long fit = at.box.height() < h ? 0 : (at.box.height() - h) / (h + 2) + 1;
    return std::to_string(fit) + (fit == 1 ? " line" : " lines");
}

std::string below_box(long long top, const TextPlace& at, const std::string& what) {
    std::ostringstream m;
    m << what << " does not fit " << at.box_name << ": this line stands at y " << top << " and is "
      << at.font->height() << " pixels high in " << at.font_name << ", past the bottom at y "
      << at.box.bottom << "; " << at.box_name << " holds " << lines_that_fit(at) << " from y "
      << at.box.top << ": shorten the text";
    return m.str();
}

std::string width_that_fits(int pixels, const TextPlace& at) {
    std::string fits = std::to_string(pixels) + " pixels";
    // A font with no letter width gets no count of characters, which also keeps the division from
    // being by zero.
    if (const long long letter = at.font->letter_width())
        fits += " (" + std::to_string(pixels / letter) + " characters)";
    return fits;
}

}  // namespace

void Texts::check(const char* file, const std::string& text, int first_line, const TextPlace& at,
                  const std::string& what) {
    if (!at.font) return;
    bool below_reported = false;
    // Line by line as getline splits it: a line feed that ends the text
    // starts no line of its own.
    for (std::string::size_type begin = 0, i = 0; begin < text.size(); ++i) {
        const std::string::size_type end = std::min(text.find('\n', begin), text.size());
        const std::string_view piece = std::string_view(text).substr(begin, end - begin);
        begin = end + 1;
        const int line = first_line + static_cast<int>(i);
        // With the box's top at 10 and a 12-pixel font, the third line (i = 2) stands at 10 + 2 *
        // 14 = 38.
        const long long top = at.box.top + static_cast<long long>(i) * (at.font->height() + 2);
        check_line_width(file, line, piece, top, at, what);
        // Empty lines draw nothing and are never reported below the box.
        if (!below_reported && !piece.empty() && top + at.font->height() > at.box.bottom) {
            report.error(file, line, below_box(top, at, what));
            below_reported = true;
        }
        tally_glyphs(file, line, piece, at);
    }
}

void Texts::check_line_width(const char* file, int line, std::string_view piece, long long top,
                             const TextPlace& at, const std::string& what) {
    const long long width = at.font->width(piece);
    const long long right = at.box.left + width;
    const auto& o = at.obstacle;
    const bool past_edge = right > at.box.right;
    // The obstacle covers the line when the two overlap vertically and the line's right end passes
    // the obstacle's left edge; past_edge wins the message when both hold.
    const bool covered = o && !piece.empty() && top < o->bottom &&
                         top + at.font->height() > o->top && right > o->left;
    if (!past_edge && !covered) return;
    std::ostringstream m;
    m << "this line of " << what << " is " << width << " pixels wide in " << at.font_name
      << "; drawn from x " << at.box.left << ", it ends at x " << right << ", ";
    if (past_edge)
        m << "past the right edge of " << at.box_name << " at x " << at.box.right << ". At most "
          << width_that_fits(at.box.width(), at) << " fit; break the line";
    else
        m << "under " << at.obstacle_name << " at x " << o->left << ", which covers its end. "
          << "Beside it at most " << width_that_fits(o->left - at.box.left, at)
          << " fit; break the line";
    report.error(file, line, m.str());
}

void Texts::tally_glyphs(const char* file, int line, std::string_view piece, const TextPlace& at) {
    // A font that draws nothing at all is reported as such.
    if (!at.font->draws_anything()) return;
    std::set<unsigned char> seen;
    for (std::string::size_type k = 0; k < piece.size(); ++k) {
        // Bytes of UTF-8 are reported as such, not one by one.
        if (const int length = utf8_sequence(piece, k)) {
            k += length - 1;
            continue;
        }
        const auto c = static_cast<unsigned char>(piece[k]);
        const Glyph g = at.font->glyph(c);
        // seen keeps a byte from counting twice on one line, so lines counts lines, not
        // occurrences.
        if (c == 0 || g == Glyph::drawn || !seen.insert(c).second) continue;
        MissingGlyph& m = missing_glyphs[{file, at.font_name}][c];
        m.glyph = g;
        // Texts may be checked out of file order, so a lower line replaces the first one kept.
        if (m.lines++ == 0 || line < m.first_line) m.first_line = line;
    }
}

void Texts::report_missing_glyphs() {
    for (const auto& [where, bytes] : missing_glyphs)
        for (const auto& [c, m] : bytes) {
            std::ostringstream out;
            out << character_name(c) << " has no glyph in " << where.second
                << ", the font that draws it here: the game shows "
                << (m.glyph == Glyph::caret ? "\"^\" in its place" : "a gap") << ", on " << m.lines
                << (m.lines == 1 ? " line" : " lines") << ", this one first. "
                << replacement_for(c);
            report.error(where.first, m.first_line, out.str());
        }
}
