#ifndef ABENTEUER_TEXTFUNCS_H
#define ABENTEUER_TEXTFUNCS_H

#include <allegro.h>

// Draws text as a column of lines, split at each line feed, text_height + 2 apart.
void ml_textout(BITMAP* bmp, FONT* f, const char* text, int x, int y, int color, int bgcolor);

#endif
