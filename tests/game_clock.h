#ifndef ABENTEUER_TEST_GAME_CLOCK_H
#define ABENTEUER_TEST_GAME_CLOCK_H

// For test programs that check what the game does, not how long it takes:
// linked with -Wl,--wrap=rest -Wl,--wrap=vsync, the game's pauses and the
// fades' waits for the retrace return at once when the game's own thread
// (the process's first) asks for them, and only move a clock of the test's
// own. Other threads, a test's helpers, still wait in real time.

#include <functional>

namespace ts {

// The milliseconds the game's thread has asked rest() to wait, in all.
long long game_rest_ms();

// Called on the game's thread at every pause and retrace wait it asks for,
// before it returns: there a test sees each frame a fade has shown and each
// page a pause holds. Set it before the game runs; empty for none.
void on_game_wait(std::function<void()> watch);

// For a program whose tests mostly check a pause itself: while on, the
// game's thread waits in real time too. Off at the start.
void game_waits_in_real_time(bool on);

}  // namespace ts

#endif
