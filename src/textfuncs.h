#ifndef ABENTEUER_TEXTFUNCS_H
#define ABENTEUER_TEXTFUNCS_H

#include <allegro.h>

// textout_ex of one line, as far as its glyphs can reach the bitmap.
void textout_visible(BITMAP* bmp, FONT* f, const char* line, int x, int y, int color, int bgcolor);

// Draws text as a column of lines, split at each line feed, text_height + 2 apart.
void ml_textout(BITMAP* bmp, FONT* f, const char* text, int x, int y, int color, int bgcolor);

#endif
