// The painters of the coast's places: the mole, the smokehouse, the mud
// flats and the wreck, the way through the rock to the caves, the cliffs
// and the lighthouse. All at night but the Galerie, which is the morning
// after.

#include <cmath>

#include "elements.h"
#include "elements_coast.h"
#include "scenes.h"

namespace {

// Short aliases for the place size. Every painter lays out against these, so shapes that must
// reach an edge or run past it use W or H rather than a fixed number.
const float W = kPlaceW, H = kPlaceH;

// A pale beam of moonlight falling through an opening.
void light_shaft(Canvas& c, std::vector<Pt> beam, Color col, float strength) {
    // The corner list is moved into polygon, so the caller's vector is given up here. strength
    // goes straight to fill as its blend amount, so the hold's 0.18 leaves the planks behind
    // mostly visible.
    c.fill(polygon(std::move(beam)), col, strength);
}

// The open night over the sea that the outdoor places start from.
struct Night {
    // horizon is the row where the sky hands over to the sea. clouds_to bounds the cloud band,
    // which always starts at row 0.
    float horizon, clouds_to;
    Color cloud;
    // Passed unchanged to clouds; the places use 0.4 to 0.75.
    float density;
    Pt moon;
    float moon_r;  // 0: the moon is behind the clouds
    // Base seed: the sky takes it as is, the clouds seed+1 and the sea seed+2, so one number fixes
    // all three layers of a place.
    uint32_t seed;
};

// Paints back to front: the sky down to the horizon, then the clouds over it, then the moon if it
// has a radius, then the sea from the horizon.
void night_over_sea(Canvas& c, const Night& n) {
    night_sky(c, n.horizon, n.seed);
    clouds(c, 0, n.clouds_to, n.cloud, n.density, n.seed + 1);
    // A radius of zero or below skips the moon, and its position is then ignored. seetor and
    // teufelskanzel pass 0.
    if (n.moon_r > 0) moon(c, n.moon.x, n.moon.y, n.moon_r);
    sea(c, n.horizon, n.seed + 2);
}

// The mole runs from the bottom edge into the picture. The three lambdas below map a depth t (0 at
// the bottom edge, 1 at the far end) to its left edge, right edge and height. At t=0 the edges are
// at 40 and 440; at t=1 they are at 316 and 344, so the pier narrows from 400 to 28 wide.
void mole(Canvas& c) {
    // In field order: horizon 150, clouds down to 130, cloud colour, density 0.5, moon at (110,
    // 52) with radius 15, base seed 201.
    night_over_sea(c, {150, 130, rgb(64, 70, 90), 0.5f, {110, 52}, 15, 201});
    // A dark strip of far shore on the right, with four houses 30 apart standing on it, seeds 205
    // to 208.
    c.fill(polygon({{360, 156}, {400, 144}, {W, 140}, {W, 158}}), rgb(24, 26, 30));
    for (int i = 0; i < 4; ++i) house(c, 430 + i * 30, 150, 22, 12, rgb(70, 66, 60), true, 205 + i);
    auto left = [](float t) { return 40 + 276 * t; };
    auto right = [](float t) { return 440 - 96 * t; };
    auto y_at = [](float t) { return H - 178 * t; };
    // The pier top as one quad from t=0 to t=1, graded between the two greys from the far end's
    // height down to H.
    c.fill(polygon({{left(0), H}, {left(1), y_at(1)}, {right(1), y_at(1)}, {right(0), H}}),
           vgrad(rgb(60, 60, 62), rgb(100, 98, 94), y_at(1), H));
    c.texture(box(40, 160, 440, H), 0.2f, 4, 206);
    // The pier's shadowed side: a sliver from the left edge, 2 out and 6 down at the far end,
    // widening to the bottom-left corner.
    c.fill(polygon({{left(0), H}, {left(1), y_at(1)}, {left(1) - 2, y_at(1) + 6}, {0, H}}),
           rgb(36, 36, 40));
    // The step t*1.3+0.04 spaces the berths wider toward the viewer: t takes the values 0.1, 0.17,
    // 0.261, 0.379, 0.533, 0.733 and 0.993, and the next value, 1.33, ends the loop, giving seven
    // berths. Each berth gets a plank seam across the pier, 2-t wide.
    for (float t = 0.1f; t < 1; t = t * 1.3f + 0.04f) {
        stroke(c, {left(t), y_at(t)}, {right(t), y_at(t)}, 2 - t, rgb(36, 34, 34), 0.7f);
        // s shrinks bollard, boat and line with distance: 1.3*(1-t)+0.15 is 1.32 at t=0.1 and
        // about 0.16 at t=0.993. bx sits 12*(1-t) inside the right edge.
        const float s = 1.3f * (1 - t) + 0.15f, bx = right(t) - 12 * (1 - t);
        bollard(c, bx, y_at(t), s);
        // A boat tugging at its line at every berth but the one beside Kuno
        // (and the nearest, below the picture's edge).
        if (t < 0.15f || (t > 0.45f && t < 0.6f)) continue;
        // The hull lies 64s right and 10s below the bollard, so near boats swing further out.
        const Pt hull = {bx + 64 * s, y_at(t) + 10 * s};
        // The mooring line runs from 6s above the bollard to 30s left of and 10s above the hull.
        stroke(c, {bx, y_at(t) - 6 * s}, {hull.x - 30 * s, hull.y - 10 * s}, 1, rgb(150, 130, 96));
        // Only the berths at 0.17 and 0.261 are below 0.3, so those two get the brown hull and the
        // other three the grey.
        rowing_boat(c, hull.x, hull.y, 0.8f * s, t < 0.3f ? rgb(80, 56, 40) : rgb(60, 66, 70));
    }
    // A two-segment line from just left of and above the berth at t=0.2, out to (470, 300) and on
    // down to (478, 330).
    stroke(c, {right(0.2f) - 6, y_at(0.2f) - 18}, {470, 300}, 2, rgb(110, 96, 70));
    stroke(c, {470, 300}, {478, 330}, 2, rgb(110, 96, 70));
    // The figure holds a pole: a stroke from (206, 214) up to (60, 160), with a thin pale line at
    // 0.6 hanging from its tip to (30, 250).
    capped_figure(c, 200, 250, 0.9f, rgb(60, 58, 52), rgb(160, 124, 100));
    stroke(c, {206, 214}, {60, 160}, 2, rgb(90, 70, 46));
    stroke(c, {60, 160}, {30, 250}, 0.7f, rgb(200, 200, 190), 0.6f);
    lantern(c, 226, 244, 0.55f, hue::lamp);
    // Like every painter here, this ends with the vignette, so it darkens all the layers drawn
    // before it.
    c.vignette(0.5f);
}

void molenkopf(Canvas& c) {
    // Here the horizon is lower, at 200, with the moon at (90, 70) and radius 12.
    night_over_sea(c, {200, 180, rgb(50, 56, 74), 0.7f, {90, 70}, 12, 211});
    // A bright point at (452, 198), just above the horizon. Below it, five glows at y 207 to 235
    // shrink in radius from 8 to 4.
    c.glow(452, 198, 40, rgb(255, 220, 150), 0.8f);
    c.fill(ellipse(452, 198, 2, 1.6f), rgb(255, 240, 200));
    for (int i = 1; i < 6; ++i) c.glow(452, 200 + i * 7, 9 - i, rgb(255, 210, 140), 0.5f);
    // The end of the mole is an ellipse centred 20 below the bottom edge, with half axes 330 and
    // 90, so only its upper arc shows, reaching up to H-70.
    Shape end = ellipse(250, H + 20, 330, 90);
    c.fill(end, vgrad(rgb(96, 94, 90), rgb(44, 42, 40), 250, H));
    c.texture(end, 0.4f, 3, 214);
    // Six seams from the bottom centre to the rim at angles 3.4 to 5.65 rad. Both ends of that
    // range lie between π and 2π, where sine is negative, so every seam ends on the visible upper
    // arc: the first near (-69, H-3), the last near (517, H-33).
    for (int i = 0; i < 6; ++i)
        stroke(c, {250, H},
               {250 + 330 * std::cos(3.4f + i * 0.45f), H + 20 + 90 * std::sin(3.4f + i * 0.45f)},
               1.5f, rgb(40, 38, 36), 0.6f);
    // A post from y 120 to 300, topped by a dark box (284-332, 70-122) with a blue-grey inside, a
    // pale patch at half strength, a divider at x 308 and a pointed roof peaking at (308, 48).
    c.fill(box(304, 120, 312, 300), vgrad(rgb(70, 60, 50), rgb(30, 26, 22), 120, 300));
    c.fill(box(284, 70, 332, 122, 2), rgb(24, 22, 22));
    c.fill(box(289, 76, 327, 116), rgb(36, 42, 52));
    c.fill(polygon({{289, 76}, {310, 76}, {300, 92}, {312, 104}, {296, 116}, {289, 116}}),
           rgb(120, 134, 150), 0.5f);
    stroke(c, {308, 76}, {308, 116}, 2, rgb(24, 22, 22));
    c.fill(polygon({{280, 70}, {308, 48}, {336, 70}}), rgb(24, 22, 22));
    // Fourteen glints in a flat ellipse on the water below the post.
    glints(c, ellipse(300, 312, 60, 14), 14, rgb(150, 170, 190), 215);
    bollard(c, 150, 300, 1.6f);
    fog(c, 180, 250, 0.25f, 216);
    c.vignette(0.5f);
}

void raeucherei(Canvas& c) {
    // An indoor place, so no night helper is used: a dark wash, a planked wall down to 270, and a
    // graded floor below it.
    c.wash(solid(rgb(34, 26, 20)));
    planks(c, box(0, 0, W, 270), 34, 0, rgb(86, 60, 40), 221);
    c.fill(box(0, 270, W, H), vgrad(rgb(60, 46, 34), rgb(24, 18, 14), 270, H));
    // The fire at (140, 300); its warm light is added again by the wide glow near the end.
    flames(c, 140, 300, 60, 24, 222);
    // One generator for all the hanging fish. For each fish it draws the eel choice, then, for
    // eels only, the length and the sway, then the step to the next x in the loop header.
    // Reordering these draws reshuffles every fish after that point.
    Rng r(223);
    for (int row = 0; row < 3; ++row) {
        // Three poles at y 40, 92 and 144, each drawn across the full width. Each row's first fish
        // starts 9 further right than the row above.
        float y = 40 + row * 52;
        stroke(c, {0, y}, {W, y}, 4, rgb(40, 28, 18));
        for (float x = 14 + row * 9; x < W; x += r.range(12, 20)) {
            bool eel = r.next() < 0.5f;
            Color fish = eel ? rgb(170, 120, 50) : rgb(210, 180, 110);
            // Eels are 40 to 50 long; herring have a fixed length of 26.
            float len = eel ? r.range(40, 50) : 26;
            if (eel) {
                float sway = r.range(-5, 5);
                // An eel is two strokes bent through a swayed midpoint. The lower stroke is
                // thinner and darkened to 0.6.
                stroke(c, {x, y + 2}, {x + sway, y + len * 0.5f}, 4, fish);
                stroke(c, {x + sway, y + len * 0.5f}, {x, y + len}, 3, scale(fish, 0.6f));
                continue;
            }
            // A herring hung by its tail, head down.
            c.fill(polygon({{x - 3, y + 2}, {x + 3, y + 2}, {x, y + 7}}), fish);
            // The herring body is centred 0.35 of its length below the pole. For a length of 26 it
            // spans about y+6 to y+26, overlapping the tail triangle that ends at y+7, and it
            // darkens to 0.45 toward y+len.
            c.fill(ellipse(x, y + 7 + len * 0.35f, 4, len * 0.38f),
                   vgrad(fish, scale(fish, 0.45f), y, y + len));
        }
    }
    // Three rows of 5, 4 and 2 barrels at y 330, 268 and 210. Each upper row starts 26 further
    // right, half the 52 spacing, so the barrels stack, and a dark strip then runs along the foot
    // of the bottom row.
    for (int i = 0; i < 5; ++i) barrel(c, 300 + i * 52, 330, 48, 62);
    for (int i = 0; i < 4; ++i) barrel(c, 326 + i * 52, 268, 48, 58);
    for (int i = 0; i < 2; ++i) barrel(c, 378 + i * 52, 210, 46, 56);
    c.fill(polygon({{290, 332}, {W, 330}, {W, 336}, {290, 338}}), rgb(20, 14, 10));
    capped_figure(c, 230, 320, 1.2f, rgb(70, 64, 54), rgb(170, 130, 100));
    // Per-pixel haze over the top 260 rows. The -x/300 term shifts the noise sample as x grows, so
    // the streaks slant.
    for (int y = 0; y < 260; ++y)
        for (int x = 0; x < W; ++x) {
            float n = fbm(x / 70.f, y / 26.f - x / 300.f, 4, 224);
            // Noise below 0.35 gives no haze and noise above about 0.80 gives full haze; for
            // example, n=0.6 gives 0.55.
            float haze = std::min(1.f, std::max(0.f, (n - 0.35f) * 2.2f));
            // The haze fades downward: the blend is 0.7*haze at y=0 and only about 0.095*haze at
            // the last row, y=259.
            c.blend(x, y, rgb(150, 126, 104), 0.7f * haze * (1 - y / 300.f));
        }
    c.glow(140, 260, 240, rgb(255, 110, 40), 0.35f);
    c.vignette(0.55f);
}

// The flats at low tide seen from the beach: the moon in the mud and the
// cart tracks running out to the wreck under the cliffs.
void watt(Canvas& c) {
    // Horizon at 150, with the moon at (250, 56).
    night_over_sea(c, {150, 110, rgb(70, 76, 96), 0.4f, {250, 56}, 16, 231});
    // The cliff wall on the right, then the wreck drawn small at 0.22 near the horizon, then the
    // mud flats from 156 down.
    cliff_wall(c, 400, W, 60, rgb(70, 70, 74), 234);
    wreck_hull(c, 420, 162, 0.22f);
    mud_flats(c, 156, rgb(170, 180, 196), 0.7f, 235);
    // Eight glows straight below the moon's x, from y 170 to 324, with radius growing from 20 to
    // 62.
    for (int i = 0; i < 8; ++i) c.glow(250, 170 + i * 22, 20 + i * 6, rgb(120, 124, 130), 0.25f);
    // Two pairs of wheel ruts cut deep in the mud, out to the wreck and back,
    // rain standing in them here and there, boot prints trodden between.
    Rng r(236);
    // off moves the second pair's near end 120 to the right and its far end 12 left and 3.6 down,
    // so both pairs meet near the wreck.
    for (float off : {0.f, 120.f}) {
        // near lies 10 below the bottom edge, so the row scan below never quite reaches t=0.
        Pt far{405 - off * 0.1f, 172 + off * 0.03f}, near{110 + off, H + 10};
        // at(t, side) gives a point on one rut. x runs linearly from near to far, bends left by up
        // to 30 at t=0.5, and is split by ±gauge, which is 21.2 at the near end and 1.2 at the far
        // end. y follows t^0.55, so at t=0.1 the point is already 28% of the way up rather than
        // 10%.
        auto at = [&](float t, float side) {
            const float bend = 30 * std::sin(t * 3.14159f), gauge = 20 * (1 - t) + 1.2f;
            return Pt{near.x + (far.x - near.x) * t - bend + side * gauge,
                      near.y + (far.y - near.y) * std::pow(t, 0.55f)};
        };
        // Each rut a soft trough across the rows of the picture, its depth
        // and width wandering, rain standing in the deeper stretches.
        for (int y = int(far.y); y < H; ++y) {
            // This inverts the height mapping in at, so each row finds its own t. A row halfway
            // between near.y and far.y gives 0.5^(1/0.55), about 0.28. The scan starts at the far
            // end, where t=1.
            const float t = std::pow((near.y - y) / (near.y - far.y), 1 / 0.55f);
            for (float side : {-1.f, 1.f}) {
                // One noise value per row, side and pair, kept apart by side*5+off. It sets both
                // the rut's width and whether rain stands in it.
                const float n = fbm(t * 5, side * 5 + off, 3, 237);
                // The centre wanders by up to 4*(1-t). The width is 7.8 at the near end and 0.8 at
                // the far end, each scaled by 0.7+0.6n.
                const float cx = at(t, side).x + 4 * (1 - t) * std::sin(t * 23 + side + off),
                            w = (7 * (1 - t) + 0.8f) * (0.7f + 0.6f * n);
                for (int x = int(cx - w - 1); x <= int(cx + w + 1); ++x) {
                    // d is 0 at the rut's centre and 1 at its edge. The scan box is padded by a
                    // pixel on each side, and the check skips anything at or beyond the edge or
                    // outside the picture's columns.
                    const float d = std::fabs(x - cx) / w;
                    if (d >= 1 || x < 0 || x >= W) continue;
                    // 1-d² is deepest in the middle: at d=0.5 depth is 0.75, so the dark is
                    // blended at about 0.64.
                    const float depth = 1 - d * d;
                    c.blend(x, y, rgb(14, 12, 10), 0.85f * depth);
                    // Where the noise is above 0.56, the inner half of the rut also gets a pale
                    // blue-grey, scaled by the same depth.
                    if (n > 0.56f && d < 0.5f) c.blend(x, y, rgb(110, 120, 136), 0.5f * depth);
                }
            }
        }
        // Forty prints per pair. Both pairs draw from the same generator, so the second pair's
        // prints continue its sequence.
        for (int i = 0; i < 40; ++i) {
            // Raising to 1.6 crowds the prints toward the near end, and the factor 0.9 stops them
            // short of the wreck. A side within ±0.7 places them between the ruts before a
            // sideways jitter of up to ±40*(1-t) is added.
            const float t = std::pow(r.next(), 1.6f) * 0.9f, side = r.range(-0.7f, 0.7f);
            Pt p = at(t, side);
            // The print size is 5.1 at t=0 and 1.05 at t=0.9.
            const float f = 4.5f * (1 - t) + 0.6f;
            p.x += r.range(-40, 40) * (1 - t);
            // A trapezoid slightly narrower at the heel, turned about its own centre by up to ±0.6
            // rad.
            c.fill(polygon(turned({{p.x - f * 0.3f, p.y - f * 0.5f},
                                   {p.x + f * 0.3f, p.y - f * 0.5f},
                                   {p.x + f * 0.25f, p.y + f * 0.5f},
                                   {p.x - f * 0.25f, p.y + f * 0.5f}},
                                  p, r.range(-0.6f, 0.6f))),
                   rgb(24, 20, 16), 0.6f);
        }
    }
    c.glow(250, 200, 120, rgb(70, 80, 100), 0.3f);
    c.vignette(0.5f);
}

void muschelbank(Canvas& c) {
    // Horizon at 130; a dark ridge and the mud flats follow from there.
    night_over_sea(c, {130, 120, rgb(60, 62, 84), 0.6f, {470, 40}, 11, 241});
    ridge(c, 130, 30, 0.01f, rgb(26, 28, 34), rgb(18, 18, 22), 244, 0, 200);
    mud_flats(c, 136, rgb(90, 100, 130), 0.45f, 245);
    Rng r(246);
    // 900 tries, each kept only inside an ellipse centred at (160, 330) with half axes √48000 ≈
    // 219 and √12000 ≈ 110. For example, (300, 300) gives 0.41+0.075, which is at most 1, so it is
    // kept. Each kept point becomes a 12×5 diamond at a random angle up to π, tinted at most 0.6
    // of the way toward the lighter blue.
    for (int i = 0; i < 900; ++i) {
        float x = r.range(0, 380), y = r.range(220, H);
        if ((x - 160) * (x - 160) / 48000.f + (y - 330) * (y - 330) / 12000.f > 1) continue;
        float a = r.range(0, 3.14f);
        auto m = turned({{x - 6, y}, {x, y - 2.5f}, {x + 6, y}, {x, y + 2.5f}}, {x, y}, a);
        c.fill(polygon(m), mix(rgb(16, 20, 36), rgb(70, 80, 110), r.next() * 0.6f));
    }
    // Oystercatchers and gulls quarrelling over the broken shells.
    for (int i = 0; i < 6; ++i) {
        // Gulls fall on i=2 and i=5, oystercatchers on the rest. The birds stand 34 apart from x
        // 90, every other one 14 lower.
        const bool gull = i % 3 == 2;
        shore_bird(c, 90 + i * 34.f, 292 + (i % 2) * 14.f, 1.3f,
                   gull ? rgb(150, 156, 166) : rgb(16, 16, 20), rgb(226, 226, 220),
                   gull ? rgb(200, 180, 80) : rgb(230, 90, 40));
    }
    capped_figure(c, 380, 300, 1.0f, rgb(110, 60, 50), rgb(190, 150, 120), true);
    // An ochre ellipse at (410, 296), textured, with a two-stroke arch over it from (395, 290) up
    // to (410, 272) and down to (425, 290).
    c.fill(ellipse(410, 296, 17, 11), vgrad(rgb(150, 112, 64), rgb(80, 56, 30), 285, 307));
    c.texture(ellipse(410, 296, 17, 11), 0.5f, 1.5f, 247);
    stroke(c, {395, 290}, {410, 272}, 2, rgb(120, 90, 50));
    stroke(c, {410, 272}, {425, 290}, 2, rgb(120, 90, 50));
    lantern(c, 330, 300, 0.6f, hue::lamp);
    // A small red patch at (280, 314): three glints and a strong glow in the same red.
    glints(c, ellipse(280, 314, 10, 5), 3, hue::lamp_red, 248);
    c.glow(280, 314, 16, hue::lamp_red, 0.9f);
    c.vignette(0.5f);
}

// Looking west from the reef: the wreck on her side, the cliffs behind and
// the ledge of the Teufelskanzel straight above her.
void wrack(Canvas& c) {
    // Horizon at 200 with clouds to 100; the cliff wall then spans the whole width.
    night_over_sea(c, {200, 100, rgb(60, 66, 86), 0.5f, {500, 40}, 14, 251});
    cliff_wall(c, 0, W, 70, rgb(118, 124, 140), 253);
    // The ledge as a dark slab from x 236 to 336 with a lighter rim above it. Soot is laid over
    // it, and a short black upright rises to y 110 at x 300.
    c.fill(polygon({{240, 132}, {330, 128}, {336, 140}, {236, 142}}), rgb(24, 22, 24));
    c.fill(polygon({{240, 128}, {330, 124}, {330, 130}, {240, 132}}), rgb(84, 80, 78));
    soot(c, 300, 118, 22, 257);
    stroke(c, {300, 110}, {300, 124}, 2, rgb(14, 12, 12));
    // Water from 230 down over the foot of the cliff, then fog over 210 to 256. Both come before
    // the rocks, which stay crisp on top.
    water_surface(c, 230, H, rgb(12, 24, 34), rgb(110, 140, 160), 254);
    fog(c, 210, 256, 0.9f, 255);
    Rng r(256);
    // Forty rocks. Each is a four-point slab 2s wide whose top is left of centre, graded dark
    // toward its base, with s from 10 to 30.
    for (int i = 0; i < 40; ++i) {
        float x = r.range(0, W), y = r.range(250, H), s = r.range(10, 30);
        c.fill(polygon({{x - s, y + s * 0.3f},
                        {x - s * 0.3f, y - s * 0.5f},
                        {x + s * 0.6f, y - s * 0.2f},
                        {x + s, y + s * 0.3f}}),
               vgrad(rgb(60, 58, 56), rgb(16, 16, 18), y - s * 0.5f, y + s * 0.3f));
    }
    // The wreck comes after water, fog and rocks, so it lies over all of them.
    wreck_hull(c, 300, 292, 1.05f);
    c.glow(500, 40, 300, rgb(60, 70, 90), 0.25f);
    c.vignette(0.5f);
}

void kajuete(Canvas& c) {
    // The whole cabin leans: every structural shape goes through turned with the same centre o and
    // this tilt of 0.18 rad, so walls, window, table and chest lean together.
    const float tilt = 0.18f;
    Pt o{W / 2, H / 2};
    c.wash(solid(rgb(30, 22, 16)));
    planks(c, box(0, 0, W, H), 26, tilt, rgb(92, 64, 40), 261);
    auto window = turned({{150, 60}, {420, 60}, {420, 150}, {150, 150}}, o, tilt);
    // The storm is clipped to the already tilted window, then lit faintly from inside.
    storm_view(c, polygon(window), {0.8f, 0.1f, 0.4f}, 263, 0.55f);
    c.glow(300, 100, 200, rgb(90, 110, 150), 0.15f);
    // Bars every 54 from 150 to 420, inclusive: 150, 204, 258, 312, 366 and 420, so the outer two
    // fall on the window's sides.
    for (float x = 150; x <= 420; x += 54) {
        auto bar = turned({{x, 60}, {x, 150}}, o, tilt);
        stroke(c, bar[0], bar[1], 5, rgb(40, 28, 18));
    }
    // The transom across the middle of the window, at 105.
    auto mid = turned({{150, 105}, {420, 105}}, o, tilt);
    stroke(c, mid[0], mid[1], 4, rgb(40, 28, 18));
    // The beam and the floor reach 40 to 60 past each side, so their ends stay beyond the
    // picture's edges after turning.
    auto beam = turned({{-40, 18}, {W + 40, 18}}, o, tilt);
    stroke(c, beam[0], beam[1], 22, rgb(50, 34, 22));
    c.fill(polygon(turned({{-60, 250}, {W + 60, 250}, {W + 60, 420}, {-60, 420}}, o, tilt)),
           vgrad(rgb(70, 50, 32), rgb(30, 22, 14), 200, H));
    // The table top, then its legs at 170 and 400, turned the same way.
    c.fill(polygon(turned({{150, 226}, {420, 226}, {420, 240}, {150, 240}}, o, tilt)),
           rgb(110, 78, 48));
    for (float x : {170.f, 400.f}) {
        auto leg = turned({{x, 240}, {x, 300}}, o, tilt);
        stroke(c, leg[0], leg[1], 8, rgb(60, 42, 26));
    }
    // turned on a single point gives the book's anchor on the tilted table; open_book also
    // receives the tilt for the book itself.
    Pt b = turned({{290, 214}}, o, tilt)[0];
    open_book(c, b.x, b.y, 110, 30, tilt, 262);
    // Water on the floor at half strength. The charts, cup and quill that follow are placed
    // without turning.
    c.fill(ellipse(120, 300, 90, 10), rgb(60, 90, 100), 0.5f);
    // Charts, a tin cup and a quill afloat in the corner.
    for (float x : {70.f, 130.f})
        c.fill(polygon({{x, 298}, {x + 34, 294}, {x + 40, 302}, {x + 4, 306}}), hue::parchment,
               0.8f);
    c.fill(ellipse(176, 300, 6, 4), rgb(150, 150, 146));
    stroke(c, {40, 302}, {62, 296}, 1.2f, rgb(230, 226, 214));
    // The iron-bound money chest under the table, broken open and empty.
    c.fill(polygon(turned({{250, 270}, {330, 270}, {330, 310}, {250, 310}}, o, tilt)),
           vgrad(rgb(90, 60, 36), rgb(40, 26, 16), 260, 320));
    c.fill(polygon(turned({{250, 270}, {330, 270}, {338, 240}, {258, 246}}, o, tilt)),
           rgb(70, 48, 30));
    for (float x : {262.f, 318.f}) {
        auto band = turned({{x, 270}, {x, 310}}, o, tilt);
        stroke(c, band[0], band[1], 4, rgb(50, 50, 56));
    }
    c.fill(polygon(turned({{256, 274}, {324, 274}, {324, 282}, {256, 282}}, o, tilt)),
           rgb(14, 10, 8));
    // A lantern hung on a cord from the top edge at x 470.
    stroke(c, {470, 0}, {470, 120}, 2, rgb(30, 24, 20));
    lantern(c, 470, 132, 0.8f, hue::lamp);
    c.vignette(0.55f);
}

void laderaum(Canvas& c) {
    c.wash(solid(rgb(16, 12, 10)));
    // The same planks call for walls and floor with different spacing and angle arguments. The
    // floor's top edge slopes from 250 on the left to 230 on the right.
    planks(c, box(0, 0, W, 250), 18, 1.5708f, rgb(36, 26, 18), 270);
    planks(c, polygon({{0, 250}, {W, 230}, {W, H}, {0, H}}), 30, 1.52f, rgb(76, 54, 34), 271);
    // One board stained deep blue where wet indigo lay, coffee beans in the seams.
    c.fill(polygon({{0, 296}, {W, 280}, {W, 306}, {0, 322}}), rgb(30, 44, 120), 0.7f);
    // 24 beans along y = 330-0.03x, ±2; for example, about 318 at x 400.
    Rng beans(276);
    for (int i = 0; i < 24; ++i) {
        const float x = beans.range(180, 520);
        c.fill(ellipse(x, 330 - x * 0.03f + beans.range(-2, 2), 2, 1.4f), rgb(70, 40, 22));
    }
    // The ship's frames curving up from the floor on both sides, smaller
    // as they run away towards the bow.
    for (int k = 0; k < 5; ++k) {
        // d is 1, 0.83, 0.66, 0.49 and 0.32 for the five frames, and it scales size, stroke width
        // and brightness. Each deeper frame's floor rises by 70*(1-d): 250, 238.1, 226.2, 214.3
        // and 202.4.
        float d = 1 - k * 0.17f, cx = W / 2, floor_y = 250 - 70 * (1 - d);
        for (float side : {-1.f, 1.f})
            for (int j = 0; j < 16; ++j) {
                // at(t) traces one side of a frame as 16 strokes. The half-width d*(150+130
                // sin(1.7t)) grows from 150d at the floor to about 279d at t=1, while y climbs
                // 250d.
                auto at = [&](float t) {
                    float a = t * 1.7f;
                    return Pt{cx + side * d * (150 + 130 * std::sin(a)), floor_y - d * 250 * t};
                };
                stroke(c, at(j / 16.f), at((j + 1) / 16.f), 16 * d, scale(rgb(96, 68, 42), d));
            }
        float top = floor_y - d * 250;
        // A crossbeam at full width, 10d below where the frame's sides end.
        stroke(c, {0, top + 10 * d}, {W, top + 10 * d}, 14 * d, scale(rgb(80, 56, 34), d));
    }
    // The open hatch lets in a pale shaft of light and the rain.
    const std::vector<Pt> shaft = {{250, 0}, {330, 0}, {400, 260}, {250, 270}};
    // The shaft's polygon is reused for inside, so the rain falls only within the light.
    light_shaft(c, shaft, rgb(150, 170, 200), 0.18f);
    inside(c, polygon(shaft), [](Canvas& hatch) { rain(hatch, 0.9f, 275); });
    c.glow(320, 250, 120, rgb(110, 130, 160), 0.35f);
    // Two crates, each with a dark opening drawn above it and a rope between them. Each crate then
    // gets the same mark of two strokes and a B.
    crate(c, 100, 300, 70, 272);
    c.fill(polygon({{110, 236}, {150, 250}, {130, 270}, {104, 262}}), rgb(10, 8, 6));
    stroke(c, {180, 310}, {250, 280}, 6, rgb(110, 84, 52));
    crate(c, 300, 292, 56, 273);
    c.fill(polygon({{300, 236}, {356, 236}, {330, 254}}), rgb(10, 8, 6));
    for (float x : {120.f, 312.f}) {
        stroke(c, {x + 6, 292}, {x + 22, 276}, 2, rgb(30, 22, 14));
        stroke(c, {x + 14, 296}, {x + 14, 272}, 2, rgb(30, 22, 14));
        letters(c, "B", x + 18, 272, 12, rgb(30, 22, 14));
    }
    // Ten pale doubled strokes scattered over the floor between y 280 and 330.
    Rng r(274);
    for (int i = 0; i < 10; ++i) {
        float x = r.range(20, 520), y = r.range(280, 330);
        stroke(c, {x, y}, {x + 14, y + 4}, 2, rgb(190, 160, 110), 0.8f);
        stroke(c, {x + 3, y + 5}, {x + 17, y + 9}, 1.5f, rgb(190, 160, 110), 0.6f);
    }
    capped_figure(c, 450, 320, 1.7f, rgb(60, 50, 40), rgb(150, 110, 86));
    lantern(c, 500, 300, 0.7f, hue::lamp);
    c.vignette(0.6f);
}

void beinhaus(Canvas& c) {
    c.wash(solid(rgb(20, 18, 16)));
    stone_wall(c, 0, 0, W, H, rgb(70, 64, 56), 46, 24, 281);
    // A black opening in the wall, spanning x 234 to 310 and y 94 to 218. Five stones lie below
    // it, and a cool glow is set inside it.
    c.fill(polygon({{238, 104},
                    {262, 96},
                    {282, 104},
                    {304, 94},
                    {310, 150},
                    {300, 214},
                    {246, 218},
                    {234, 160}}),
           rgb(4, 4, 6));
    for (int i = 0; i < 5; ++i)
        c.fill(ellipse(230 + i * 22.f, 296 - (i % 2) * 4.f, 10, 6), rgb(70, 64, 56));
    c.glow(272, 160, 60, rgb(60, 80, 100), 0.3f);
    Rng r(282);
    // Four shelves at y 90, 150, 210 and 270, each a graded bar 8 deep. Skulls stand on them every
    // 30 to 38 px from x 46.
    for (int row = 0; row < 4; ++row) {
        float y = 90 + row * 60;
        c.fill(box(20, y, W - 20, y + 8), vgrad(rgb(110, 80, 50), rgb(50, 36, 22), y, y + 8));
        for (float x = 46; x < W - 30; x += r.range(30, 38)) {
            // On the shelves at 150 and 210 the span from 226 to 316 stays empty, clear of the
            // opening. The step in the loop header draws from r whether or not a skull is drawn,
            // so skipping does not move the skulls after it.
            if (x > 226 && x < 316 && (row == 1 || row == 2)) continue;
            // Each bone's tone is drawn from 0.7 to 1.05 of the base.
            Color bone = scale(rgb(214, 196, 156), r.range(0.7f, 1.05f));
            // The lowest shelf gets only a low rounded block per slot.
            if (row == 3) {
                c.fill(box(x - 14, y - 7, x + 14, y - 1, 3), bone);
                continue;
            }
            // A skull is a cranium ellipse, a narrower jaw block, two sockets 5 either side, and a
            // small nose triangle.
            c.fill(ellipse(x, y - 16, 13, 15), vgrad(bone, scale(bone, 0.55f), y - 30, y));
            c.fill(box(x - 7, y - 8, x + 7, y, 2), scale(bone, 0.8f));
            for (float e : {-5.f, 5.f}) c.fill(ellipse(x + e, y - 17, 3.5f, 4), rgb(20, 14, 10));
            c.fill(polygon({{x, y - 12}, {x - 2, y - 8}, {x + 2, y - 8}}), rgb(30, 20, 14));
        }
    }
    // A small pale upright, 8 by 26, below the opening, with a lamp-coloured glow centred just
    // above its top.
    c.fill(box(246, 210, 254, 236), rgb(230, 220, 190));
    c.glow(250, 204, 70, hue::lamp, 0.8f);
    c.fill(box(0, 300, W, H), rgb(28, 24, 20));
    c.vignette(0.65f);
}

void stollen(Canvas& c) {
    // v is the centre of the dark end box (270-330, 126-176). The four walls each run from the
    // picture's edges to one side of that box: ceiling, left, right and floor, each in its own
    // tone.
    const Pt v{300, 150};
    c.wash(solid(rgb(60, 50, 40)));
    // Fills and textures the same shape, so the grain stays inside each wall.
    auto wall = [&](std::vector<Pt> q, Color col, uint32_t seed) {
        Shape s = polygon(std::move(q));
        c.fill(s, col);
        c.texture(s, 0.45f, 5, seed);
    };
    wall({{0, 0}, {W, 0}, {330, 126}, {270, 126}}, rgb(50, 42, 34), 291);
    wall({{0, 0}, {270, 126}, {270, 176}, {0, H}}, rgb(104, 88, 68), 292);
    wall({{W, 0}, {330, 126}, {330, 176}, {W, H}}, rgb(70, 60, 48), 293);
    wall({{0, H}, {270, 176}, {330, 176}, {W, H}}, rgb(56, 48, 40), 294);
    c.fill(box(270, 126, 330, 176), rgb(6, 6, 6));
    // Pick marks. t=(k%20)/20 runs from 0 to 0.95 twice, and h is 0.25 for the first twenty and
    // 0.75 for the rest, putting the marks on the upper and lower walls. At t=0 they sit at x 0
    // and 600 and y 65 or 235; at t=0.95 they sit about 40 from v.x and 14 above or below v.y,
    // converging on the box.
    for (int k = 0; k < 40; ++k)
        for (float side : {-1.f, 1.f}) {
            float t = (k % 20) / 20.f, h = (k / 20) * 0.5f + 0.25f;
            float x = v.x + side * (300 - 270 * t) * (1 - 0.08f * t),
                  y = v.y + (h * 2 - 1) * (170 - 150 * t);
            // Mark length shrinks from 16 at t=0 to about 2.7 at t=0.95.
            float s = 14 * (1 - t) + 2;
            stroke(c, {x, y}, {x - side * s * 0.4f, y + s}, 1.5f * (1 - t) + 0.5f, rgb(30, 24, 18),
                   0.6f);
        }
    // Cut lettering: dark, then a pale copy 1 right and 1.5 down, then dark again in the first
    // place, so only a pale sliver shows along the lower right. The arrow below uses the same
    // offset.
    letters(c, "H.B. 1702", 40, 120, 26, rgb(30, 22, 16), -0.38f);
    letters(c, "H.B. 1702", 41, 121.5f, 26, rgb(150, 130, 100), -0.38f);
    letters(c, "H.B. 1702", 40, 120, 26, rgb(26, 20, 14), -0.38f);
    // The arrow cut beneath, pointing west along the passage.
    for (Pt d : {Pt{1, 1.5f}, Pt{0, 0}}) {
        // The offset pass is the pale one, and the unshifted dark pass is laid over it, as with
        // the letters.
        const Color cut = d.x > 0 ? rgb(150, 130, 100) : rgb(26, 20, 14);
        stroke(c, {180 + d.x, 117 + d.y}, {60 + d.x, 162 + d.y}, 2.5f, cut);
        stroke(c, {60 + d.x, 162 + d.y}, {76 + d.x, 165 + d.y}, 2.5f, cut);
        stroke(c, {60 + d.x, 162 + d.y}, {70 + d.x, 150 + d.y}, 2.5f, cut);
    }
    lantern(c, 120, 290, 0.8f, hue::lamp);
    c.glow(110, 200, 200, rgb(255, 170, 90), 0.3f);
    c.vignette(0.6f);
}

void lagerhoehle(Canvas& c) {
    c.wash(vgrad(rgb(70, 56, 42), rgb(30, 24, 18), 0, H));
    c.texture(box(0, 0, W, H), 0.5f, 14, 300);
    // A cave frame around the middle of the view, then a floor from 290 down.
    cave_frame(c, 270, 150, 250, 170, rgb(88, 74, 60), 301);
    c.fill(box(0, 290, W, H), rgb(40, 32, 26));
    Rng r(302);
    for (int i = 0; i < 9; ++i) {
        // Nine sacks: five in front at base 316 from x 40 to 216, and four behind at base 272,
        // shifted 22 so they sit between the front ones. The loop draws the back sacks after the
        // front ones.
        float x = 40 + (i % 5) * 44 + (i / 5) * 22, base = 316 - (i / 5) * 44;
        Shape sack = ellipse(x, base - 24, 20, 26);
        // One draw from r per sack for its tone, 0.75 to 1.05.
        Color jute = scale(rgb(170, 140, 96), r.range(0.75f, 1.05f));
        // A shadow ellipse 5 to the right, drawn before the sack so the sack covers most of it.
        c.fill(ellipse(x + 5, base - 22, 22, 27), rgb(20, 14, 10), 0.7f);
        c.fill(sack, vgrad(jute, scale(jute, 0.45f), base - 50, base));
        c.texture(sack, 0.35f, 1.6f, 303 + i);
        // The gathered neck above each sack, with a cord tied across it.
        c.fill(
            polygon(
                {{x - 6, base - 46}, {x - 9, base - 58}, {x + 9, base - 58}, {x + 6, base - 46}}),
            jute);
        stroke(c, {x - 7, base - 48}, {x + 7, base - 48}, 2, rgb(60, 44, 26));
    }
    for (int i = 0; i < 3; ++i) {
        // Three blue rounded boxes, the middle one 10 higher.
        float x = 250 + i * 44, y = 310 - (i % 2) * 10;
        c.fill(box(x, y - 30, x + 40, y, 3), vgrad(rgb(40, 50, 130), rgb(16, 20, 60), y - 30, y));
        c.texture(box(x, y - 30, x + 40, y), 0.4f, 3, 305 + i);
    }
    for (int i = 0; i < 4; ++i) {
        // Crates in a 2×2 stack at x 390 and 454 and base 312 and 248, each marked with the same
        // three letters.
        float x = 390 + (i % 2) * 64, base = 312 - (i / 2) * 64;
        crate(c, x, base, 60, 307 + i);
        letters(c, "D&S", x + 10, base - 40, 14, rgb(20, 14, 10));
    }
    // A small dark bracket at (500-506, 40-60) with a tall grey tapering shape below it, from 50
    // to 214.
    c.fill(box(500, 40, 506, 60), rgb(40, 36, 34));
    c.fill(
        polygon({{490, 58}, {503, 50}, {516, 58}, {530, 200}, {520, 214}, {486, 214}, {476, 200}}),
        vgrad(rgb(130, 130, 128), rgb(60, 60, 60), 50, 214));
    c.fill(ellipse(503, 66, 12, 14), rgb(60, 60, 62));
    c.texture(box(476, 50, 530, 214), 0.3f, 3, 311);
    lantern(c, 220, 90, 0.8f, hue::lamp);
    // The glow's x is the tenth draw from r, after the nine sack tones, so changing the sack count
    // moves it.
    c.glow(r.range(200, 240), 200, 260, rgb(255, 160, 80), 0.25f);
    c.vignette(0.55f);
}

// From inside the cave out through its mouth: the sea, the moon and the
// rocks that the ebb lays bare.
void seetor(Canvas& c) {
    // Radius 0, so no moon is drawn; the column of glows below still falls at x 300.
    night_over_sea(c, {170, 140, rgb(70, 76, 96), 0.45f, {300, 80}, 0, 311});
    for (int i = 0; i < 10; ++i) c.glow(300, 180 + i * 10, 14 + i * 3, rgb(160, 160, 150), 0.35f);
    water_surface(c, 250, H, rgb(10, 18, 24), rgb(120, 140, 160), 314);
    Rng r(315);
    for (int i = 0; i < 26; ++i) {
        // 26 stones alternating sides, odd ones to the right. Their x is 90 to 260 from the
        // centre, leaving a clear lane 180 wide.
        float side = i % 2 ? 1.f : -1.f, x = 300 + side * r.range(90, 260), y = r.range(240, 330),
              s = r.range(12, 36);
        Shape stone = ellipse(x, y, s, s * 0.45f);
        c.fill(stone, vgrad(rgb(80, 90, 96), rgb(14, 16, 18), y - s * 0.45f, y + s * 0.4f));
        // A darker green band over the lower quarter of each stone, at 0.8.
        c.fill(ellipse(x, y + s * 0.25f, s * 0.9f, s * 0.2f), rgb(30, 44, 26), 0.8f);
    }
    c.glow(300, 110, 280, rgb(70, 80, 100), 0.6f);
    // The cave frame comes after sky, sea and stones, so the rock mouth lies over all of them.
    cave_frame(c, 300, 170, 250, 150, rgb(44, 46, 52), 316);
    c.vignette(0.45f);
}

void schafweide(Canvas& c) {
    night_over_sea(c, {150, 150, rgb(74, 80, 100), 0.75f, {150, 46}, 13, 321});
    // A second cloud band from 20 to 80 over the one the helper drew.
    clouds(c, 20, 80, rgb(74, 80, 100), 0.5f, 323);
    ridge(c, 150, 30, 0.006f, rgb(66, 80, 58), rgb(24, 30, 22), 324);
    c.texture(box(0, 130, W, H), 0.3f, 4, 325);
    Rng r(326);
    for (int i = 0; i < 900; ++i) {
        // 900 blades, each s = 3+(y-150)/20 long: 3.5 at y 160 and 12 at y 330, so nearer blades
        // are longer.
        float x = r.range(0, W), y = r.range(160, H), s = 3 + (y - 150) / 20;
        stroke(c, {x, y}, {x + s, y - s * 0.8f}, 1, rgb(120, 140, 100), 0.35f);
    }
    // The wall climbs from off the left edge to (380, 160), then runs nearly level past the right
    // edge.
    field_wall(c, {-20, 330}, {380, 160}, 44, 8, 327);
    field_wall(c, {380, 160}, {W + 20, 164}, 8, 8, 328);
    // The gate in the wall, hanging open on its hinges.
    for (float x : {150.f, 196.f})
        stroke(c, {x, 268 - (x - 150) * 0.42f}, {x, 226 - (x - 150) * 0.42f}, 5, rgb(70, 54, 36));
    // Three bars swing out from the 150 post to x 104, spreading by 1.2. An upright closes them at
    // 104, and a brace runs from its lower corner.
    for (float y : {0.f, 14.f, 28.f})
        stroke(c, {150, 236 + y}, {104, 252 + y * 1.2f}, 3, rgb(110, 90, 60));
    stroke(c, {104, 252}, {104, 290}, 3, rgb(110, 90, 60));
    stroke(c, {150, 264}, {104, 252}, 2.5f, rgb(110, 90, 60));
    for (int i = 0; i < 7; ++i) {
        // Seven sheep for t from 0.1 to 0.52: x from 30 to 198, y from 329 to about 258 with odd
        // ones 10 lower, and scale from 1.84 to about 1.17. The flag is set for i 0, 3 and 6.
        float t = 0.1f + i * 0.07f;
        sheep(c, -10 + 400 * t, 346 - 170 * t + (i % 2) * 10, 2.0f - 1.6f * t, i % 3 == 0);
    }
    c.vignette(0.5f);
}

void hirtenhuette(Canvas& c) {
    c.wash(solid(rgb(30, 22, 16)));
    // Sods of turf laid in courses, roots and grass showing at the seams.
    c.fill(box(0, 60, W, H), [](float x, float y) {
        // course is the position within a 30-high band, shifted by up to 14 times the noise. For
        // example, y=31 with noise 0 gives 1/30, about 0.03.
        float course = std::fmod(y + 14 * fbm(x / 50.f, y / 90.f, 3, 330), 30.f) / 30.f;
        // The first tenth of each band, about 3 rows, is a seam drawn at 0.6 brightness.
        float seam = course < 0.1f ? 0.6f : 1;
        Color earth = mix(rgb(74, 54, 34), rgb(70, 72, 40), fbm(x / 20.f, y / 6.f, 4, 331));
        // Fine noise varies the brightness of each sod between 0.7 and 1.2 times, on top of the
        // seam factor.
        return scale(earth, seam * (0.7f + 0.5f * fbm(x / 5.f, y / 5.f, 3, 332)));
    });
    // The roof band, then eight rafters fanning from (280, -20) to x -40, 50, … 590 at y 100, and
    // a patch of storm through the hole at (280, 0).
    c.fill(polygon({{0, 0}, {W, 0}, {W, 90}, {0, 90}}), rgb(40, 30, 20));
    for (int i = 0; i < 8; ++i) stroke(c, {280, -20}, {-40 + i * 90.f, 100}, 8, rgb(56, 40, 26));
    storm_view(c, ellipse(280, 0, 40, 18), {0.8f, 0, 0}, 337);
    c.fill(box(0, 270, W, H), vgrad(rgb(70, 52, 34), rgb(30, 22, 16), 270, H));
    // Nine hearth stones at angles i*0.7 up to 5.6 rad, around a 50 by 12 ring. The ring is left
    // open between 5.6 and 2π.
    for (int i = 0; i < 9; ++i)
        c.fill(ellipse(280 + 50 * std::cos(i * 0.7f), 296 + 12 * std::sin(i * 0.7f), 12, 8),
               rgb(90, 84, 76));
    flames(c, 280, 298, 70, 60, 333);
    // Smoke over a 200 by 220 box. w falls off with distance from a centre at x 280 at y 240 and x
    // 258 at y 20, so the column leans left as it rises. It is zero beyond 100 px.
    for (int y = 20; y < 240; ++y)
        for (int x = 180; x < 380; ++x) {
            float n = fbm(x / 30.f, y / 40.f, 3, 334),
                  w = 1 - std::fabs(x - 280 + (240 - y) * 0.1f) / 100;
            c.blend(x, y, rgb(120, 110, 100), 0.4f * std::max(0.f, w) * n);
        }
    Rng r(335);
    // Fourteen fleeces in a heap between x 30 and 150, each with its own texture seed.
    for (int i = 0; i < 14; ++i) {
        float x = r.range(30, 150), y = r.range(250, 320), s = r.range(14, 24);
        Shape fleece = ellipse(x, y, s, s * 0.6f);
        c.fill(fleece, vgrad(rgb(236, 224, 196), rgb(140, 120, 96), y - s, y + s));
        c.texture(fleece, 0.4f, 2, 336 + i);
    }
    // Frauke on her stool at the spinning wheel, the sheepdog at her feet.
    wheel(c, {456, 246}, 34, 8, rgb(110, 80, 50));
    // The wheel's two legs, a stool with two legs, the seated figure, and a pale thread from (428,
    // 252) to the hub.
    stroke(c, {456, 246}, {440, 312}, 4, rgb(90, 66, 40));
    stroke(c, {456, 246}, {476, 312}, 4, rgb(90, 66, 40));
    c.fill(box(380, 290, 414, 296), rgb(80, 58, 36));
    stroke(c, {386, 296}, {384, 318}, 4, rgb(80, 58, 36));
    stroke(c, {408, 296}, {410, 318}, 4, rgb(80, 58, 36));
    seated_figure(c, 396, 290, 120, rgb(90, 60, 50), rgb(120, 110, 100));
    stroke(c, {428, 252}, {456, 246}, 1, rgb(230, 220, 200));
    dog(c, 340, 330, 1.3f, false);
    // A long pole on the right with a short bent tip.
    stroke(c, {500, 320}, {520, 120}, 4, rgb(90, 66, 40));
    stroke(c, {520, 120}, {514, 106}, 4, rgb(90, 66, 40));
    c.glow(280, 260, 280, rgb(255, 120, 50), 0.3f);
    c.vignette(0.6f);
}

void moewenfelsen(Canvas& c) {
    night_over_sea(c, {140, 120, rgb(66, 70, 90), 0.5f, {420, 44}, 14, 341});
    // The neighbouring crag of the gulls, white with their droppings.
    Shape crag = polygon({{0, 40}, {60, 30}, {120, 60}, {170, 120}, {200, 200}, {230, H}, {0, H}});
    // The crag is filled and textured once; the streaks and birds below test against the same
    // shape.
    c.fill(crag, vgrad(rgb(150, 148, 140), rgb(40, 40, 44), 30, H));
    c.texture(crag, 0.45f, 4, 344);
    Rng r(345);
    // Each try draws x, y and len. A point whose crag.dist is above -4 is skipped before the width
    // draw, so only kept streaks take a fourth value. The birds below share r, so the number of
    // kept streaks shifts where they land.
    for (int i = 0; i < 40; ++i) {
        float x = r.range(0, 200), y = r.range(40, 300), len = r.range(10, 40);
        if (crag.dist(x, y) > -4) continue;
        c.fill(ellipse(x, y + len / 2, r.range(2, 6), len / 2), rgb(200, 198, 190), 0.3f);
    }
    // Fourteen tries for birds, with the stricter margin of -8. Each bird is a white body, a grey
    // back 1 right and 1.5 up, and a white head to the left.
    for (int i = 0; i < 14; ++i) {
        float x = r.range(10, 190), y = r.range(60, 280);
        if (crag.dist(x, y) > -8) continue;
        c.fill(ellipse(x, y, 6, 3.5f), rgb(236, 236, 230));
        c.fill(ellipse(x + 1, y - 1.5f, 4.5f, 2), rgb(120, 124, 130));
        c.fill(ellipse(x - 5, y - 3, 2.5f, 2.5f), rgb(236, 236, 230));
    }
    // A grassy slope from 214 down on the right, with a line of seven boot prints starting at
    // (530, 330).
    c.fill(polygon({{200, H}, {230, 236}, {300, 226}, {W, 214}, {W, H}}),
           vgrad(rgb(92, 108, 70), rgb(34, 40, 28), 214, H));
    c.texture(box(200, 214, W, H), 0.35f, 3, 347);
    boot_prints(c, {530, 330}, {-36, -14}, 7, {1, 0.09f}, {9, 4}, true);
    // A post with a rope running from it in three segments down past the slope's edge to (222,
    // 330).
    stroke(c, {290, 250}, {294, 214}, 6, rgb(110, 86, 56));
    stroke(c, {293, 222}, {262, 236}, 2.5f, rgb(170, 150, 110));
    stroke(c, {262, 236}, {232, 240}, 2.5f, rgb(170, 150, 110));
    stroke(c, {232, 240}, {222, 330}, 2.5f, rgb(150, 130, 96));
    flying_gulls(c, {280, 80}, 40, 6, rgb(220, 220, 214));
    c.vignette(0.5f);
}

// On the ledge: the hook in the rock, the soot above it, the red glass at
// one's feet, and far below the reef with the wreck.
void teufelskanzel(Canvas& c) {
    // Radius 0, so no moon is drawn and its position {0, 0} goes unused.
    night_over_sea(c, {110, 100, rgb(70, 60, 74), 0.55f, {0, 0}, 0, 351});
    Rng r(354);
    // 36 surf rocks, each a white foam ellipse with a dark triangle laid over it.
    for (int i = 0; i < 36; ++i) {
        float x = r.range(240, W), y = r.range(236, 290), s = r.range(6, 18);
        c.fill(ellipse(x, y + s * 0.4f, s * 2.4f, 2.5f), rgb(210, 220, 220), 0.6f);
        c.fill(
            polygon({{x - s, y + s * 0.3f}, {x - s * 0.2f, y - s * 0.6f}, {x + s, y + s * 0.3f}}),
            rgb(20, 22, 26));
    }
    // The wreck is drawn before the cliff wall, so where they meet the cliff is on top.
    wreck_hull(c, 410, 266, 0.55f);
    cliff_wall(c, 0, 240, -40, rgb(80, 74, 72), 355);
    soot(c, 136, 196, 60, 358);
    c.glow(140, 200, 60, rgb(110, 110, 130), 0.25f);
    // The hook: black iron, its upper edge caught by the light.
    for (Color col : {rgb(18, 16, 16), rgb(120, 110, 110)}) {
        // rim is chosen by col.r > 0.3. When it holds, the stroke is lifted 2.5, 2 wide and at
        // 0.7; otherwise it is 8 wide at full strength. Taper the lower segments by 0.8 in either
        // pass.
        bool rim = col.r > 0.3f;
        float lift = rim ? -2.5f : 0, w = rim ? 2 : 8;
        stroke(c, {96, 186 + lift}, {140, 186 + lift}, w, col, rim ? 0.7f : 1);
        stroke(c, {140, 186 + lift}, {146, 212 + lift}, w * 0.8f, col, rim ? 0.7f : 1);
        stroke(c, {146, 212 + lift}, {132, 222 + lift}, w * 0.8f, col, rim ? 0.7f : 1);
    }
    // The ledge is filled after the hook and soot, covering everything below its top edge. The red
    // glints then lie on it.
    Shape ledge = polygon({{0, 270}, {250, 280}, {330, H}, {0, H}});
    c.fill(ledge, vgrad(rgb(96, 90, 86), rgb(36, 32, 30), 270, H));
    c.texture(ledge, 0.4f, 3, 356);
    glints(c, ellipse(160, 306, 70, 16), 9, hue::lamp_red, 357);
    c.glow(500, 20, 260, rgb(90, 70, 90), 0.2f);
    c.vignette(0.5f);
}

void oelschuppen(Canvas& c) {
    c.wash(solid(rgb(20, 22, 22)));
    planks(c, box(0, 0, W, 260), 40, 0, rgb(86, 92, 86), 361);
    // Three dark diagonals, each 180 wide and dropping 60, from x 0, 180 and 380.
    for (float x : {0.f, 180.f, 380.f}) stroke(c, {x, 0}, {x + 180, 60}, 10, rgb(36, 32, 28));
    c.fill(box(0, 260, W, H), vgrad(rgb(64, 60, 54), rgb(26, 24, 22), 260, H));
    // Five dark floor stains at 0.6, 80 apart, alternate ones 12 lower.
    for (int i = 0; i < 5; ++i)
        c.fill(ellipse(120 + i * 80.f, 300 + (i % 2) * 12.f, 26, 6), rgb(12, 12, 10), 0.6f);
    // A dozen barrels along the wall, their bungs knocked out.
    for (int i = 0; i < 12; ++i) {
        // Barrels 23 wide every 25, from x 8 to 283. The hole at x+11.5 is half of the 23 passed
        // to barrel.
        const float x = 8 + i * 25.f;
        barrel(c, x, 276, 23, 52);
        c.fill(ellipse(x + 11.5f, 262, 2.5f, 2), rgb(8, 6, 4));
    }
    // A heap on the floor with a net drawn over its shape, then a second net hanging on the wall.
    Shape pile = polygon({{350, 310}, {380, 250}, {440, 226}, {510, 240}, {W, 280}, {W, 320}});
    c.fill(pile, vgrad(rgb(60, 56, 44), rgb(26, 24, 20), 226, 320));
    net(c, pile, 9, rgb(130, 120, 90), 362);
    net(c, polygon({{440, 40}, {470, 40}, {500, 200}, {410, 200}}), 8, rgb(120, 110, 84), 363);
    capped_figure(c, 330, 296, 1.5f, rgb(54, 64, 70), rgb(196, 150, 120));
    lantern(c, 220, 120, 0.8f, hue::lamp);
    c.vignette(0.55f);
}

void waerterstube(Canvas& c) {
    // t is the horizontal distance from the centre as a share of half the width. Brightness is
    // (1-0.6t²)*(0.55+0.3*(1-y/H)): about 0.85 at the top centre and 0.22 at a bottom corner.
    c.wash([](float x, float y) {
        float t = std::fabs(x - W / 2) / (W / 2);
        return scale(rgb(196, 186, 164), (1 - 0.6f * t * t) * (0.55f + 0.3f * (1 - y / H)));
    });
    c.texture(box(0, 0, W, H), 0.15f, 10, 371);
    // A rounded dark frame with the storm inset 8 inside it and a divider at x 285.
    c.fill(box(250, 50, 320, 140, 24), rgb(40, 40, 46));
    storm_view(c, box(258, 58, 312, 132, 20), {0.9f, 0.1f, 0.2f}, 375, 0.7f);
    stroke(c, {285, 58}, {285, 132}, 3, rgb(40, 40, 46));
    c.fill(box(0, 270, W, H), vgrad(rgb(90, 70, 50), rgb(40, 30, 22), 270, H));
    // The bed: frame, a mattress cut open and dragged half off, its straw out.
    c.fill(box(40, 236, 210, 250), rgb(90, 66, 40));
    // Posts at 44 and 200. The mattress is turned 0.35 about (200, 240), its own lower right
    // corner.
    for (float x : {44.f, 200.f}) c.fill(box(x, 200, x + 8, 282), rgb(80, 58, 36));
    c.fill(polygon(turned({{60, 220}, {200, 220}, {200, 240}, {60, 240}}, {200, 240}, 0.35f)),
           rgb(170, 150, 100));
    stroke(c, {120, 210}, {170, 232}, 3, rgb(60, 46, 30));
    Rng straw(374);
    // Thirty straw strokes, each shifted by up to 8 sideways and 4 up or down.
    for (int i = 0; i < 30; ++i) {
        float x = straw.range(120, 240), y = straw.range(250, 290);
        stroke(c, {x, y}, {x + straw.range(-8, 8), y + straw.range(-4, 4)}, 1, rgb(210, 180, 110));
    }
    // The stove behind the table, one stone pulled from it: in the hole the
    // watch book the searchers missed.
    stone_wall(c, 350, 90, 430, 270, rgb(120, 104, 90), 20, 12, 376);
    c.fill(box(346, 84, 434, 92), rgb(70, 60, 52));
    c.fill(box(392, 138, 414, 150), rgb(16, 12, 10));
    c.fill(box(395, 141, 411, 149), rgb(90, 40, 30));
    // The table from 300 to 470, legs at 310 and 460.
    c.fill(box(300, 200, 470, 210), rgb(100, 72, 44));
    for (float x : {310.f, 460.f}) c.fill(box(x - 4, 210, x + 4, 280), rgb(70, 50, 30));
    // On the table only water and cold tea, and the loose stone.
    c.fill(ellipse(330, 188, 9, 12), rgb(150, 120, 90));
    c.fill(box(326, 172, 334, 180), rgb(150, 120, 90));
    c.fill(box(352, 186, 376, 200, 3), rgb(60, 56, 54));
    c.fill(box(350, 184, 378, 188), rgb(40, 38, 36));
    c.fill(box(396, 190, 418, 200, 2), rgb(120, 104, 90));
    lantern(c, 446, 176, 0.6f, hue::lamp);
    // Two planks, each turned about its own centre, by 1.2 and -0.3.
    c.fill(polygon(turned({{190, 270}, {230, 270}, {230, 276}, {190, 276}}, {210, 273}, 1.2f)),
           rgb(70, 50, 30));
    c.fill(polygon(turned({{200, 290}, {250, 290}, {250, 296}, {200, 296}}, {225, 293}, -0.3f)),
           rgb(80, 58, 36));
    // A box with its lid rising to about y 200.
    c.fill(polygon({{490, 240}, {550, 240}, {550, 290}, {490, 290}}), rgb(80, 56, 36));
    c.fill(polygon({{490, 240}, {550, 240}, {560, 200}, {500, 196}}), rgb(100, 72, 46));
    Rng r(373);
    // Sixteen pale sheets, 18 by 12, each turned by up to ±1 rad.
    for (int i = 0; i < 16; ++i) {
        float x = r.range(60, 500), y = r.range(290, 330);
        c.fill(polygon(turned({{x - 9, y - 6}, {x + 9, y - 6}, {x + 9, y + 6}, {x - 9, y + 6}},
                              {x, y}, r.range(-1, 1))),
               rgb(220, 210, 184));
    }
    c.glow(446, 176, 200, rgb(255, 170, 90), 0.3f);
    c.vignette(0.55f);
}

// The morning after: from the outer railing, the lantern burning behind,
// the calm sea and the crown's cutter at anchor in the harbour below.
void galerie(Canvas& c) {
    // The only place not at night and not drawn on the night helper.
    c.wash([](float x, float y) {
        // The sky blends from violet to peach by (y/170)^1.6, reaching full peach at the horizon
        // row 170. A glow toward (420, 170) adds up to 0.6 within 200 px. Rows from 170 down are
        // repainted by the sea loop at full strength.
        Color sky = mix(rgb(120, 110, 160), rgb(250, 188, 150), std::pow(y / 170, 1.6f));
        return mix(sky, rgb(255, 220, 160),
                   std::max(0.f, 1 - std::hypot(x - 420.f, y - 170.f) / 200) * 0.6f);
    });
    clouds(c, 30, 120, rgb(230, 150, 150), 0.45f, 381);
    // A flattened sun, 170 wide and 4 high, sitting on the horizon.
    c.fill(ellipse(420, 170, 170, 4), rgb(255, 236, 200), 0.7f);
    flying_gulls(c, {150, 60}, 46, 5, rgb(70, 60, 80));
    for (int y = 170; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // t is 0 at the horizon. The noise's vertical scale 2+10t makes ripples thin near the
            // horizon and taller toward the bottom.
            float t = (y - 170) / 170.f, n = fbm(x / 80.f, y / (2 + 10 * t), 3, 382);
            // The sea shifts from pink to blue by √t, so it is halfway at t=0.25.
            Color sea = mix(rgb(220, 160, 150), rgb(70, 80, 110), std::pow(t, 0.5f));
            // A bright lane below the sun whose half-width grows from 30 at the horizon to 150 at
            // t=1. It is scaled by the noise, so it breaks into glints.
            float path = std::max(0.f, 1 - std::fabs(x - 420.f) / (30 + 120 * t));
            c.blend(x, y, mix(sea, rgb(255, 220, 170), path * n * 0.9f), 1);
        }
    // The far shore, with six houses stepping 34 right and 2 up.
    c.fill(polygon({{0, 196}, {120, 190}, {260, 204}, {300, 226}, {0, 240}}), rgb(80, 70, 80));
    for (int i = 0; i < 6; ++i)
        house(c, 96 + i * 34, 214 - i * 2, 24, 14, rgb(150, 120, 110), false, 383 + i);
    c.fill(polygon({{280, 214}, {400, 236}, {402, 242}, {278, 220}}), rgb(120, 104, 104));
    // Fishermen carrying a stretcher up to a house by the harbour.
    for (float x : {190.f, 212.f}) figure(c, x, 216, 11, rgb(60, 56, 50), rgb(30, 26, 24));
    stroke(c, {186, 209}, {216, 209}, 2.5f, rgb(200, 196, 184));
    // Dragoons leading the chained men along the mole to the cutter.
    for (int i = 0; i < 5; ++i)
        figure(c, 318 + i * 14.f, 224 + i * 2.6f, 12, i % 2 ? rgb(60, 50, 44) : rgb(40, 50, 110),
               rgb(30, 26, 24));
    // The crown's cutter at anchor: one mast, sail furled, the pennant out.
    c.fill(polygon({{330, 248}, {420, 246}, {410, 258}, {340, 259}}), rgb(46, 36, 44));
    // A mast to 180, a pale furled sail across it, a stay to the bow, a red pennant at the
    // masthead, and a line from the bow at (420, 252).
    stroke(c, {372, 247}, {372, 180}, 3, rgb(46, 36, 44));
    stroke(c, {372, 238}, {410, 234}, 4, rgb(200, 180, 170));
    stroke(c, {372, 184}, {420, 244}, 1, rgb(60, 50, 56), 0.7f);
    c.fill(polygon({{373, 180}, {392, 184}, {373, 188}}), rgb(190, 40, 40));
    stroke(c, {420, 252}, {440, 262}, 1, rgb(60, 50, 56), 0.7f);
    // The lantern room along the left edge: a lit panel from 8 to 82 and y 20 to 220, two warm
    // glows, and glazing bars at 20, 120 and 220.
    c.fill(box(0, 0, 90, H), vgrad(rgb(60, 56, 60), rgb(30, 26, 30), 0, H));
    c.fill(box(8, 20, 82, 220), rgb(255, 220, 150));
    c.glow(45, 150, 50, rgb(255, 140, 40), 0.9f);
    c.glow(45, 120, 200, rgb(255, 190, 100), 0.8f);
    for (float y : {20.f, 120.f, 220.f}) c.fill(box(0, y - 4, 90, y + 4), rgb(50, 46, 50));
    // The gallery floor from 300, rails at 270 and 292 dropping 6 across, and posts every 84 from
    // 130.
    c.fill(box(0, 300, W, H), vgrad(rgb(60, 56, 60), rgb(30, 28, 32), 300, H));
    for (float y : {270.f, 292.f}) stroke(c, {90, y}, {W, y + 6}, 5, rgb(36, 30, 34));
    for (float x = 130; x < W; x += 84) stroke(c, {x, 264}, {x, 304}, 7, rgb(36, 30, 34));
    // Severin at the parapet beside you, in the office's dark coat, his
    // tricorne under his arm.
    figure(c, 486, H + 10, 190, rgb(34, 34, 44), rgb(200, 198, 190));
    c.fill(polygon({{500, 250}, {530, 244}, {522, 262}}), rgb(20, 18, 22));
    // A lighter vignette than the night places use.
    c.vignette(0.3f);
}

}  // namespace

