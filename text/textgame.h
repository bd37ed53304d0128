#ifndef ABENTEUER_TEXT_TEXTGAME_H
#define ABENTEUER_TEXT_TEXTGAME_H

// The game in plain lines: the world of the current folder, the same flow,
// rules and texts as on the screen, read from typed lines and written as
// lines, for terminals, screen readers and braille displays alike.

#include <istream>
#include <ostream>

#include "charset.h"

struct TextGameIo {
    std::istream& in;
    std::ostream& out;
    // Where a missing data file is reported.
    std::ostream& err;
    const Charset& charset;
    // A person at a terminal: each conversation page waits for Enter. Other
    // input is not echoed by anybody, so the game echoes each line it reads.
    bool interactive;
};

// Plays one game from the intro to "ende" or the end of the input. The
// exit status: 0, or 1 when a data file is missing or cannot be read, or
// memory runs out.
int play_text_game(const TextGameIo& io);

#endif
