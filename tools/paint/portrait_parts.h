#ifndef WORLDGEN_PORTRAIT_PARTS_H
#define WORLDGEN_PORTRAIT_PARTS_H

// What the people of the island wear on their heads and round their necks,
// and the marks their lives left on their faces. Every piece is drawn
// around the head of portraits.cpp: centre (cx, hy), half-width hr, 64
// pixels from the centre to the chin and to the crown.

#include "canvas.h"

struct Head {
    float cx, hy, hr;
};

// Skin and cloth lit from the upper left, falling into shadow on the right.
Paint lit(Color base, float cx, float cy, float r);
// What of a lies outside b.
Shape cut(Shape a, Shape b);

// Head coverings, drawn over the hair.
void tricorne(Canvas& c, Head h, Color felt, Color braid);
void hunting_hat(Canvas& c, Head h, Color felt, Color band);
void slouch_hat(Canvas& c, Head h, Color felt);
void round_hat(Canvas& c, Head h, Color felt);
void knit_cap(Canvas& c, Head h, Color wool);
void mob_cap(Canvas& c, Head h, Color ribbon);
void headscarf(Canvas& c, Head h, Color cloth, uint32_t seed);
void hood(Canvas& c, Head h, Color cloth, uint32_t seed);

// Hair the first eight did not wear.
void powdered_wig(Canvas& c, Head h, Color powder, Color ribbon);
void braids(Canvas& c, Head h, Color hair, Color ribbon);
void piled_hair(Canvas& c, Head h, Color hair, Color ribbon);

// Round the neck and on the chest; cx is the middle of the picture.
void stock(Canvas& c, float cx);
void jabot(Canvas& c, float cx);
void scarf(Canvas& c, float cx, Color wool, uint32_t seed);
void kerchief(Canvas& c, float cx, Color cloth);
void fichu(Canvas& c, float cx);
void shawl(Canvas& c, float cx, Color wool, uint32_t seed);
void leather_apron(Canvas& c, float cx, Color leather, uint32_t seed);
void open_shirt(Canvas& c, float cx, Color skin);
void neckline(Canvas& c, float cx, Color skin, Color ribbon);
// An open coat over a waistcoat, buttoned down the front.
void lapels(Canvas& c, float cx, Color coat, Color waistcoat);

// On the face.
void glasses(Canvas& c, Head h, Color rim);
void pipe(Canvas& c, Head h);
void soot(Canvas& c, Head h, uint32_t seed);
void freckles(Canvas& c, Head h, Color skin, uint32_t seed);
void rouge(Canvas& c, Head h);
void stubble(Canvas& c, Head h, Color hair, uint32_t seed);
void moustache(Canvas& c, Head h, Color hair);
// A seaman's beard under the chin from ear to ear, the lip shaven.
void fringe_beard(Canvas& c, Head h, Color hair);
void sweat(Canvas& c, Head h);
void scar(Canvas& c, Head h, Color skin);
// Lids half down over both eyes: shame, or a cold look.
void lids(Canvas& c, Head h, Color skin, float eye_dx);
// Lines at the eyes' corners of the very old.
void wrinkles(Canvas& c, Head h, Color skin);
void talking(Canvas& c, Head h);
void smirk(Canvas& c, Head h, Color skin);
// A bandaged forearm in a linen sling knotted at the neck.
void sling(Canvas& c, float cx);
// A gravedigger's spade over the shoulder.
void spade(Canvas& c);

#endif
