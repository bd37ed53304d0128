/*
 * Draws the hats, hair, neckwear and face marks of a portrait onto a Canvas as filled shapes,
 * placing each piece by offsets from a Head or from the picture's centre column cx. A Shape
 * carries a dist function, and cut and the inline lambdas combine two by taking the larger
 * distance, so a point stays inside only where it is inside every term (negative distance). Most
 * colour comes from lit, a Paint that is brighter toward the upper left, and many pieces then get
 * texture over the filled shape. Inside each routine the order of fills is the layering: later
 * fills are painted over earlier ones.
 */
#include "portrait_parts.h"

#include <algorithm>
#include <cmath>

#include "elements.h"

namespace {

// Lowest y that the cloaks, vests, shawls and handles run down to, so they reach the bottom edge
// of the figure.
const float kBottom = 280;
// Default colour for white cloth: the mob cap, stock, jabot, fichu and lace all use it.
const Color linen = rgb(236, 232, 220);

// A row of small round scallops, the edge of lace or of a frilled cap.
void scallops(Canvas& c, Pt from, Pt to, int n, float r, Color col) {
    // n counts gaps, so n + 1 scallops are drawn, the first centred on from and the last on to; n
    // = 3 gives t = 0, 1/3, 2/3, 1. n must be at least 1 or t divides by zero.
    for (int i = 0; i <= n; ++i) {
        float t = float(i) / n;
        c.fill(ellipse(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, r, r * 0.8f),
               col);
    }
}

// A strip of cloth between two points, for ribbons, straps and stems.
void strip(Canvas& c, Pt a, Pt b, float half, Color col, float alpha = 1) {
    // len is held above 1e-3 so that a and b at the same point do not divide by zero; the strip
    // then collapses to a sliver.
    float dx = b.x - a.x, dy = b.y - a.y, len = std::max(1e-3f, std::hypot(dx, dy));
    // (nx, ny) is the unit normal of a→b scaled to half, so the strip is 2 * half wide; for a =
    // (0,0), b = (10,0), half = 2 it gives (0, 2) and a rectangle from y = -2 to y = 2.
    float nx = -dy / len * half, ny = dx / len * half;
    c.fill(polygon({{a.x + nx, a.y + ny},
                    {b.x + nx, b.y + ny},
                    {b.x - nx, b.y - ny},
                    {a.x - nx, a.y - ny}}),
           col, alpha);
}

// Hair over the crown down to the ears (sides), parted in a low arch over
// the forehead (fringe).
Shape hair_cap(Head h, float sides, float top, float fringe) {
    // Outer edge runs from the left side at height sides, up over the crown at top and down to the
    // right side; the inner edge comes back along the fringe line, rising 8 at the centre, so the
    // polygon is the band of hair between crown and fringe.
    const float cx = h.cx, r = h.hr;
    return polygon({{cx - r - 2, sides},
                    {cx - r + 4, top + 18},
                    {cx, top},
                    {cx + r - 4, top + 18},
                    {cx + r + 2, sides},
                    {cx + r - 8, fringe},
                    {cx, fringe - 8},
                    {cx - r + 8, fringe}});
}

// Two triangles pointing away from (x, y) make the loops, and a darker round knot is laid over
// their meeting point; s scales the whole bow, 10 * s being each loop's length.
void bow(Canvas& c, float x, float y, float s, Color col) {
    c.fill(polygon({{x, y}, {x - 10 * s, y - 6 * s}, {x - 10 * s, y + 6 * s}}), col);
    c.fill(polygon({{x, y}, {x + 10 * s, y - 6 * s}, {x + 10 * s, y + 6 * s}}), col);
    c.fill(ellipse(x, y, 3 * s, 3 * s), scale(col, 0.8f));
}

}  // namespace

// Shading factor 1.15 - 0.55 * clamp(d + 0.3, -0.4, 1.2), where d measures how far (x, y) lies
// right and below (cx, cy) in units of r, x weighing twice as much as y. It ranges from 1.37 at
// the upper left to 0.49 at the lower right; at the centre it is 0.985, and at x = cx + r, y = cy
// it is 0.545.
Paint lit(Color base, float cx, float cy, float r) {
    return [=](float x, float y) {
        float d = ((x - cx) * 0.8f + (y - cy) * 0.4f) / r;
        return scale(base, 1.15f - 0.55f * std::max(-0.4f, std::min(1.2f, d + 0.3f)));
    };
}

// Signed-distance difference: max(da, -db) is negative only where a is negative and b is positive,
// that is inside a and outside b.
Shape cut(Shape a, Shape b) {
    // The old functions are copied out first so the new lambda does not call itself through
    // a.dist.
    auto da = a.dist, db = b.dist;
    a.dist = [da, db](float x, float y) { return std::max(da(x, y), -db(x, y)); };
    return a;
}

