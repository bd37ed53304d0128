#ifndef ABENTEUER_TEXT_SAVEDGAME_H
#define ABENTEUER_TEXT_SAVEDGAME_H

// A paused game as a line of plain text, for a page to keep in the
// browser's storage or in a file, and read back into a pause.

#include <string>

#include "textgame.h"

// The pause as one line of text a page can store.
std::string saved_game(const TextGamePause& pause);

// Reads a saved game back, checked against the world in the current folder: false, with a German
// sentence in `problem`, when it is no saved game or names a place the world no longer has.
bool resume_game(const std::string& saved, TextGamePause& pause, std::string& problem);

#endif
