#ifndef ABENTEUER_TEXT_RUN_H
#define ABENTEUER_TEXT_RUN_H

// The text game run as players run it: the program with a world folder,
// typed lines on its standard input, in a given locale.

#include <string>

namespace ts {

struct TextRun {
    int status;
    std::string out;
    std::string err;
};

// Where the game's standard output goes: a file (TextRun::out), a full
// disk, nowhere (closed), or a pipe whose reader is gone, with SIGPIPE
// ignored.
enum class Stdout { file, full_disk, closed, reader_gone };

// Runs abenteuer-text with the arguments (already quoted for the shell)
// in the folder, with LC_ALL set to locale and no display.
TextRun run_text_game(const std::string& folder, const std::string& args, const std::string& input,
                      const std::string& locale = "C.UTF-8", Stdout to = Stdout::file);

// The shipped world's folder.
std::string shipped_world();

}  // namespace ts

#endif