// Hat points sit at fixed offsets above hy and at r plus or minus a margin, so the hat widens with
// the head but not its height.
void tricorne(Canvas& c, Head h, Color felt, Color braid) {
    const float cx = h.cx, y = h.hy, r = h.hr;
    Shape hat = polygon({{cx - r - 30, y - 60},
                         {cx - r + 4, y - 92},
                         {cx, y - 100},
                         {cx + r - 4, y - 92},
                         {cx + r + 30, y - 60},
                         {cx + r - 6, y - 50},
                         {cx, y - 36},
                         {cx - r + 6, y - 50}});
    // The light centre is set near the crown, so the hat is brightest at its upper left.
    c.fill(hat, lit(felt, cx, y - 70, r));
    c.texture(hat, 0.2f, 5, 71);
    // The turned-up brim's edge is bound with braid.
    strip(c, {cx - r - 28, y - 60}, {cx, y - 38}, 2.2f, braid);
    strip(c, {cx, y - 38}, {cx + r + 28, y - 60}, 2.2f, scale(braid, 0.8f));
    // Round cockade on the left front of the brim.
    c.fill(ellipse(cx - r * 0.45f, y - 56, 6, 6), scale(braid, 0.9f));
}

void hunting_hat(Canvas& c, Head h, Color felt, Color band) {
    const float cx = h.cx, y = h.hy, r = h.hr;
    // The brim is filled first and the crown over it, so the brim shows only where it sticks out
    // past the crown.
    c.fill(ellipse(cx, y - 50, r + 32, 12), lit(scale(felt, 0.85f), cx, y - 50, r));
    Shape crown = box(cx - r + 4, y - 98, cx + r - 4, y - 48, 16);
    c.fill(crown, lit(felt, cx - 10, y - 80, r));
    c.texture(crown, 0.18f, 6, 72);
    // The band is filled after the crown and its texture so that it sits on top.
    c.fill(box(cx - r + 4, y - 64, cx + r - 4, y - 54), lit(band, cx, y - 60, r));
    // A cock's feather stuck in the band.
    Shape feather = polygon({{cx + r - 12, y - 58}, {cx + r + 8, y - 112}, {cx + r + 2, y - 60}});
    c.fill(feather, rgb(40, 44, 36));
    // Thin light quill drawn over the dark vane from near its base to its tip.
    strip(c, {cx + r - 8, y - 60}, {cx + r + 6, y - 108}, 0.8f, rgb(150, 110, 60));
}

void slouch_hat(Canvas& c, Head h, Color felt) {
    const float cx = h.cx, y = h.hy, r = h.hr;
    Shape brim = polygon({{cx - r - 38, y - 26},
                          {cx - r - 10, y - 52},
                          {cx, y - 58},
                          {cx + r + 10, y - 52},
                          {cx + r + 36, y - 20},
                          {cx + r, y - 38},
                          {cx, y - 44},
                          {cx - r, y - 40}});
    // Here the crown is filled before the brim, so the brim overlaps the bottom of the crown.
    Shape crown = ellipse(cx, y - 64, r - 4, 28);
    c.fill(crown, lit(felt, cx - 10, y - 80, r));
    c.fill(brim, lit(scale(felt, 0.8f), cx, y - 40, r));
    c.texture(crown, 0.3f, 5, 73);
    c.texture(brim, 0.3f, 5, 74);
    // Dark hatband across where crown meets brim.
    c.fill(box(cx - r + 6, y - 52, cx + r - 6, y - 46, 2), scale(felt, 0.5f));
}

void round_hat(Canvas& c, Head h, Color felt) {
    const float cx = h.cx, y = h.hy, r = h.hr;
    Shape crown = ellipse(cx, y - 62, r - 2, 22);
    c.fill(crown, lit(felt, cx - 10, y - 76, r));
    // Five-point brim drawn over the lower part of the crown, dipping to y - 50 at the centre.
    c.fill(polygon({{cx - r - 16, y - 46},
                    {cx - r - 8, y - 56},
                    {cx + r + 8, y - 56},
                    {cx + r + 16, y - 46},
                    {cx, y - 50}}),
           lit(scale(felt, 0.8f), cx, y - 50, r));
    c.texture(crown, 0.25f, 4, 75);
}

