// The game as the tests that drive the whole program for what it does, not
// for its pace, run it (abenteuer_quick): besides the tests' clock
// (game_clock.cpp) and the paced frames (frame_pace.cpp), one change to its
// platform, made through the linker with the game's code as it is.
//
// A fade shows its end at once, not the thirty-odd full-screen blends that
// lead there: a whole game's splash and intro show about nine hundred. The
// frames themselves are watched by the tests of the fades and of the intro,
// which run the real pace.

#include <allegro.h>

extern "C" {
// The game's own fades, by their linker names.
void __wrap__Z17highcolor_fade_inP6BITMAPi(BITMAP* picture, int step);
void __wrap__Z18highcolor_fade_outi(int step);
}

// As the game's fades end: the picture at full strength, or the whole
// screen black.
void __wrap__Z17highcolor_fade_inP6BITMAPi(BITMAP* picture, int) {
    blit(picture, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
}

void __wrap__Z18highcolor_fade_outi(int) {
    rectfill(screen, 0, 0, SCREEN_W, SCREEN_H, makecol(0, 0, 0));
}
