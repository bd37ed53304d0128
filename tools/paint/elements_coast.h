#ifndef WORLDGEN_ELEMENTS_COAST_H
#define WORLDGEN_ELEMENTS_COAST_H

// The pieces of the coast, the wreck, the cliffs and the rooms by the sea:
// people seen from afar, boards, mud, the wrecked brig, sheer rock, and the
// small things the player is meant to notice (glints of red glass, a log
// book, letters cut in stone).

#include <string>
#include <vector>

#include "canvas.h"

// Points turned by angle (radians, clockwise on screen) around origin.
std::vector<Pt> turned(std::vector<Pt> pts, Pt origin, float angle);
// A straight stroke of width w with round ends.
Shape segment(Pt a, Pt b, float w);
void stroke(Canvas& c, Pt a, Pt b, float w, Color col, float alpha = 1);
// A person seen from afar: coat, head, and a cap on it or a hood over it.
void capped_figure(Canvas& c, float x, float base, float s, Color coat, Color skin,
                   bool hood = false);
// Boards filling an area, running at tilt (radians, 0 = upright).
void planks(Canvas& c, const Shape& area, float board, float tilt, Color wood, uint32_t seed);
// Wet mud from y0 down, its puddles and runnels holding the sky's light;
// wetness 0..1 says how much of it the ebb has left under water.
void mud_flats(Canvas& c, float y0, Color sheen, float wetness, uint32_t seed);
// The Berta von Bremen, a brig, on her side with her mainmast broken, at
// (x, y) keel-middle.
void wreck_hull(Canvas& c, float x, float y, float s);
// Sheer rock between x0 and x1 from a wandering top edge down to the bottom.
void cliff_wall(Canvas& c, float x0, float x1, float top, Color lit, uint32_t seed);
// Soot blackening rock above a flame that burned at (x, y).
void soot(Canvas& c, float x, float y, float r, uint32_t seed);
void bollard(Canvas& c, float x, float base, float s);
void sheep(Canvas& c, float x, float y, float s, bool facing_left);
// A keeper's oil can of tin lying where it was knocked over, turned by
// angle (radians) about the middle of its bottom at base.
void oil_can(Canvas& c, Pt base, float s, float angle);
// A bird standing on the shore, facing right: back, belly and bill.
void shore_bird(Canvas& c, float x, float y, float s, Color back, Color belly, Color bill);
// Prints in soft ground, n steps from `from` by step, shrinking with
// distance (size.x at the first, less size.y a step); both feet side by
// side (as a crowd leaves them, or two riders) or one after the other (a
// single walker), side apart. Boots by default, or shod hooves.
enum class Print { boot, hoof };
void boot_prints(Canvas& c, Pt from, Pt step, int n, Pt size, Pt side, bool both,
                 Print kind = Print::boot);
// A lean dog standing, seen from the side.
void dog(Canvas& c, float x, float base, float s, bool facing_left);
// Gulls on the wind, n of them from `from` to the right, step apart.
void flying_gulls(Canvas& c, Pt from, float step, int n, Color col);
// A wheel of n spokes (a cart's, a spinning wheel's) standing at centre.
void wheel(Canvas& c, Pt centre, float r, int n, Color wood);
// A dry stone wall along the ground from a (near) to b (far).
void field_wall(Canvas& c, Pt a, Pt b, float h_near, float h_far, uint32_t seed);
// An open book seen from above at a slant, ink lines on both pages.
void open_book(Canvas& c, float x, float y, float w, float h, float tilt, uint32_t seed);
// Small bright points that catch the light, with a little glow.
void glints(Canvas& c, const Shape& where, int n, Color col, uint32_t seed);
// Capital letters and figures drawn with strokes (cut in stone, painted on
// wood); shear leans them with a wall that runs away from the eye.
void letters(Canvas& c, const std::string& text, float x, float y, float h, Color col,
             float shear = 0);
// A fishing net over an area: a warped diamond mesh.
void net(Canvas& c, const Shape& area, float mesh, Color col, uint32_t seed);

#endif