void knit_cap(Canvas& c, Head h, Color wool) {
    const float cx = h.cx, y = h.hy, r = h.hr;
    // The stocking end falls over to the right with a tassel.
    Shape cap = polygon({{cx - r - 4, y - 36},
                         {cx - r + 2, y - 76},
                         {cx - 10, y - 96},
                         {cx + 30, y - 96},
                         {cx + r + 22, y - 70},
                         {cx + r + 18, y - 34},
                         {cx + r + 4, y - 36}});
    c.fill(cap, lit(wool, cx, y - 70, r));
    c.texture(cap, 0.3f, 3, 76);
    // The tassel hangs below the right-hand end of the cap outline (cx + r + 18), where the
    // stocking end falls.
    c.fill(ellipse(cx + r + 18, y - 30, 9, 9), lit(scale(wool, 0.8f), cx, y, r));
    Shape rim = box(cx - r - 6, y - 50, cx + r + 6, y - 34, 6);
    c.fill(rim, lit(scale(wool, 0.85f), cx, y - 40, r));
    // Vertical ribs every 6 px across the rim, from cx - r up to cx + r + 4, drawn half
    // transparent.
    for (float x = cx - r; x < cx + r + 4; x += 6)
        c.fill(box(x, y - 49, x + 2, y - 35), scale(wool, 0.6f), 0.5f);
}

void mob_cap(Canvas& c, Head h, Color ribbon) {
    const float cx = h.cx, y = h.hy, r = h.hr;
    Shape puff = ellipse(cx, y - 58, r + 12, 34);
    c.fill(puff, lit(linen, cx - 10, y - 70, r));
    c.texture(puff, 0.08f, 6, 77);
    // Three scallop runs follow the frill: rising on the left, 10 scallops across the top, falling
    // on the right, the right run darker to keep the light from the left.
    scallops(c, {cx - r - 10, y - 28}, {cx - r + 10, y - 48}, 3, 7, scale(linen, 0.95f));
    scallops(c, {cx - r + 10, y - 48}, {cx + r - 10, y - 48}, 9, 7, scale(linen, 0.95f));
    scallops(c, {cx + r - 10, y - 48}, {cx + r + 10, y - 28}, 3, 7, scale(linen, 0.8f));
    // Ribbon band laid over the puff just above the frill.
    c.fill(box(cx - r - 4, y - 62, cx + r + 4, y - 56, 3), ribbon);
}

void headscarf(Canvas& c, Head h, Color cloth, uint32_t seed) {
    const float cx = h.cx, y = h.hy, r = h.hr;
    // An ellipse ring: the outer one minus the face ellipse set 12 px lower, leaving the face
    // open.
    Shape scarf = cut(ellipse(cx, y - 2, r + 12, 80), ellipse(cx, y + 10, r - 4, 66));
    Shape upper = box(cx - r - 20, y - 90, cx + r + 20, y + 72);
    auto d = scarf.dist, u = upper.dist;
    // Intersecting with the box crops the ring above y - 90 and below y + 72, so the scarf ends at
    // the chin where the knot is drawn.
    scarf.dist = [d, u](float x, float yy) { return std::max(d(x, yy), u(x, yy)); };
    c.fill(scarf, lit(cloth, cx, y - 40, r));
    c.texture(scarf, 0.25f, 5, seed);
    // The knot under the chin and its two ends.
    c.fill(ellipse(cx - 4, y + 70, 9, 7), lit(cloth, cx, y + 70, r));
    c.fill(polygon({{cx - 6, y + 72}, {cx - 22, y + 96}, {cx - 8, y + 98}}), scale(cloth, 0.9f));
    c.fill(polygon({{cx, y + 72}, {cx + 12, y + 100}, {cx + 22, y + 92}}), scale(cloth, 0.7f));
}

void hood(Canvas& c, Head h, Color cloth, uint32_t seed) {
    const float cx = h.cx, y = h.hy, r = h.hr;
    // Over the head and down onto the shoulders, leaving the face open.
    Shape outer = polygon({{cx - r - 30, kBottom},
                           {cx - r - 24, y + 40},
                           {cx - r - 14, y - 50},
                           {cx, y - 84},
                           {cx + r + 14, y - 50},
                           {cx + r + 24, y + 40},
                           {cx + r + 30, kBottom}});
    // The face ellipse is cut out first, then a trapezoid from below the chin to kBottom, so the
    // hood parts down the front.
    Shape hooded = cut(outer, ellipse(cx, y + 10, r - 2, 66));
    Shape open =
        polygon({{cx - 30, y + 60}, {cx + 30, y + 60}, {cx + 12, kBottom}, {cx - 12, kBottom}});
    Shape worn = cut(hooded, open);
    c.fill(worn, lit(cloth, cx, y - 30, r));
    c.texture(worn, 0.3f, 5, seed);
}

