// The game's fades as the programs that check what the game does, not its
// pace, show them: one change to its platform, made through the linker with
// the game's code as it is. Linked into the games built for those tests
// (abenteuer_quick, beside the tests' clock, and abenteuer_paced, both with
// the paced menu frames) and into the test programs that play many commands
// in-process for what each does.
//
// A fade shows its end at once, not the thirty-odd full-screen blends that
// lead there: a whole game's splash and intro show about nine hundred, a
// session of a thousand moves thirty thousand. The frames themselves are
// watched by the tests of the fades, the location screen and the intro,
// which run the real fades.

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
