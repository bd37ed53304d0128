#include "text_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>

#include "crash_report.h"
#include "temp_files.h"

namespace ts {

namespace {

std::string redirection(Stdout to, const std::string& file) {
    switch (to) {
        case Stdout::file:
            return " >'" + file + "'";
        case Stdout::full_disk:
            return " >/dev/full";
        case Stdout::closed:
            return " >&-";
        case Stdout::reader_gone:
            break;
    }
    return "";
}

// Standard output a pipe that nobody reads any more; an ignored SIGPIPE
// stays ignored through exec.
void reader_gone() {
    int ends[2];
    if (pipe(ends) != 0) _exit(126);
    close(ends[0]);
    dup2(ends[1], 1);
    close(ends[1]);
    signal(SIGPIPE, SIG_IGN);
}

}  // namespace

TextRun run_text_game(const std::string& folder, const std::string& args, const std::string& input,
                      const std::string& locale, Stdout to) {
    TempDir io;
    io.write("in", input);
    // exec, twice over: the game keeps the shell's process, so that a core
    // it leaves can be found by its number.
    const std::string command = "cd '" + folder + "' && exec env -u DISPLAY LC_ALL=" + locale +
                                " '" + ABENTEUER_TEXT_BIN + "' " + args + " <'" + io.file("in") +
                                "'" + redirection(to, io.file("out")) + " 2>'" + io.file("err") +
                                "'";
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot run " + command);
    if (pid == 0) {
        allow_core_file();
        if (to == Stdout::reader_gone) reader_gone();
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const CrashWatch watch(pid, folder, ABENTEUER_TEXT_BIN);
    int raw = 0;
    if (waitpid(pid, &raw, 0) != pid) throw std::runtime_error("cannot wait for " + command);
    watch.report(raw);
    // A signal is told apart from every exit status.
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 1000 + WTERMSIG(raw);
    const std::string out = to == Stdout::file ? read_file(io.file("out")) : "";
    return {status, out, read_file(io.file("err"))};
}

std::string shipped_world() { return ABENTEUER_SOURCE_DIR; }

}  // namespace ts
