/*
 * Wraps libedit's readline with a history capped at kRemembered lines, kept from construction
 * until destruction.
 */
#include "line_editor.h"

#include <editline/readline.h>

#include <cstdlib>

namespace {

// Enough to go back through a long game.
const int kRemembered = 500;

}  // namespace

EditedLines::EditedLines() {
    rl_readline_name = "abenteuer-text";
    using_history();
    stifle_history(kRemembered);
}

EditedLines::~EditedLines() { clear_history(); }

std::optional<std::string> EditedLines::read(const std::string& prompt, bool remember) {
    char* typed = readline(prompt.c_str());
    if (!typed) return std::nullopt;
    std::string line(typed);
    std::free(typed);
    // Empty lines and lines read with remember false never enter the history. readline's own
    // buffer is freed once copied.
    if (remember && !line.empty()) add_history(line.c_str());
    return line;
}