void powdered_wig(Canvas& c, Head h, Color powder, Color ribbon) {
    const float cx = h.cx, y = h.hy, r = h.hr;
    Shape top = polygon({{cx - r - 8, y + 14},
                         {cx - r - 2, y - 50},
                         {cx - 16, y - 74},
                         {cx + 16, y - 74},
                         {cx + r + 2, y - 50},
                         {cx + r + 8, y + 14},
                         {cx + r - 4, y + 10},
                         {cx + r - 8, y - 36},
                         {cx, y - 46},
                         {cx - r + 8, y - 36},
                         {cx - r + 4, y + 10}});
    c.fill(top, lit(powder, cx - 10, y - 60, r));
    // Strands every 9 px across the top; each starts lower the farther it lies from cx and slants
    // outward by 0.2 of that distance, fanning from the centre parting.
    for (float x = cx - r + 10; x < cx + r - 6; x += 9)
        strip(c, {x, y - 62 + std::fabs(x - cx) * 0.2f}, {x + (x - cx) * 0.2f, y - 36}, 1,
              scale(powder, 0.85f), 0.5f);
    // Two rolled curls above each ear.
    for (int s : {-1, 1})
        for (int i = 0; i < 2; ++i) {
            // Curls at r + 4 out on each side, at y - 14 and y + 4.
            float x = cx + s * (r + 4), yy = y - 14 + i * 18;
            c.fill(ellipse(x, yy, 16, 9), lit(scale(powder, 0.8f), cx - 10, y - 20, r));
            c.fill(ellipse(x, yy - 2, 14, 5), lit(powder, cx - 10, y - 30, r), 0.8f);
            // Dark hole at the outer end of each roll (s * 9 outward) shows the curl's hollow.
            c.fill(ellipse(x + s * 9, yy + 1, 5, 5), scale(powder, 0.55f), 0.7f);
        }
    // Texture is applied only to the top shape, after the curls were laid over it.
    c.texture(top, 0.06f, 4, 78);
    // The black silk of the queue's bag, tied in front over the stock.
    bow(c, cx, y + 88, 1.4f, ribbon);
}

void braids(Canvas& c, Head h, Color hair, Color ribbon) {
    const float cx = h.cx, y = h.hy, r = h.hr;
    // The Paint is called once at a single point to get a flat Color, used for the whole cap.
    Color lithair = lit(hair, cx, y - 50, r)(cx - 20, y - 50);
    c.fill(hair_cap(h, y + 2, y - 68, y - 34), lithair);
    // Dark centre parting from the crown down to the fringe.
    strip(c, {cx, y - 66}, {cx + 2, y - 44}, 1, scale(hair, 0.5f));
    for (int s : {-1, 1}) {
        for (int i = 0; i < 9; ++i) {
            // Nine plaits down each side, 11 px apart from y + 8 to y + 96, moving outward 0.6 px
            // each; odd i shifts 2 px outward and even 2 px inward, so they zigzag like a plait.
            float x = cx + s * (r - 2 + i * 0.6f), yy = y + 8 + i * 11;
            c.fill(ellipse(x + s * ((i & 1) ? 2.f : -2.f), yy, 8, 7), lit(hair, x - 4, yy - 4, 10));
        }
        // Bow at y + 108, just below the last plait at y + 96.
        bow(c, cx + s * (r + 3), y + 108, 0.9f, ribbon);
    }
}

void piled_hair(Canvas& c, Head h, Color hair, Color ribbon) {
    const float cx = h.cx, y = h.hy, r = h.hr;
    // Ringlets down to the shoulder behind the left ear.
    for (int i = 0; i < 4; ++i)
        c.fill(ellipse(cx - r - 4 + i * 2, y + 14 + i * 14, 7, 9), lit(hair, cx - r, y, 20));
    Shape pile = ellipse(cx, y - 78, r + 4, 44);
    c.fill(pile, lit(hair, cx - 14, y - 100, r));
    // Cap drawn over the pile so the pile shows above it as a bun.
    c.fill(hair_cap(h, y - 6, y - 60, y - 38), lit(hair, cx - 10, y - 50, r));
    for (float x = cx - r + 8; x < cx + r; x += 14)
        c.fill(ellipse(x, y - 90 + std::fabs(x - cx) * 0.4f, 5, 12), scale(hair, 1.2f), 0.35f);
    c.texture(pile, 0.12f, 4, 79);
    // A ribbon round the pile, pearls along it.
    c.fill(polygon({{cx - r - 2, y - 66},
                    {cx + r + 2, y - 80},
                    {cx + r + 2, y - 72},
                    {cx - r - 2, y - 58}}),
           ribbon);
    for (int i = 0; i < 7; ++i) {
        // Seven pearls evenly spaced from cx - r + 8 to cx + r - 8; each rises 0.13 px per px to
        // the right, following the ribbon slanting up from left to right.
        float x = cx - r + 8 + i * (2 * r - 16) / 6;
        c.fill(ellipse(x, y - 60 - (x - cx + r) * 0.13f, 2.6f, 2.6f), rgb(240, 236, 226));
    }
    bow(c, cx + r - 2, y - 78, 1.1f, ribbon);
}

