#ifndef ABENTEUER_CHECK_INTRO_KEYS_H
#define ABENTEUER_CHECK_INTRO_KEYS_H

// The intro file: keys the game never reads or finds no value for, and the
// intro's lines and question on the screen.

class Measures;
class Report;
class Texts;

// intro_font: the intro's font, null when it could not be loaded.
void check_intro(Report& report, Texts& texts, const Measures* intro_font);

#endif