// Maps each place name to its painter. The vector is a function-local static, built once on the
// first call (C++11 makes that initialisation thread-safe), and every caller gets the same
// reference in this order. Outdoor places are wrapped by outdoors with three numbers and a seed of
// their own; the interiors and galerie are passed bare.
const std::vector<std::pair<std::string, Painter>>& coast_painters() {
    static const std::vector<std::pair<std::string, Painter>> all = {
        {"mole", outdoors(mole, {0.6f, 0.1f, 0.6f}, 1005)},
        {"molenkopf", outdoors(molenkopf, {0.3f, 0.6f, 0.3f}, 1012)},
        {"raeucherei", raeucherei},
        {"watt", outdoors(watt, {0.4f, 0.35f, 0}, 1019)},
        {"muschelbank", outdoors(muschelbank, {0.4f, 0.35f, 0}, 1026)},
        {"wrack", outdoors(wrack, {0.5f, 0.4f, 0.2f}, 1033)},
        {"kajuete", kajuete},
        {"laderaum", laderaum},
        {"beinhaus", beinhaus},
        {"stollen", stollen},
        {"lagerhoehle", lagerhoehle},
        {"seetor", outdoors(seetor, {0, 0.35f, 0.2f}, 1061)},
        {"schafweide", outdoors(schafweide, {0.8f, 0.15f, 0}, 1040)},
        {"hirtenhuette", hirtenhuette},
        {"moewenfelsen", outdoors(moewenfelsen, {0.7f, 0.15f, 0.2f}, 1047)},
        {"teufelskanzel", outdoors(teufelskanzel, {0.5f, 0.2f, 0.7f}, 1054)},
        {"oelschuppen", oelschuppen},
        {"waerterstube", waerterstube},
        {"galerie", galerie}};
    return all;
}
