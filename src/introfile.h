#ifndef ABENTEUER_INTROFILE_H
#define ABENTEUER_INTROFILE_H

// The graphical game reads the intro file with the library's configuration
// reader; the core's reader gives the same values with no library.

#include <string>

#include "introtext.h"

// Reads the intro file with the library's configuration reader, which
// keeps it as its configuration; a file that is missing or cannot be read
// reads as an empty one.
IntroText load_intro_file(const char* path);
// The same from the file's bytes, Latin-1 or any other 8-bit text, which
// come back unchanged.
IntroText load_intro_text(const std::string& bytes);

#endif
