// The game as the tests that drive the whole program for what it does, not
// for its pace, run it (abenteuer_quick): besides the tests' clock
// (game_clock.cpp), two changes to its platform, made through the linker
// with the game's code as it is.
//
// A fade shows its end at once, not the thirty-odd full-screen blends that
// lead there: a whole game's splash and intro show about nine hundred. The
// frames themselves are watched by the tests of the fades and of the intro,
// which run the real pace.
//
// The screen takes a whole frame at most as often as a 60 Hz display: the
// title menu composes and shows frames as fast as it can, and would keep a
// core busy for as long as a test looks at it.

#include <allegro.h>

#include <chrono>
#include <thread>

extern "C" {
// The game's own fades, by their linker names.
void __wrap__Z17highcolor_fade_inP6BITMAPi(BITMAP* picture, int step);
void __wrap__Z18highcolor_fade_outi(int step);
void __real_blit(BITMAP* source, BITMAP* dest, int source_x, int source_y, int dest_x, int dest_y,
                 int width, int height);
void __wrap_blit(BITMAP* source, BITMAP* dest, int source_x, int source_y, int dest_x, int dest_y,
                 int width, int height);
}

namespace {

const std::chrono::microseconds kFrame{16667};

}  // namespace

// As the game's fades end: the picture at full strength, or the whole
// screen black.
void __wrap__Z17highcolor_fade_inP6BITMAPi(BITMAP* picture, int) {
    blit(picture, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
}

void __wrap__Z18highcolor_fade_outi(int) {
    rectfill(screen, 0, 0, SCREEN_W, SCREEN_H, makecol(0, 0, 0));
}

void __wrap_blit(BITMAP* source, BITMAP* dest, int source_x, int source_y, int dest_x, int dest_y,
                 int width, int height) {
    static std::chrono::steady_clock::time_point last_frame;
    __real_blit(source, dest, source_x, source_y, dest_x, dest_y, width, height);
    if (dest != screen || width < SCREEN_W || height < SCREEN_H) return;
    std::this_thread::sleep_until(last_frame + kFrame);
    last_frame = std::chrono::steady_clock::now();
}
