#ifndef ABENTEUER_TEXT_OUTPUT_H
#define ABENTEUER_TEXT_OUTPUT_H

// Where the game's lines go: the player's output and, when asked for, a
// transcript of what a replay from a file would print. Every text is
// written in the terminal's character set, wrapped when a width is set, and
// every write is checked.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "charset.h"

// A write failed; stream is the one that failed.
struct OutputFailed {
    const std::ostream* stream;
};

// Text wrapped at spaces to width columns, one a character; the first line
// goes on after used columns. Spaces at a break are dropped, a word longer
// than a line is cut.
std::vector<std::u32string> wrap(const std::u32string& text, size_t width, size_t used = 0);

class Output {
  public:
    // width: the columns to wrap at, asked before each text; 0 for none.
    Output(std::ostream& out, std::ostream* transcript, const Charset& charset,
           std::function<size_t()> width);

    // World text as a line, for both or for the player alone.
    void line(const std::string& world, bool transcribed = true);
    // A prompt, flushed, its last line left open for what is typed. When
    // an editor shows that last line itself, it is returned instead of
    // written to the player's output.
    std::string prompt(const std::string& world, bool editor_shows_it, bool transcribed);
    // A prompt shown before, its last line still open: what is typed next
    // goes on after it.
    void reopen_prompt(const std::string& world);
    // The typed line after its prompt: in the transcript always, on the
    // player's output when nobody else echoes it.
    void echo(const std::string& typed, bool on_output);
    // Closes the open prompt line when the input ends.
    void end_of_input();
    void flush();

  private:
    void write(std::ostream& stream, const std::string& bytes);
    void to_both(const std::string& bytes, bool transcribed);
    std::vector<std::u32string> wrapped(const std::u32string& text, size_t used);

    std::ostream& out;
    std::ostream* transcript;
    const Charset& charset;
    std::function<size_t()> width;
    // Columns of the open prompt line.
    size_t column = 0;
};

#endif
