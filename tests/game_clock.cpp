/*
 * Replaces Allegro's rest() and vsync() through the linker. On the process's first thread they
 * return at once: rest adds its milliseconds to a counter, and both call the test's watcher. Other
 * threads, and every thread once real time is on, get the real waits.
 */
#include "game_clock.h"

#include <allegro.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <utility>

extern "C" {
void __real_rest(unsigned int time);
void __real_vsync();
void __wrap_rest(unsigned int time);
void __wrap_vsync();
}

namespace {

std::atomic<long long> rested_ms{0};
std::function<void()> watcher;
std::atomic<bool> real_time{false};

// Only the first thread's id equals the process id.
bool on_game_thread() { return syscall(SYS_gettid) == getpid(); }
bool waits_for_real() { return real_time || !on_game_thread(); }

}  // namespace

void __wrap_rest(unsigned int time) {
    if (waits_for_real()) return __real_rest(time);
    rested_ms += time;
    if (watcher) watcher();
}

void __wrap_vsync() {
    if (waits_for_real()) return __real_vsync();
    if (watcher) watcher();
}

namespace ts {

long long game_rest_ms() { return rested_ms; }

void on_game_wait(std::function<void()> watch) { watcher = std::move(watch); }

void game_waits_in_real_time(bool on) { real_time = on; }

}  // namespace ts
