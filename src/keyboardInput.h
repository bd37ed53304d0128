#ifndef ABENTEUER_KEYBOARDINPUT_H
#define ABENTEUER_KEYBOARDINPUT_H

#include <allegro.h>

#include <string>

// Reads one line with echo on the screen at (x, y). mode 0 shows a star for
// each character, any other mode the characters themselves, at most 31 of
// them. Escape gives the empty string; keys without a character are ignored.
std::string eingabe(int y, int x, int mode, int color, FONT* f);
// KEY_PRESSED, KEY_RELEASED or KEY_UNCHANGED since the last call for key k.
int getKeyState(int k);

#endif
