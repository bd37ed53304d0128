/*
 * Turns a test child's death by a signal into gdb backtraces on standard error. A CrashWatch is
 * made right after fork, and look() is called while the child runs to follow the folder and
 * executable it ends up in. report() takes the status from waitpid and works out the core file's
 * path from the kernel's core_pattern. It runs gdb on a core newer than the watch, then removes
 * the file. report_hang() instead attaches gdb to the process still running, and a process-wide
 * mutex keeps the reports of several threads apart.
 */
#include "crash_report.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <vector>

namespace fs = std::filesystem;

namespace ts {

namespace {

std::string first_line(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

std::string link_target(const std::string& path) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(path, ec);
    return ec ? std::string() : target.string();
}

bool is_elf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    return in.read(magic, 4) && std::memcmp(magic,
                                            "\x7f"
                                            "ELF",
                                            4) == 0;
}

// The core file's path as the kernel names it after core_pattern, or ""
// with the reason in why.
std::string core_path(pid_t pid, int sig, const std::string& folder, const std::string& program,
                      std::string& why) {
    // Empty also when the file cannot be opened, since first_line then returns an empty line.
    const std::string pattern = first_line("/proc/sys/kernel/core_pattern");
    if (pattern.empty()) {
        why = "/proc/sys/kernel/core_pattern is empty or cannot be read";
        return "";
    }
    if (pattern[0] == '|') {
        why = "core files go to the program " + pattern.substr(1) + ", not to a file";
        return "";
    }
    std::string name;
    bool with_pid = false;
    // Example: "core.%e.%p" for /x/abenteuer with pid 1234 gives core.abenteuer.1234; a '%' as the
    // last character is copied as it is.
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            name += pattern[i];
            continue;
        }
        const char field = pattern[++i];
        switch (field) {
            case '%':
                name += '%';
                break;
            case 'p':
            case 'P':
                name += std::to_string(pid);
                with_pid = true;
                break;
            case 'e':  // the process's name, which the kernel cuts at 15 bytes
                name += fs::path(program).filename().string().substr(0, 15);
                break;
            case 's':
                name += std::to_string(sig);
                break;
            case 'u':
                name += std::to_string(getuid());
                break;
            case 'g':
                name += std::to_string(getgid());
                break;
            case 'h': {
                char host[256] = {};
                // One byte short of the buffer, so the zeroed array always ends the name.
                gethostname(host, sizeof host - 1);
                name += host;
                break;
            }
            default:
                why = "core_pattern \"" + pattern + "\" names the file by %" + field +
                      ", which is not known here";
                return "";
        }
    }
    // core_uses_pid adds .pid only to a pattern without %p or %P, so "core" becomes core.1234.
    if (!with_pid && first_line("/proc/sys/kernel/core_uses_pid") == "1")
        name += "." + std::to_string(pid);
    // An absolute pattern replaces the folder, since std::filesystem's operator/ keeps an absolute
    // right-hand side.
    return (fs::path(folder) / name).string();
}

