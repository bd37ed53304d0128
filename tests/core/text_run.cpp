#include "text_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "crash_report.h"
#include "temp_files.h"

namespace ts {

TextRun run_text_game(const std::string& folder, const std::string& args, const std::string& input,
                      const std::string& locale) {
    TempDir io;
    io.write("in", input);
    // exec, twice over: the game keeps the shell's process, so that a core
    // it leaves can be found by its number.
    const std::string command = "cd '" + folder + "' && exec env -u DISPLAY LC_ALL=" + locale +
                                " '" + ABENTEUER_TEXT_BIN + "' " + args + " <'" + io.file("in") +
                                "' >'" + io.file("out") + "' 2>'" + io.file("err") + "'";
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot run " + command);
    if (pid == 0) {
        allow_core_file();
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const CrashWatch watch(pid, folder, ABENTEUER_TEXT_BIN);
    int raw = 0;
    if (waitpid(pid, &raw, 0) != pid) throw std::runtime_error("cannot wait for " + command);
    watch.report(raw);
    // A signal is told apart from every exit status.
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 1000 + WTERMSIG(raw);
    return {status, read_file(io.file("out")), read_file(io.file("err"))};
}

std::string shipped_world() { return ABENTEUER_SOURCE_DIR; }

}  // namespace ts
