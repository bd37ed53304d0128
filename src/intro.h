#ifndef ABENTEUER_INTRO_H
#define ABENTEUER_INTRO_H

#include <string>

// Tells the intro story and returns the name the player typed.
std::string showintro();

// Makes the Latin-1 intro file the library's configuration, read without a
// section; its bytes come back from get_config_string unchanged.
// A missing, unreadable or oversized file reads as an empty one.
void load_intro_file(const char* path);
// The same from the file's bytes.
void load_intro_text(const std::string& bytes);

#endif
