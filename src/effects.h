#ifndef ABENTEUER_EFFECTS_H
#define ABENTEUER_EFFECTS_H

#include <allegro.h>

#include <vector>

// Fades the screen from black to picture; ends with the picture at full strength.
void highcolor_fade_in(BITMAP* picture, int step);
// Fades what the screen shows to black; ends with the whole screen black.
void highcolor_fade_out(int step);

// One frame of a fade before it waits for the retrace: frame cleared to
// black and source mixed into it by alpha.
void compose_fade_frame(BITMAP* frame, BITMAP* source, int alpha);

// The blender alphas of the frames each fade shows for a step.
std::vector<int> fade_in_alphas(int step);
std::vector<int> fade_out_alphas(int step);

#endif