void stock(Canvas& c, float cx) {
    // The stock sits at fixed heights 176–204, measured on the picture rather than from a Head.
    c.fill(box(cx - 23, 176, cx + 23, 204, 7), lit(linen, cx - 10, 180, 30));
    // Faint fold line across the middle of the band.
    c.fill(box(cx - 20, 188, cx + 20, 190), scale(linen, 0.8f), 0.6f);
    c.fill(polygon({{cx - 10, 200}, {cx + 10, 200}, {cx + 6, 226}, {cx - 6, 226}}),
           lit(linen, cx, 210, 20));
}

void jabot(Canvas& c, float cx) {
    // A jabot is a stock with frills hung below it.
    stock(c, cx);
    for (int i = 0; i < 6; ++i) {
        // Six rows 11 px apart from y = 204, each 5 px wider than the last (half-width 12 up to
        // 24.5), shades alternating row by row.
        float yy = 204 + i * 11, w = 12 + i * 2.5f;
        scallops(c, {cx - w, yy}, {cx + w, yy}, 4, 6, i % 2 ? scale(linen, 0.85f) : linen);
    }
}

void scarf(Canvas& c, float cx, Color wool, uint32_t seed) {
    Shape wrap = box(cx - 32, 182, cx + 32, 210, 12);
    Shape end = polygon({{cx - 24, 200}, {cx - 8, 200}, {cx - 12, 262}, {cx - 30, 260}});
    // The hanging end is filled before the wrap so the wrap covers its top.
    c.fill(end, lit(scale(wool, 0.9f), cx, 220, 40));
    c.fill(wrap, lit(wool, cx - 10, 190, 40));
    c.texture(wrap, 0.3f, 3, seed);
    // seed + 1 gives the end a different grain from the wrap.
    c.texture(end, 0.3f, 3, seed + 1);
    // Fringe threads every 5 px along the bottom of the hanging end.
    for (float x = cx - 28; x < cx - 10; x += 5) c.fill(box(x, 258, x + 2, 270), wool);
}

void kerchief(Canvas& c, float cx, Color cloth) {
    c.fill(box(cx - 24, 186, cx + 24, 200, 6), lit(cloth, cx, 190, 30));
    // Triangle of cloth hanging to a point at y = 232, under the band.
    c.fill(polygon({{cx - 22, 196}, {cx + 22, 196}, {cx, 232}}), lit(cloth, cx, 210, 30));
    c.fill(ellipse(cx - 2, 202, 7, 6), scale(cloth, 0.8f));
    c.fill(polygon({{cx - 4, 204}, {cx - 16, 228}, {cx - 6, 230}}), scale(cloth, 0.9f));
    c.fill(polygon({{cx, 204}, {cx + 8, 232}, {cx + 16, 226}}), scale(cloth, 0.7f));
}

void fichu(Canvas& c, float cx) {
    Shape cloth = polygon({{cx - 70, 204},
                           {cx - 24, 194},
                           {cx, 236},
                           {cx + 24, 194},
                           {cx + 70, 204},
                           {cx + 20, 256},
                           {cx, 262},
                           {cx - 20, 256}});
    c.fill(cloth, lit(linen, cx - 20, 210, 60));
    // Shadowed fold line from the left shoulder down across the front.
    strip(c, {cx - 22, 200}, {cx + 10, 258}, 1, scale(linen, 0.8f), 0.7f);
}

void shawl(Canvas& c, float cx, Color wool, uint32_t seed) {
    Shape cloth = polygon({{cx - 112, kBottom},
                           {cx - 96, 216},
                           {cx - 40, 194},
                           {cx, 214},
                           {cx + 40, 194},
                           {cx + 96, 216},
                           {cx + 112, kBottom}});
    c.fill(cloth, lit(wool, cx - 20, 210, 90));
    c.texture(cloth, 0.35f, 4, seed);
    // The two ends cross on the chest.
    c.fill(polygon({{cx - 40, 200}, {cx + 30, 262}, {cx + 14, kBottom}, {cx - 50, 230}}),
           lit(scale(wool, 1.1f), cx - 20, 230, 60));
    // Fringe threads every 6 px along the end, each shifted by 0.2 of its offset from cx to follow
    // the end's slant.
    for (float x = cx - 46; x < cx + 20; x += 6)
        c.fill(box(x, 262 + (x - cx) * 0.2f, x + 2, 274 + (x - cx) * 0.2f), scale(wool, 0.7f));
}

void leather_apron(Canvas& c, float cx, Color leather, uint32_t seed) {
    // Neck straps drawn before the bib so the bib covers their lower ends.
    strip(c, {cx - 34, 214}, {cx - 20, 194}, 3, scale(leather, 0.7f));
    strip(c, {cx + 34, 214}, {cx + 20, 194}, 3, scale(leather, 0.6f));
    Shape bib = polygon({{cx - 40, 214}, {cx + 40, 214}, {cx + 48, kBottom}, {cx - 48, kBottom}});
    c.fill(bib, lit(leather, cx - 20, 230, 60));
    c.texture(bib, 0.4f, 4, seed);
    c.fill(ellipse(cx + 12, 250, 10, 7), rgb(30, 26, 24), 0.5f);  // scorch
}

