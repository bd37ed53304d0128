#ifndef ABENTEUER_INTRO_H
#define ABENTEUER_INTRO_H

#include <string>

// Tells the intro story and returns the name the player typed.
std::string showintro();

#endif
