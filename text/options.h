#ifndef ABENTEUER_TEXT_OPTIONS_H
#define ABENTEUER_TEXT_OPTIONS_H

// The command line of abenteuer-text, read as GNU programs read theirs.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool help = false;
    bool version = false;
    // The world's folder; none: the current one.
    std::optional<std::string> folder;
    // Where the transcript goes; empty: none.
    std::string transcript;
    // The columns to wrap at (0: none), or the terminal's.
    size_t width = 0;
    bool terminal_width = false;
};

// Why the arguments are wrong: a reason (Latin-1) and the argument it is
// about, as given.
struct WrongArgument {
    std::string why;
    std::string argument;
};

// Reads the arguments after the program's name.
std::optional<WrongArgument> parse_options(const std::vector<std::string>& args, Options& options);

// The usage line and the help text (Latin-1).
extern const char* const kUsage;
extern const char* const kHelp;

#endif