void open_shirt(Canvas& c, float cx, Color skin) {
    Color shirt = rgb(206, 196, 170);
    c.fill(polygon({{cx - 40, 198}, {cx - 20, 192}, {cx, 236}, {cx - 12, 240}}),
           lit(shirt, cx, 200, 40));
    c.fill(polygon({{cx + 40, 198}, {cx + 20, 192}, {cx + 12, 240}, {cx, 236}}),
           lit(scale(shirt, 0.85f), cx, 200, 40));
    // A vee of shadowed skin between the two shirt fronts.
    c.fill(polygon({{cx - 18, 196}, {cx + 18, 196}, {cx, 234}}),
           lit(scale(skin, 0.85f), cx, 200, 30));
}

void neckline(Canvas& c, float cx, Color skin, Color ribbon) {
    Shape bare = ellipse(cx, 200, 50, 26);
    // Skin of the bare neck and chest, drawn before the lace so the lace borders it.
    c.fill(bare, lit(scale(skin, 0.95f), cx - 10, 196, 40));
    // Ring of lace between the bare ellipse and a larger one.
    Shape lace = cut(ellipse(cx, 200, 56, 32), bare);
    auto d = lace.dist;
    // max with 200 - y keeps only y ≥ 200, the lower half of the ring, along the neckline.
    lace.dist = [d](float x, float y) { return std::max(d(x, y), 200 - y); };
    c.fill(lace, linen);
    // Three scallop runs edge the lace: down the left, across the bottom, up the right (darker).
    scallops(c, {cx - 54, 208}, {cx - 30, 226}, 3, 5, scale(linen, 0.9f));
    scallops(c, {cx - 30, 226}, {cx + 30, 226}, 6, 5, scale(linen, 0.9f));
    scallops(c, {cx + 30, 226}, {cx + 54, 208}, 3, 5, scale(linen, 0.8f));
    // Ribbon round the throat with a pearl hung from it.
    c.fill(box(cx - 21, 176, cx + 21, 181, 2), ribbon);
    c.fill(ellipse(cx, 186, 4, 5), rgb(240, 236, 226));
}

void lapels(Canvas& c, float cx, Color coat, Color waistcoat) {
    // The waistcoat is filled first so both lapels overlap its edges.
    Shape vest = polygon({{cx - 22, 198}, {cx + 22, 198}, {cx + 18, kBottom}, {cx - 18, kBottom}});
    c.fill(vest, lit(waistcoat, cx - 10, 220, 40));
    for (int s : {-1, 1}) {
        // s = -1 gives the left lapel, s = 1 the right; the left is lit at 1.25 of the coat colour
        // and the right at 0.7, keeping light from the left.
        c.fill(polygon({{cx + s * 24, 196},
                        {cx + s * 52, 204},
                        {cx + s * 30, 250},
                        {cx + s * 20, kBottom},
                        {cx + s * 16, kBottom}}),
               lit(scale(coat, s < 0 ? 1.25f : 0.7f), cx, 220, 60));
        // Four brass buttons per lapel, 16 px apart, each 3 px nearer the centre than the one
        // above.
        for (int i = 0; i < 4; ++i)
            c.fill(ellipse(cx + s * 34 - s * i * 3, 222 + i * 16, 3, 3), hue::brass);
    }
    // Five smaller buttons down the waistcoat.
    for (int i = 0; i < 5; ++i) c.fill(ellipse(cx + 2, 214 + i * 14, 2.5f, 2.5f), hue::brass);
}

void glasses(Canvas& c, Head h, Color rim) {
    // Each lens is centred 0.4 * hr to either side of cx, at the eyes.
    const float ex = 0.4f * h.hr;
    for (int s : {-1, 1}) {
        float x = h.cx + s * ex;
        // Faint pale tint across the glass.
        c.fill(ellipse(x, h.hy - 3, 12, 10), rgb(220, 230, 240), 0.12f);
        // The rim is the 2 px band between two ellipses.
        c.fill(cut(ellipse(x, h.hy - 3, 13, 11), ellipse(x, h.hy - 3, 11, 9)), rim);
        // One bright pixel as a glint on the upper left of each lens.
        c.blend(int(x - 5), int(h.hy - 8), rgb(255, 255, 255), 0.7f);
        // Temple arm from the outer rim back to the side of the head.
        strip(c, {x + s * 13, h.hy - 5}, {h.cx + s * (h.hr + 2), h.hy - 8}, 1, rim);
    }
    // Bridge between the inner edges of the two rims.
    strip(c, {h.cx - ex + 12, h.hy - 6}, {h.cx + ex - 12, h.hy - 6}, 1.2f, rim);
}

