#ifndef ABENTEUER_CRASH_REPORT_H
#define ABENTEUER_CRASH_REPORT_H

// What a program that a test started leaves behind when it dies of a signal:
// the backtrace of each of its threads, read by gdb from its core file and
// written to the test's standard error, where ctest shows it with the failure.
// A signal seen only as a status says nothing of where it came from, and
// crashes that come once in many runs cannot be waited for with a debugger.

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace ts {

// Called in the child between fork and exec: the soft limit on core files
// raised as far as the hard one allows (the tests' own is often 0).
void allow_core_file();

// Follows one started program. A launcher may change folder and then exec
// the program proper, and a dead process no longer tells either, so both
// are looked up while it runs.
class CrashWatch {
  public:
    // pid: the child; folder: where it was started; program: what it execs.
    CrashWatch(pid_t pid, const std::string& folder, const std::string& program);
    // Notes the process's folder and program; call while it runs.
    void look();
    // Once waited for: when the program died of a signal, the backtrace from
    // its core file, which is then removed, or why there is none.
    void report(int wstatus) const;
    // Before a test gives up on the program and kills it: where each of its
    // threads stands, read by gdb from the running process.
    void report_hang() const;

  private:
    pid_t pid;
    std::string folder, program, own_program;
    std::filesystem::file_time_type started;
};

}  // namespace ts

#endif
