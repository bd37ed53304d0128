#include "textfuncs.h"

#include <cstdlib>
#include <cstring>

void ml_textout(BITMAP* bmp, FONT* f, const char* text, int x, int y, int color, int bgcolor) {
    // textout_ex stops at a zero byte, so each line is cut out of a private
    // copy; the caller's text is never written to.
    char* copy = strdup(text);
    if (!copy) return;
    char* piece = copy;
    for (;;) {
        char* feed = std::strchr(piece, '\n');
        if (feed) *feed = '\0';
        textout_ex(bmp, f, piece, x, y, color, bgcolor);
        y += text_height(f) + 2;
        if (!feed) break;
        piece = feed + 1;
    }
    std::free(copy);
}