void pipe(Canvas& c, Head h) {
    // The stem starts at the mouth, 39 px below the head centre and 10 px right.
    const float x = h.cx + 10, y = h.hy + 39;
    Color wood = rgb(70, 46, 30);
    strip(c, {x, y}, {x + 34, y + 18}, 2.2f, rgb(30, 26, 24));
    c.fill(box(x + 30, y + 2, x + 46, y + 26, 4), lit(wood, x + 34, y + 8, 14));
    c.fill(ellipse(x + 38, y + 3, 7, 2.5f), rgb(255, 120, 50));
    // Glow at the bowl's burning top.
    c.glow(x + 38, y + 2, 20, rgb(255, 120, 50), 0.2f);
    // Five smoke puffs rising 14 px each, growing by 1 px, the odd ones shifted right 3 px.
    for (int i = 0; i < 5; ++i)
        c.fill(ellipse(x + 40 + i * 5 + (i & 1) * 3, y - 10 - i * 14, 5 + i, 6 + i),
               rgb(190, 190, 196), 0.16f);
}

void soot(Canvas& c, Head h, uint32_t seed) {
    Rng r(seed);
    for (int i = 0; i < 6; ++i) {
        // Random spots over the face width (±0.8 hr) from the brow to the mouth.
        float x = h.cx + r.range(-h.hr * 0.8f, h.hr * 0.8f), y = h.hy + r.range(-26, 46);
        // Spots near the mouth are skipped, so fewer than six may be drawn.
        if (y < h.hy - 26 || (std::fabs(x - h.cx) < 10 && y > h.hy + 30)) continue;  // face only
        c.fill(ellipse(x, y, r.range(5, 12), r.range(3, 7)), rgb(30, 26, 24), r.range(0.2f, 0.4f));
    }
}

void freckles(Canvas& c, Head h, Color skin, uint32_t seed) {
    Rng r(seed);
    for (int i = 0; i < 40; ++i) {
        // Even i goes left and odd i right, so the 40 freckles split 20 per cheek.
        float s = i % 2 ? 1.f : -1.f;
        float x = h.cx + s * r.range(8, 34), y = h.hy + r.range(4, 22);
        c.fill(ellipse(x, y, 1.3f, 1.3f), scale(skin, 0.7f), 0.7f);
    }
}

void rouge(Canvas& c, Head h) {
    for (int s : {-1, 1})
        c.fill(ellipse(h.cx + s * h.hr * 0.55f, h.hy + 18, 12, 8), rgb(230, 110, 110), 0.3f);
}

void stubble(Canvas& c, Head h, Color hair, uint32_t seed) {
    // Face ellipse minus one 30 px higher and 4 px wider, leaving a crescent along the jaw.
    Shape jaw = cut(ellipse(h.cx, h.hy, h.hr, 64), ellipse(h.cx, h.hy - 30, h.hr + 4, 58));
    c.fill(jaw, hair, 0.3f);
    c.texture(jaw, 0.3f, 1.5f, seed);
    // Mouth line redrawn over the stubble.
    c.fill(ellipse(h.cx, h.hy + 38, 14, 3.5f), rgb(120, 64, 58));
}

void moustache(Canvas& c, Head h, Color hair) {
    // y is the upper lip line, 32 px below the head centre.
    const float cx = h.cx, y = h.hy + 32;
    c.fill(polygon({{cx - 24, y + 8},
                    {cx - 10, y - 4},
                    {cx, y - 2},
                    {cx + 10, y - 4},
                    {cx + 24, y + 8},
                    {cx + 10, y + 2},
                    {cx, y + 3},
                    {cx - 10, y + 2}}),
           hair);
}

void fringe_beard(Canvas& c, Head h, Color hair) {
    // Ring between a larger ellipse set 8 px lower and one slightly inside the face.
    Shape fringe =
        cut(ellipse(h.cx, h.hy + 8, h.hr + 8, 80), ellipse(h.cx, h.hy - 4, h.hr - 2, 64));
    auto d = fringe.dist;
    float top = h.hy + 4;
    // top - y limits the ring to below hy + 4, so only the lower part, from cheek to cheek under
    // the chin, stays.
    fringe.dist = [d, top](float x, float y) { return std::max(d(x, y), top - y); };
    c.fill(fringe, lit(hair, h.cx, h.hy + 60, h.hr));
    c.texture(fringe, 0.2f, 3, 80);
}