// Runs gdb on the core file or on the running process of that number, its
// output on standard error; false when it could not be started.
bool backtrace(const std::string& program, const std::string& core_or_pid) {
    std::vector<std::string> args = {
        "gdb", "-batch", "-nx", "-iex", "set debuginfod enabled off", "-ex", "thread apply all bt"};
    // A launcher script is no program gdb can read symbols from.
    if (is_elf(program)) args.push_back(program);
    // All digits means a process to attach to; anything else is a core file's path.
    const bool pid = core_or_pid.find_first_not_of("0123456789") == std::string::npos;
    args.push_back(pid ? "-p" : "-c");
    args.push_back(core_or_pid);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Flushed before fork, so buffered output is not written by both processes.
    std::fflush(nullptr);
    const pid_t gdb = fork();
    if (gdb < 0) return false;
    if (gdb == 0) {
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        dup2(2, 1);
        execvp("gdb", argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(gdb, &status, 0);
    // 127 is the child's exit when execvp fails, so only that counts as not started; any other gdb
    // failure still returns true.
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
}

}  // namespace

void allow_core_file() {
    struct rlimit limit {};
    if (getrlimit(RLIMIT_CORE, &limit) != 0) return;
    // Without privilege, only the soft limit can be raised, and only up to the hard one.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_CORE, &limit);
}

CrashWatch::CrashWatch(pid_t pid, const std::string& folder, const std::string& program)
    : pid(pid),
      folder(folder),
      program(program),
      own_program(link_target("/proc/self/exe")),
      // The file system's clock is coarser than the one asked here.
      started(fs::file_time_type::clock::now() - std::chrono::seconds(1)) {
    std::error_code ec;
    const fs::path canonical = fs::canonical(program, ec);
    // Canonical, so that it can equal the target of /proc/<pid>/exe that look() compares with; on
    // failure the name stays as given.
    if (!ec) this->program = canonical.string();
}

void CrashWatch::look() {
    const std::string proc = "/proc/" + std::to_string(pid);
    const std::string exe = link_target(proc + "/exe");
    // Until the child has exec'd it is a copy of this program, in this
    // program's folder or on its way to the one it was started in.
    if (exe.empty() || (exe == own_program && program != own_program)) return;
    const std::string cwd = link_target(proc + "/cwd");
    // An empty cwd means the process ended between the two reads; the values noted before are
    // kept.
    if (cwd.empty()) return;
    program = exe;
    folder = cwd;
}

namespace {

// Several programs may end at once; their backtraces come one by one.
std::mutex one_at_a_time;

}  // namespace

void CrashWatch::report_hang() const {
    const std::lock_guard<std::mutex> lock(one_at_a_time);
    std::cerr << "\n=== " << program << " (pid " << pid << ", in " << folder
              << ") is given up on; where its threads stand:" << std::endl;
    if (!backtrace(program, std::to_string(pid))) std::cerr << "=== gdb could not be started\n";
    std::cerr << "=== end of backtrace" << std::endl;
}

void CrashWatch::report(int wstatus) const {
    // SIGKILL is what a test sends to a game it gives up on.
    if (!WIFSIGNALED(wstatus) || WTERMSIG(wstatus) == SIGKILL) return;
    const std::lock_guard<std::mutex> lock(one_at_a_time);
    const int sig = WTERMSIG(wstatus);
    std::cerr << "\n=== " << program << " (pid " << pid << ", in " << folder << ") died of signal "
              << sig << " (" << strsignal(sig) << ")" << std::endl;
    std::string why;
    const std::string core = core_path(pid, sig, folder, program, why);
    std::error_code ec;
    // The time check keeps an older core of the same name from being taken for this process's.
    const bool found = !core.empty() && fs::is_regular_file(core, ec) &&
                       fs::last_write_time(core, ec) >= started && !ec;
    if (!found) {
        struct rlimit limit {};
        getrlimit(RLIMIT_CORE, &limit);
        // Without WCOREDUMP the kernel wrote no core, and the hard limit tells a limit of 0 apart
        // from other causes.
        if (why.empty() && !WCOREDUMP(wstatus))
            why = limit.rlim_max == 0 ? "the hard limit on core files is 0"
                                      : "no core was written (a signal that leaves none, or a "
                                        "folder it could not write to)";
        // Reached when a core was dumped yet is missing at that path or older than the watch.
        if (why.empty()) why = "no core file at " + core;
        std::cerr << "=== no backtrace: " << why << std::endl;
        return;
    }
    std::cerr << "=== backtrace of each thread from " << core << ":" << std::endl;
    if (!backtrace(program, core)) std::cerr << "=== gdb could not be started" << std::endl;
    std::cerr << "=== end of backtrace" << std::endl;
    // Errors of the removal go into ec and are ignored.
    fs::remove(core, ec);
}

}  // namespace ts
