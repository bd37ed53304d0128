#include "textfuncs.h"

#include <cstdlib>
#include <cstring>

namespace {

// The first bytes of the line whose glyphs start left of the bitmap's right
// edge: the library adds the glyphs' widths up in an int as it draws, which
// a long line of wide glyphs would run past; what lies beyond the edge is
// never seen anyway.
std::size_t visible_length(BITMAP* bmp, FONT* f, const char* line, std::size_t length, int x) {
    long long left = x;
    char one[2] = {0, 0};
    for (std::size_t i = 0; i < length; ++i) {
        if (left >= bmp->w) return i;
        one[0] = line[i];
        left += text_length(f, one);
    }
    return length;
}

}  // namespace

void textout_visible(BITMAP* bmp, FONT* f, const char* line, int x, int y, int color, int bgcolor) {
    const std::size_t length = std::strlen(line);
    const std::size_t shown = visible_length(bmp, f, line, length, x);
    if (shown == length) {
        textout_ex(bmp, f, line, x, y, color, bgcolor);
        return;
    }
    char* part = strndup(line, shown);
    if (!part) return;
    textout_ex(bmp, f, part, x, y, color, bgcolor);
    std::free(part);
}

void ml_textout(BITMAP* bmp, FONT* f, const char* text, int x, int y, int color, int bgcolor) {
    // textout_ex stops at a zero byte, so each line is cut out of a private
    // copy; the caller's text is never written to.
    char* copy = strdup(text);
    if (!copy) return;
    char* piece = copy;
    // Wide enough for any number of lines of any font's height; the lines
    // below the bitmap's bottom are not drawn.
    const long long step = text_height(f) + 2LL;
    for (long long top = y; top < bmp->h;) {
        char* feed = std::strchr(piece, '\n');
        if (feed) *feed = '\0';
        textout_visible(bmp, f, piece, x, static_cast<int>(top), color, bgcolor);
        top += step;
        if (!feed) break;
        piece = feed + 1;
    }
    std::free(copy);
}