void sweat(Canvas& c, Head h) {
    // Four fixed drops, two on the brow and one at each temple.
    for (Pt p : {Pt{-18, -25}, Pt{12, -27}, Pt{40, -8}, Pt{-40, -4}}) {
        c.fill(ellipse(h.cx + p.x, h.hy + p.y, 2.2f, 3.4f), rgb(230, 236, 240), 0.55f);
        // A white pixel on each drop as a highlight.
        c.blend(int(h.cx + p.x - 1), int(h.hy + p.y - 2), rgb(255, 255, 255), 0.8f);
    }
}

void scar(Canvas& c, Head h, Color skin) {
    // A wide pale scar from the brow down the right cheek, then a thin dark line along its middle.
    strip(c, {h.cx + 14, h.hy - 24}, {h.cx + 34, h.hy + 16}, 1.6f,
          mix(skin, rgb(240, 200, 190), 0.5f));
    strip(c, {h.cx + 14, h.hy - 24}, {h.cx + 34, h.hy + 16}, 0.6f, scale(skin, 0.6f), 0.6f);
}

void lids(Canvas& c, Head h, Color skin, float eye_dx) {
    for (int s : {-1, 1}) {
        float ex = h.cx + s * eye_dx, ey = h.hy - 4;
        // A lid box over each eye minus a flat ellipse at its lower edge, so the lid's edge
        // curves.
        c.fill(cut(box(ex - 11, ey - 8, ex + 11, ey), ellipse(ex, ey + 2, 11, 2)),
               lit(skin, h.cx - 10, h.hy - 20, h.hr));
        // Dark lash line along the lid's edge.
        c.fill(box(ex - 9, ey - 0.5f, ex + 9, ey + 1, 1), scale(skin, 0.45f));
    }
}

void talking(Canvas& c, Head h) {
    // Open mouth: lips, dark inside, and a row of upper teeth on top.
    c.fill(ellipse(h.cx, h.hy + 39, 12, 6), rgb(120, 54, 50));
    c.fill(ellipse(h.cx, h.hy + 40, 8, 3.5f), rgb(50, 20, 20));
    c.fill(box(h.cx - 7, h.hy + 35, h.cx + 7, h.hy + 37.5f, 1), rgb(236, 230, 214));
}

void smirk(Canvas& c, Head h, Color skin) {
    // Mouth line tilted up toward the right corner, with a crease beside it.
    strip(c, {h.cx + 10, h.hy + 38}, {h.cx + 19, h.hy + 33}, 1.5f, rgb(120, 60, 56));
    strip(c, {h.cx + 17, h.hy + 30}, {h.cx + 21, h.hy + 38}, 1, scale(skin, 0.7f), 0.6f);
}

void spade(Canvas& c) {
    Color iron = rgb(96, 96, 100);
    // Coordinates are fixed on the picture and do not follow a Head or cx.
    Shape blade = polygon({{196, 104}, {230, 116}, {224, 150}, {200, 160}, {184, 136}});
    c.fill(blade, lit(iron, 200, 110, 30));
    c.texture(blade, 0.4f, 3, 81);
    c.fill(ellipse(212, 140, 10, 6), rgb(70, 50, 34), 0.6f);  // earth on it
    // Handle from the blade down to kBottom, with a lighter line along it as a highlight.
    strip(c, {204, 150}, {150, kBottom}, 5, hue::wood);
    strip(c, {203, 152}, {152, kBottom}, 1.5f, scale(hue::wood, 1.4f), 0.6f);
}

void wrinkles(Canvas& c, Head h, Color skin) {
    const Color line = scale(skin, 0.7f);
    // Three lines fanning outward from each eye corner, slanting up, level and down (i = -1, 0, 1,
    // 6 px apart).
    for (int s : {-1, 1})
        for (int i = -1; i <= 1; ++i)
            strip(c, {h.cx + s * h.hr * 0.62f, h.hy - 4},
                  {h.cx + s * h.hr * 0.82f, h.hy - 4 + i * 6}, 0.6f, line, 0.6f);
}

void sling(Canvas& c, float cx) {
    const Color cloth = rgb(214, 208, 190);
    // strip takes a Color, so the lit Paint is evaluated at one point to get a flat shade.
    strip(c, {cx - 40, 198}, {cx + 30, 252}, 7, lit(cloth, cx, 210, 60)(cx - 20, 210));
    strip(c, {cx + 26, 198}, {cx - 10, 252}, 6, scale(cloth, 0.8f));
    // The bandaged arm across the lower chest runs to kBottom and is drawn over the straps.
    Shape arm = box(cx - 70, 244, cx + 50, kBottom, 14);
    c.fill(arm, lit(cloth, cx - 20, 250, 80));
    // Bandage folds every 13 px, slanted.
    for (float x = cx - 60; x < cx + 44; x += 13)
        strip(c, {x, 246}, {x + 8, kBottom}, 0.8f, scale(cloth, 0.7f), 0.7f);
    c.fill(ellipse(cx - 30, 262, 9, 5), rgb(150, 60, 50), 0.4f);  // blood come through
}
