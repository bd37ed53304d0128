// abenteuer-text [--width N|auto] [--transcript FILE] [FOLDER]: the game in
// a terminal, in the world of FOLDER (default: the current folder).

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "charset.h"
#include "fdstream.h"
#include "line_editor.h"
#include "options.h"
#include "outfile.h"
#include "textgame.h"

#ifndef ABENTEUER_VERSION
#define ABENTEUER_VERSION "unknown"
#endif

namespace {

// A closed standard descriptor would hand its number to the next file
// opened, and the game's lines would land in the transcript. A closed
// output stays one that cannot be written: /dev/null opened for reading.
void keep_standard_descriptors() {
    for (int fd : {0, 1, 2})
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int null = open("/dev/null", fd == 2 ? O_WRONLY : O_RDONLY);
            if (null >= 0 && null != fd) {
                dup2(null, fd);
                close(null);
            }
        }
}

// The columns of the terminal the player plays in, looked up anew for every
// text so that a resized window is followed; 0 without a terminal.
size_t terminal_width() {
    for (int fd : {1, 0, 2}) {
        winsize size{};
        if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    }
    const char* columns = std::getenv("COLUMNS");
    return columns ? std::strtoul(columns, nullptr, 10) : 0;
}

// Something the player gave (a folder's name) as the terminal can show it.
std::string shown_argument(const Charset& charset, const std::string& argument) {
    return charset.encode(charset.shown_typed(argument));
}

// Says what could not be done with the file and why (errno), and gives the
// exit status.
int cannot(const std::string& what, const std::string& file, const Charset& charset, int status) {
    const std::string why = std::strerror(errno);
    std::cerr << charset.to_terminal(what) << shown_argument(charset, file) << ": " << why
              << std::endl;
    return status;
}

// Latin-1 lines in the terminal's set.
std::string in_lines(const Charset& charset, const std::string& text) {
    std::string shown;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        shown += charset.to_terminal(text.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    return shown;
}

int wrong_arguments(const Charset& charset, const WrongArgument& wrong) {
    std::cerr << "abenteuer-text: " << charset.to_terminal(wrong.why)
              << shown_argument(charset, wrong.argument) << "\n"
              << charset.to_terminal(kUsage) << "\n"
              << charset.to_terminal("Mehr mit: abenteuer-text --help") << std::endl;
    return kWrongArguments;
}

// Writes text to standard output, checked: --help and --version.
int print(const std::string& text) {
    FdOutput buffer(1);
    std::ostream out(&buffer);
    out << text << std::flush;
    if (out) return kEnded;
    std::cerr << kCannotWrite << write_error(out) << std::endl;
    return kOutputFailed;
}

// The world's data files, which a transcript must never replace.
ReadFiles files_of_world(const Options& options) {
    const std::string folder = options.folder ? *options.folder + "/" : "";
    ReadFiles files;
    for (const char* name : {"data/level.dat", "data/npc.dat", "data/intro.ini"})
        files.add(folder + name);
    return files;
}

// Why the transcript could not be made or put in place.
int transcript_failed(const Charset& charset, const OutputFile& file, int status) {
    const OutputProblem& problem = file.problem();
    if (problem.why == OutputProblem::Why::is_input) {
        std::cerr << charset.to_terminal(
                         "Das Protokoll darf keine Datei der Welt \xfc"
                         "berschreiben: ")
                  << shown_argument(charset, problem.what) << std::endl;
        return kWrongArguments;
    }
    errno = problem.why == OutputProblem::Why::is_folder ? EISDIR : problem.error;
    return cannot("Konnte das Protokoll nicht anlegen: ", problem.what, charset, status);
}

int play(const Charset& charset, const Options& options) {
    // The transcript is written beside its name and takes it when the game
    // is over: never over a world's file, never through a link.
    OutputFile transcript_file;
    std::unique_ptr<FdOutput> transcript_buffer;
    if (!options.transcript.empty()) {
        if (!transcript_file.create(options.transcript, files_of_world(options)))
            return transcript_failed(charset, transcript_file, kOutputFailed);
        transcript_buffer = std::make_unique<FdOutput>(transcript_file.descriptor());
    }
    if (options.folder && chdir(options.folder->c_str()) != 0)
        return cannot(
            "Konnte den Ordner nicht \xf6"
            "ffnen: ",
            *options.folder, charset, kNotPlayable);
    FdOutput out_buffer(1);
    std::ostream out(&out_buffer);
    std::ostream transcript(transcript_buffer.get());
    const bool at_terminal = isatty(0) == 1;
    // The line editor draws on the terminal it reads from: only when the
    // player both types and reads there.
    std::unique_ptr<EditedLines> editor;
    if (at_terminal && isatty(1) == 1) editor = std::make_unique<EditedLines>();
    std::function<size_t()> width;
    if (options.terminal_width)
        width = terminal_width;
    else if (options.width > 0)
        width = [columns = options.width] { return columns; };
    const int status =
        play_text_game({std::cin, out, std::cerr, charset, at_terminal,
                        transcript_buffer ? &transcript : nullptr, width, editor.get()});
    if (!transcript_buffer || !transcript.flush()) return status;
    if (!transcript_file.finish())
        return transcript_failed(charset, transcript_file, kOutputFailed);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    keep_standard_descriptors();
    const Charset charset(nl_langinfo(CODESET));
    Options options;
    if (auto wrong = parse_options(std::vector<std::string>(argv + 1, argv + argc), options))
        return wrong_arguments(charset, *wrong);
    if (options.help) return print(in_lines(charset, std::string(kUsage) + "\n" + kHelp));
    if (options.version) return print("abenteuer-text (Abenteuer) " ABENTEUER_VERSION "\n");
    return play(charset, options);
}
