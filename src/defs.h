#ifndef ABENTEUER_DEFS_H
#define ABENTEUER_DEFS_H

#include <allegro.h>

#include <string>

// The screen being composed and its background and font. See game.cpp for
// who creates and who replaces them.
extern BITMAP* DoubleBuffer;
extern BITMAP* bg;
extern FONT* intextfont;

// Results of getKeyState.
const int KEY_UNCHANGED = 0;
const int KEY_PRESSED = 1;
const int KEY_RELEASED = 2;

// The game's own screens cannot be drawn without these files: a missing one
// means a broken installation. They leave the graphics mode, report
// "Konnte Datei nicht laden: <path>" and end the program with status 1.
// Pictures come decoded once and copied (see picturecache.h).
BITMAP* require_bitmap(const char* path);
FONT* require_font(const char* path);
[[noreturn]] void fail_missing_file(const char* path);

// Makes intextfont the font of that file (a required one). The font of
// the last call is kept when the path is the same, and released when
// another replaces it, so that no screen makes memory grow.
void use_intextfont(const char* path);

// A data file that cannot be opened: the message in white at (400, 300) on
// the screen, then exit status 1 at once.
[[noreturn]] void fail_missing_datafile(const char* message);

#endif
