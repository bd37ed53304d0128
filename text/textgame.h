#ifndef ABENTEUER_TEXT_TEXTGAME_H
#define ABENTEUER_TEXT_TEXTGAME_H

// The game in plain lines: the world of the current folder, the same flow,
// rules and texts as on the screen, read from typed lines and written as
// lines, for terminals, screen readers and braille displays alike.

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "charset.h"

// Reads typed lines at a terminal with editing and a history.
class LineEditor {
  public:
    virtual ~LineEditor() = default;
    // Shows the prompt (terminal bytes) and reads one line; nothing at the
    // end of the input. A remembered line comes back with the Up key.
    virtual std::optional<std::string> read(const std::string& prompt, bool remember) = 0;
};

// What a front end that draws shows beside the lines: told just before the
// lines it belongs to are written, with the picture's path in the world.
class TextGameView {
  public:
    virtual ~TextGameView() = default;
    // A place is shown: its picture ("None" or empty for none).
    virtual void place_shown(const std::string& picture) = 0;
    // A conversation page: the portrait of whoever speaks it.
    virtual void page_shown(const std::string& portrait) = 0;
};

// Where a game waits for a line that has not come yet, and what it needs
// to go on from there. A front end that gets each line on its own, such as
// a web page, plays one line at a time from where the last one left off.
struct TextGamePause {
    enum class At { nothing, name, command, whom };
    At at = At::nothing;
    std::string name;             // the player's, in the world's bytes
    std::string place;            // where the player is
    std::set<std::string> marks;  // what the story has set so far
};

struct TextGameIo {
    std::istream& in;
    std::ostream& out;
    // Where a missing data file or a failed write is reported.
    std::ostream& err;
    const Charset& charset;
    // A person at a terminal: the intro's and each conversation's pages
    // wait for Enter, and a hint names "hilfe" and "ende". Other input is
    // not echoed by anybody, so the game echoes each line it reads.
    bool interactive;
    // Where a transcript goes: what a replay from a file would print.
    std::ostream* transcript = nullptr;
    // The columns every text is wrapped at, asked before each; none: 0.
    std::function<size_t()> width = nullptr;
    // Reads the lines instead of in when set.
    LineEditor* editor = nullptr;
    // Told of the pictures that go with the lines, when there is one.
    TextGameView* view = nullptr;
    // When set: a game started with a pause noted in it goes on from
    // there, its prompt already shown, and clears it; a game whose input
    // runs out at one of these prompts notes it there and leaves the
    // prompt's line open.
    TextGamePause* pause = nullptr;
    // When set: the line said after the game's own message when a data
    // file is missing, given the file's path in the world ("data/npc.dat").
    std::function<std::string(const std::string& file)> after_missing = nullptr;
};

// The exit statuses.
enum ExitStatus { kEnded = 0, kNotPlayable = 1, kWrongArguments = 2, kOutputFailed = 3 };

// The most characters of a typed line that the game keeps, as the line
// editor of the graphical game does.
const size_t kKeptCharacters = 31;

// Plays one game from the intro to "ende", a place that ends the story or
// the end of the input. The
// exit status: kEnded; kNotPlayable when a data file is missing or cannot
// be read, or memory runs out; kOutputFailed when a write fails.
int play_text_game(const TextGameIo& io);

#endif
