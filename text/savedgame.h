#ifndef ABENTEUER_TEXT_SAVEDGAME_H
#define ABENTEUER_TEXT_SAVEDGAME_H

// A paused game as one line of text that a page can keep and give back
// later: where the game waits, the player's name, the place and the marks.
// Every byte outside printable ASCII, and the separators, are written as
// "%" and two hex digits, so the line is plain ASCII whatever the world's
// Latin-1 names hold.

#include <string>

#include "textgame.h"

// The pause as one line of text a page can store.
std::string saved_game(const TextGamePause& pause);
// Reads a saved game back, checked against the world in the current folder: false, with a German
// sentence in `problem`, when it is no saved game or names a place or a mark the world no longer
// has.
bool resume_game(const std::string& saved, TextGamePause& pause, std::string& problem);

#endif
