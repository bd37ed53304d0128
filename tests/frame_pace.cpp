// Linked with -Wl,--wrap=blit into programs that run the title menu for
// what it does, not for its pace (abenteuer_quick, abenteuer_paced,
// test_menu): the menu composes and shows frames as fast as it can, and
// would keep a core busy for as long as a test looks at it. Here a frame
// from DoubleBuffer reaches the screen at most thirty times a second, still
// three times as often as a test polls the screen; every other blit is left
// as it is.

#include "frame_pace.h"

#include <allegro.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "defs.h"

namespace {

std::atomic<int> shown{0};

}  // namespace

int ts::frames_shown() { return shown; }

extern "C" {
void __real_blit(BITMAP* source, BITMAP* dest, int source_x, int source_y, int dest_x, int dest_y,
                 int width, int height);
void __wrap_blit(BITMAP* source, BITMAP* dest, int source_x, int source_y, int dest_x, int dest_y,
                 int width, int height);
}

void __wrap_blit(BITMAP* source, BITMAP* dest, int source_x, int source_y, int dest_x, int dest_y,
                 int width, int height) {
    static std::chrono::steady_clock::time_point last_frame;
    __real_blit(source, dest, source_x, source_y, dest_x, dest_y, width, height);
    if (source != DoubleBuffer || dest != screen) return;
    ++shown;
    std::this_thread::sleep_until(last_frame + std::chrono::microseconds(33333));
    last_frame = std::chrono::steady_clock::now();
}
