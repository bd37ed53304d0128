#ifndef ABENTEUER_CHECK_STARTER_H
#define ABENTEUER_CHECK_STARTER_H

// A small world to start from: three places, one person, one mark that
// opens a way, a place that ends the story, the intro, and
// every picture, font and sound the game needs, all made here. The
// checker passes it without findings, and both games play it.

#include <ostream>
#include <string>

// Writes it into dir, which must not exist yet or be empty; the library
// must be set up (start_checker_allegro). The exit status: 0, or 2 when
// dir is taken or cannot be written.
int write_starter_world(const std::string& dir, std::ostream& out, std::ostream& err);

#endif
