#include "text_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <stdexcept>

#include "temp_files.h"

namespace ts {

TextRun run_text_game(const std::string& folder, const std::string& args, const std::string& input,
                      const std::string& locale) {
    TempDir io;
    io.write("in", input);
    const std::string command = "cd '" + folder + "' && env -u DISPLAY LC_ALL=" + locale + " '" +
                                ABENTEUER_TEXT_BIN + "' " + args + " <'" + io.file("in") + "' >'" +
                                io.file("out") + "' 2>'" + io.file("err") + "'";
    const int raw = std::system(command.c_str());
    if (raw == -1) throw std::runtime_error("cannot run " + command);
    // A signal is told apart from every exit status.
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 1000 + WTERMSIG(raw);
    return {status, read_file(io.file("out")), read_file(io.file("err"))};
}

std::string shipped_world() { return ABENTEUER_SOURCE_DIR; }

}  // namespace ts
