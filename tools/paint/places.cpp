// One painter per place of the island, all on the night of the storm, lit
// by lanterns, the moon behind the clouds or the sea.

#include <algorithm>
#include <cmath>
#include <vector>

#include "elements.h"
#include "elements_coast.h"
#include "portrait_parts.h"  // cut()
#include "scenes.h"

namespace {

// Builds each picture of a place by painting layers onto a Canvas from back to front: a sky, wash
// or wall first, then far shapes, near things, figures and props, and a vignette last, so every
// fill covers what came before it. The helpers tower_mark, boards, shutters, iron_hook,
// side_portrait, strandherr, reeds and turf_stack sit in the unnamed namespace, so only these
// painters can call them. outdoors wraps a painter so that weather is laid over its finished
// scene. place_painters hands out one static list of names and painters, which main paints at the
// place size and saves as name.bmp. W and H hold the place size as floats so that coordinate
// arithmetic stays in float.
const float W = kPlaceW, H = kPlaceH;

// The landing stage: the sky, moon and sea come first, then the far ridge, lighthouse and houses,
// then fog, the smokehouse, gulls and the pier in front.
void anleger(Canvas& c) {
    night_sky(c, 170, 1);
    clouds(c, 10, 150, rgb(60, 70, 90), 0.5f, 2);
    moon(c, 430, 60, 18);
    sea(c, 170, 3);
    ridge(c, 165, 50, 0.006f, rgb(30, 34, 40), rgb(18, 20, 26), 4, 0, 380);
    lighthouse(c, 90, 140, 90, false);
    house(c, 250, 168, 40, 20, rgb(70, 66, 60), true, 5);
    house(c, 296, 170, 30, 16, rgb(64, 60, 56), true, 7);
    fog(c, 120, 220, 0.5f, 6);
    // The smokehouse crouching on the shore to the west, blue smoke creeping
    // from its cracks and blown along by the wind.
    planks(c, box(14, 184, 84, 214), 7, 0, rgb(44, 38, 34), 8);
    // The smokehouse roof peaks at (49, 168) and reaches from 8 to 90, so it overhangs the plank
    // walls, which run from 14 to 84, on both sides.
    c.fill(polygon({{8, 186}, {49, 168}, {90, 186}}), rgb(36, 32, 30));
    // Random draws from this Rng only jitter the sideways place of each puff.
    Rng smoke(9);
    // Fourteen puffs with t from 0 up to 13/14: x drifts by 160·t², so the smoke speeds up as it
    // goes east, while y climbs 60 and the puffs swell. At t = 0.5 a puff sits near (90, 150), 21
    // by 8, at alpha 0.2.
    for (int i = 0; i < 14; ++i) {
        const float t = i / 14.f;
        c.fill(ellipse(50 + 160 * t * t + smoke.range(-8, 8), 180 - 60 * t, 10 + 22 * t, 5 + 6 * t),
               rgb(104, 132, 200), 0.4f * (1 - t));
    }
    flying_gulls(c, {330, 96}, 44, 5, rgb(200, 204, 208));
    // The pier deck is one trapezoid, 110 wide at y 230 and 360 wide at the bottom edge, shaded
    // darker towards the viewer.
    Paint plank = vgrad(rgb(96, 72, 48), rgb(40, 28, 18), 230, 340);
    c.fill(polygon({{220, 230}, {330, 230}, {460, H}, {100, H}}), plank);
    for (int i = 0; i < 7; ++i) {
        // The gaps between the boards grow quadratically: y = 236, 242.4, 253.6, 269.6 and so on,
        // so nearer boards look wider. Each dark line also gets longer and thicker with i.
        float y = 236 + i * i * 2.4f + i * 4;
        c.fill(box(150 - i * 8, y, 390 + i * 10, y + 1.5f + i * 0.3f), rgb(30, 20, 14), 0.8f);
    }
    // Piles under the pier: the condition holds only for the outer two at 120 and 420, which start
    // 40 lower at y 240 because they stand nearer the viewer than the inner two at 210 and 340.
    for (float x : {210.f, 340.f, 120.f, 420.f})
        c.fill(box(x, 200 + (x < 200 || x > 400 ? 40 : 0), x + 10, H), rgb(34, 26, 20));
    lantern(c, 345, 190, 0.8f, hue::lamp);
    // The vignette is drawn last so that it darkens everything already on the canvas.
    c.vignette(0.5f);
}

// The harbour: a row of houses on the quay, three boats on the water, posts with hanging strands,
// and a woman mending a net by a lantern.
void hafen(Canvas& c) {
    night_sky(c, 200, 11);
    clouds(c, 0, 120, rgb(60, 66, 84), 0.6f, 12);
    sea(c, 200, 13);
    // Six houses 75 apart from x 20. Their heights come from 40 + (13·i mod 20), giving 40, 53,
    // 46, 59, 52 and 45, so the roofline varies without random draws.
    for (int i = 0; i < 6; ++i)
        house(c, 20 + i * 75, 200, 62, 40 + (i * 13) % 20, rgb(96, 84, 70), true, 14 + i);
    // The quay strip is drawn after the houses so that it covers their feet, then textured.
    c.fill(box(0, 200, W, 218), vgrad(rgb(80, 76, 70), rgb(40, 38, 36), 200, 218));
    c.texture(box(0, 200, W, 218), 0.4f, 3, 15);
    // The boats differ in size and colour; the lower the base y, the nearer the boat looks, and
    // the scale follows roughly.
    boat(c, 120, 260, 1.0f, rgb(90, 50, 36));
    boat(c, 330, 282, 1.3f, rgb(60, 70, 80));
    boat(c, 480, 250, 0.7f, rgb(100, 80, 40));
    // Two tall posts at the left and right edges, each with eight thin strands to its right whose
    // tops alternate between 160 and 164.
    for (float x : {40.f, 470.f}) {
        c.fill(box(x, 150, x + 3, 200), rgb(50, 40, 30));
        for (int k = 0; k < 8; ++k)
            c.fill(box(x + 4 + k * 8, 160 + (k % 2) * 4, x + 5 + k * 8, 200), rgb(70, 64, 50),
                   0.6f);
    }
    lantern(c, 230, 180, 1.0f, hue::lamp);
    // Hanna, grey-haired, on an upturned crate, the net she mends over her knees.
    crate(c, 250, 216, 18, 16);
    seated_figure(c, 256, 198, 64, rgb(60, 50, 56), rgb(170, 170, 166));
    net(c, polygon({{262, 184}, {286, 182}, {292, 216}, {266, 218}}), 4, rgb(150, 140, 110), 17);
    c.vignette(0.5f);
}

// The beach: a far dark ridge on the right only, a pale near ridge, six slanted shapes on the
// sand, a barrel and a pale patch of ground.
void strand(Canvas& c) {
    night_sky(c, 150, 21);
    clouds(c, 0, 140, rgb(70, 74, 90), 0.55f, 22);
    moon(c, 120, 50, 16);
    sea(c, 150, 23);
    // This ridge is limited to x 380 to W, so the open sea stays visible on the left.
    ridge(c, 150, 120, 0.01f, rgb(40, 40, 46), rgb(16, 16, 20), 24, 380, W);
    ridge(c, 250, 30, 0.012f, rgb(86, 84, 80), rgb(40, 38, 36), 25);
    c.texture(box(0, 220, W, H), 0.5f, 2.5f, 26);
    // Six four-sided shapes, 75 apart. Their y cycles 270, 288, 306 through i mod 3, and each
    // rises 8 + i towards its right end, so no two tilt alike.
    for (int i = 0; i < 6; ++i) {
        float x = 60 + i * 75, y = 270 + (i % 3) * 18;
        c.fill(polygon({{x, y}, {x + 60, y - 8 - i}, {x + 64, y - 2}, {x + 4, y + 6}}),
               vgrad(rgb(110, 80, 50), rgb(50, 34, 20), y - 10, y + 6));
    }
    barrel(c, 330, 300, 34, 44);
    // A pale polygon laid over the sand at alpha 0.8.
    c.fill(polygon({{140, 320}, {230, 300}, {260, 330}, {150, 338}}), rgb(160, 150, 130), 0.8f);
    c.glow(120, 180, 140, rgb(60, 70, 90), 0.3f);
    c.vignette(0.55f);
}

// The market square: houses at both sides, a tower in the distance, cobbles, a well with a notice,
// the gallows tree with its chain, and lamplight on the right.
void marktplatz(Canvas& c) {
    night_sky(c, 180, 31);
    clouds(c, 0, 110, rgb(60, 64, 80), 0.5f, 32);
    // A dark silhouette rising behind the left house gives the roofline beyond it.
    c.fill(polygon({{0, 120}, {60, 90}, {120, 120}, {120, 200}, {0, 200}}), rgb(30, 30, 36));
    house(c, 10, 230, 110, 80, rgb(90, 82, 70), true, 33);
    house(c, 400, 230, 150, 90, rgb(104, 88, 70), true, 34);
    // The distant tower: a grey shaft with a pointed roof whose peak is at (275, 60).
    c.fill(box(250, 120, 300, 200), rgb(70, 70, 72));
    c.fill(polygon({{240, 120}, {275, 60}, {310, 120}}), rgb(40, 40, 46));
    c.fill(box(0, 230, W, H), vgrad(rgb(70, 66, 62), rgb(30, 28, 26), 230, H));
    // Cobbles in rows 10 apart; every other row starts 10 further right, so the stones stagger.
    // The alpha grows down the picture, from 0.27 at y 236 to about 0.58 at y 330, so the near
    // stones stand out more.
    for (int y = 236; y < H; y += 10)
        for (int x = (y / 10) % 2 * 10; x < W; x += 20)
            c.fill(box(x + 1, y + 1, x + 18, y + 8, 2), rgb(90, 86, 80), 0.25f + (y - 230) / 300.f);
    // The well: a dark base ellipse, a shaded body and a dark mouth. The order matters, because
    // the mouth must lie over the body's top edge.
    c.fill(ellipse(250, 270, 46, 14), rgb(60, 60, 64));
    c.fill(box(206, 246, 294, 270), vgrad(rgb(110, 106, 100), rgb(50, 48, 46), 246, 270));
    c.fill(ellipse(250, 246, 44, 10), rgb(20, 30, 40));
    // The gallows tree is one jagged polygon with a branch reaching right to (190, 80), where the
    // chain hangs.
    c.fill(
        polygon({{160, 230}, {164, 120}, {150, 90}, {172, 110}, {190, 80}, {176, 130}, {172, 230}}),
        rgb(20, 18, 16));
    // The rusty chain on the gallows tree, the notice nailed to the well.
    for (int i = 0; i < 8; ++i)
        c.fill(ellipse(184, 90 + i * 6.f, i % 2 ? 1.2f : 2.2f, 3), rgb(110, 60, 36));
    // The notice is scribbled writing placed on the well's face, inside 238–262 by 250–266.
    writing(c, 238, 250, 262, 266, 3, 36);
    // Warm glow on the right, with a lantern drawn afterwards so its body lies over the glow.
    c.glow(470, 200, 160, hue::lamp, 0.45f);
    lantern(c, 390, 170, 0.9f, hue::lamp);
    fog(c, 180, 260, 0.3f, 35);
    c.vignette(0.5f);
}

// The inn's taproom: a warm wash, beams, a fireplace with flames, the counter and a shelf of
// bottles, three figures as simple ellipses, and two lanterns.
void ankerkrug(Canvas& c) {
    c.wash(vgrad(rgb(70, 46, 30), rgb(30, 20, 14), 0, H));
    c.texture(box(0, 0, W, H), 0.3f, 8, 41);
    // Ceiling joists every 110 pixels, tied together by the beam drawn next.
    for (int x = 0; x < W; x += 110) c.fill(box(x, 0, x + 14, 60), rgb(40, 26, 16));
    c.fill(box(0, 40, W, 56), rgb(46, 30, 18));
    // The fireplace is a stone wall with a dark rounded opening, an orange glow, and five flame
    // tongues whose tips alternate between 250 and 230.
    stone_wall(c, 380, 120, 540, 300, rgb(110, 96, 84), 30, 16, 42);
    c.fill(box(410, 200, 510, 300, 6), rgb(12, 8, 6));
    c.glow(460, 280, 170, rgb(255, 120, 40), 0.9f);
    for (int i = 0; i < 5; ++i)
        c.fill(polygon({{430 + i * 15.f, 300},
                        {440 + i * 15.f, 250 - (i % 2) * 20.f},
                        {450 + i * 15.f, 300}}),
               rgb(255, 170, 60), 0.8f);
    // The counter front, its lighter top edge, and four pale rounded shapes standing on it.
    c.fill(box(0, 230, 250, 300), vgrad(rgb(110, 74, 44), rgb(50, 32, 20), 230, 300));
    c.fill(box(0, 224, 260, 234), rgb(130, 90, 54));
    for (int i = 0; i < 4; ++i)
        c.fill(box(30 + i * 50, 200, 50 + i * 50, 224, 4), rgb(170, 140, 90));
    c.fill(ellipse(130, 170, 22, 26), rgb(80, 60, 50));
    c.fill(box(100, 190, 160, 230, 10), rgb(90, 60, 40));
    // Body and head for the figure on the right; the white hair and knitting drawn further down
    // sit on this same spot.
    c.fill(ellipse(420, 300, 30, 40), rgb(40, 30, 30));
    c.fill(ellipse(420, 250, 15, 17), rgb(70, 56, 48));
    // Body and head for the figure in the middle, whose bandaged arm follows.
    c.fill(ellipse(300, 280, 24, 34), rgb(40, 44, 60));
    c.fill(ellipse(300, 238, 13, 15), rgb(90, 70, 56));
    // Matthis's bandaged arm on the table, his grog untouched before him.
    stroke(c, {310, 268}, {336, 290}, 9, rgb(226, 220, 204));
    // The untouched grog: a small rounded box at the end of the arm.
    c.fill(box(340, 284, 350, 300, 2), rgb(150, 110, 70));
    // Greta's white hair and her knitting.
    c.fill(ellipse(420, 244, 14, 10), rgb(214, 210, 200));
    // Two crossed thin strokes make the knitting needles, and a red ball of wool lies beneath
    // them.
    stroke(c, {404, 276}, {436, 266}, 1.2f, rgb(200, 200, 190));
    stroke(c, {404, 266}, {436, 276}, 1.2f, rgb(200, 200, 190));
    c.fill(ellipse(420, 284, 8, 6), rgb(150, 40, 40));
    // Jamaica rum and French brandy on the shelf behind the landlord; old
    // oars along the beam.
    c.fill(box(20, 124, 240, 130), rgb(60, 40, 24));
    // Ten bottles 21 apart. Each one whose index is divisible by 3 (0, 3, 6, 9) is brown, the rest
    // are green; a narrow neck sits on each.
    for (int i = 0; i < 10; ++i) {
        const float x = 30 + i * 21.f;
        const Color glass = i % 3 ? rgb(40, 70, 40) : rgb(110, 60, 24);
        c.fill(box(x, 100, x + 9, 124, 3), glass);
        c.fill(box(x + 3, 92, x + 6, 102), glass);
    }
    // Two oars on the beam at y 44 and 52. The shaft runs from 40 to 300 + y, and the blade
    // ellipse sits 20 beyond that, at 364 and 372.
    for (float y : {44.f, 52.f}) {
        stroke(c, {40, y}, {300 + y, y}, 3, rgb(120, 96, 64));
        c.fill(ellipse(320 + y, y, 22, 5), rgb(110, 86, 56));
    }
    c.fill(box(280, 300, 360, 310), rgb(90, 62, 40));
    lantern(c, 200, 90, 0.9f, hue::lamp);
    lantern(c, 330, 80, 0.8f, hue::lamp);
    // The floor strip goes on last before the vignette, so it cuts off the bottoms of everything
    // above it in one straight line.
    c.fill(box(0, 310, W, H), rgb(36, 26, 18));
    c.vignette(0.55f);
}

// The wine cellar: a stone wall, two rows of barrels, crates, a tub, stacked lanterns, a dark
// opening with a cold glow, and a ladder.
void weinkeller(Canvas& c) {
    c.wash(solid(rgb(30, 26, 24)));
    stone_wall(c, 0, 0, W, H, rgb(90, 84, 76), 44, 22, 51);
    // The dark vault over the wall dips to y 10 at the middle and falls to 60 at both sides.
    c.fill(polygon({{0, 0}, {W, 0}, {W, 60}, {W / 2, 10}, {0, 60}}), rgb(20, 18, 16));
    // The back row of five is drawn first and is shifted 31, half a barrel's spacing, so the front
    // row of six overlaps it like a stack.
    for (int i = 0; i < 6; ++i) barrel(c, 180 + i * 62, 300, 56, 74);
    for (int i = 0; i < 5; ++i) barrel(c, 210 + i * 62, 226, 56, 70);
    crate(c, 40, 320, 60, 52);
    crate(c, 90, 320, 50, 53);
    // The tub of train oil and the stack of lanterns beside it.
    barrel(c, 142, 324, 38, 24);
    c.fill(ellipse(161, 300, 17, 3), rgb(40, 34, 20));
    // Three lanterns in a pyramid, two below and one on top between them. Each has a body, a
    // lighter pane, a roof and a handle bar above.
    for (auto [x, y] : std::vector<Pt>{{100, 267}, {118, 267}, {109, 249}}) {
        c.fill(box(x - 7, y - 18, x + 7, y, 2), rgb(70, 66, 56));
        c.fill(box(x - 5, y - 15, x + 5, y - 3), rgb(120, 104, 70));
        c.fill(polygon({{x - 8, y - 18}, {x, y - 24}, {x + 8, y - 18}}), rgb(50, 46, 40));
        stroke(c, {x - 4, y - 27}, {x + 4, y - 27}, 1.5f, rgb(50, 46, 40));
    }
    // A dark oval opening in the wall, with a blue-green glow laid over it.
    c.fill(ellipse(60, 180, 44, 70), rgb(6, 6, 8));
    c.glow(60, 190, 80, rgb(60, 90, 110), 0.4f);
    // A ladder: two rails 40 apart, with rungs every 34 from y 60.
    c.fill(box(500, 40, 512, H), rgb(60, 42, 26));
    c.fill(box(540, 40, 552, H), rgb(60, 42, 26));
    for (int y = 60; y < H; y += 34) c.fill(box(500, y, 552, y + 6), rgb(70, 50, 30));
    lantern(c, 300, 70, 0.8f, hue::lamp);
    c.fill(box(0, 320, W, H), rgb(26, 22, 20));
    c.vignette(0.6f);
}

// The smugglers' passage: a radial gradient lit from the far end, the cave mouth around it, a
// floor, two leaning timbers and two lanterns.
void schmugglergang(Canvas& c) {
    c.wash(solid(rgb(14, 14, 18)));
    // Every pixel is blended at full alpha. Dividing dx by half the width and dy by half the
    // height makes t an elliptical distance from (W/2, 0.45·H), clamped at 1: the centre gets the
    // green-blue colour, and the ellipse's edge and everything beyond it get the brown.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float dx = (x - W / 2) / (W / 2), dy = (y - H * 0.45f) / (H / 2);
            float t = std::min(1.f, std::sqrt(dx * dx + dy * dy));
            c.blend(x, y, mix(rgb(30, 50, 56), rgb(70, 64, 58), t), 1);
        }
    // The cave frame is centred on the same point as the gradient, so the lit area shows through
    // its opening.
    cave_frame(c, W / 2, H * 0.45f, 120, 100, rgb(72, 66, 60), 61);
    c.fill(polygon({{150, H}, {250, 200}, {310, 200}, {410, H}}), rgb(38, 34, 30));
    // Two timbers: the one at 200 leans right and meets the floor's top near 260, the one at 360
    // leans left to 300; x < 280 picks the direction. Each is 3 wide at the top and 4 at the base.
    for (float x : {200.f, 360.f})
        c.fill(polygon({{x, H},
                        {x + (x < 280 ? 60 : -60), 210},
                        {x + (x < 280 ? 63 : -57), 210},
                        {x + 4, H}}),
               rgb(20, 18, 16));
    lantern(c, 120, 120, 0.7f, hue::lamp);
    lantern(c, 440, 140, 0.5f, hue::lamp);
    c.glow(W / 2, H * 0.45f, 120, rgb(80, 140, 150), 0.4f);
    c.vignette(0.5f);
}

// The grotto: sea-lit water with caustic light on the rock above, the cave frame, a rock shelf
// with a rowing boat, crates and a red lantern.
void grotte(Canvas& c) {
    c.wash(vgrad(rgb(20, 60, 66), rgb(8, 20, 24), 0, H));
    // Rippling light on the top 200 rows: a sine in x is warped by fbm noise, and only its
    // positive half adds light. The amount fades linearly to nothing at y 200, so at y 100 the
    // most it gets is alpha 0.06.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < W; ++x) {
            float n = std::sin(x / 17.f + 3 * fbm(x / 60.f, y / 30.f, 3, 71));
            c.blend(x, y, hue::sea_light, 0.12f * std::max(0.f, n) * (1 - y / 200.f));
        }
    // The water begins at 230, below the band of rippling light, and reaches to the bottom edge.
    water_surface(c, 230, H, rgb(6, 30, 34), rgb(60, 160, 150), 72);
    cave_frame(c, 300, 170, 300, 200, rgb(60, 70, 70), 73);
    c.fill(polygon({{20, 300}, {180, 250}, {300, 260}, {260, 320}, {0, 340}}), rgb(40, 44, 44));
    rowing_boat(c, 170, 268, 0.9f, rgb(80, 56, 36));
    // Three crates, each 44 further right and 6 higher than the last, so they step back along the
    // shelf.
    for (int i = 0; i < 3; ++i) crate(c, 300 + i * 44, 280 - i * 6, 40, 74 + i);
    // The lantern here uses the red lamp colour, unlike the lamp colour in the other rooms.
    lantern(c, 420, 230, 0.8f, hue::lamp_red);
    c.glow(40, 150, 200, hue::sea_light, 0.35f);
    c.vignette(0.45f);
}

// A half-flooded chamber: the cave frame, a pale band scattered with small ellipses, water from
// 250 down, a rock ledge, and a figure on it made of three ellipses.
void flutkammer(Canvas& c) {
    c.wash(vgrad(rgb(26, 40, 44), rgb(10, 16, 18), 0, H));
    cave_frame(c, 280, 150, 260, 160, rgb(56, 60, 60), 81);
    // A faint pale band from 110 to 120, with 90 small pale ellipses thrown at random over y
    // 100–124 along it.
    c.fill(box(0, 110, W, 120), rgb(200, 190, 170), 0.15f);
    Rng r(82);
    for (int i = 0; i < 90; ++i)
        c.fill(ellipse(r.range(0, W), r.range(100, 124), 3, 2), rgb(180, 176, 160), 0.6f);
    water_surface(c, 250, H, rgb(8, 26, 30), rgb(70, 140, 140), 83);
    c.fill(polygon({{340, 250}, {380, 200}, {520, 196}, {540, 250}}),
           vgrad(rgb(70, 70, 66), rgb(30, 30, 30), 196, 250));
    // Body, face and a pale top over the face make the figure on the ledge.
    c.fill(ellipse(440, 190, 36, 22), rgb(70, 62, 40));
    c.fill(ellipse(420, 172, 13, 14), rgb(150, 110, 90));
    c.fill(ellipse(420, 164, 14, 8), rgb(200, 200, 196));
    c.glow(300, 60, 160, rgb(80, 150, 150), 0.35f);
    c.vignette(0.55f);
}

// The chapel: a stone wall with a pointed window showing the storm, an altar with seven candles, a
// board with lines, a hanging ship, the new beams, and a kneeling figure behind a pew.
void kapelle(Canvas& c) {
    c.wash(solid(rgb(40, 38, 40)));
    stone_wall(c, 0, 0, W, H, rgb(112, 106, 98), 38, 20, 91);
    // The dark arch is drawn first and the storm is shown in an arch inset by 10 at the sides and
    // 12 at the peak, so a dark frame stays around the view.
    c.fill(polygon({{230, 260}, {230, 90}, {280, 40}, {330, 90}, {330, 260}}), rgb(20, 24, 40));
    storm_view(c, polygon({{240, 250}, {240, 95}, {280, 52}, {320, 95}, {320, 250}}),
               {0.8f, 0.15f, 0}, 92);
    // The mullion and the transom are drawn after the storm, so they lie across it.
    c.fill(box(278, 52, 282, 250), rgb(30, 30, 40));
    c.fill(box(240, 150, 320, 154), rgb(30, 30, 40));
    c.glow(280, 150, 160, rgb(90, 110, 180), 0.15f);
    c.fill(box(180, 250, 380, 300), vgrad(rgb(140, 130, 110), rgb(70, 64, 56), 250, 300));
    c.fill(box(170, 244, 390, 252), rgb(200, 190, 170));
    // Seven candles 16 apart. Their tops step 220, 214, 208 through i mod 3, and the glow sits 6
    // above each top, where the flame would be.
    for (int i = 0; i < 7; ++i) {
        float x = 60 + i * 16;
        c.fill(box(x, 220 - i % 3 * 6, x + 5, 250), rgb(230, 220, 190));
        c.glow(x + 2.5f, 214 - i % 3 * 6, 30, hue::lamp, 0.7f);
    }
    // A dark board with six pale lines whose right ends pull back by (7·i mod 30): 0, 7, 14, 21,
    // 28 and 5.
    c.fill(box(420, 130, 520, 230, 4), rgb(60, 50, 40));
    for (int i = 0; i < 6; ++i)
        c.fill(box(432, 144 + i * 14, 508 - (i * 7) % 30, 148 + i * 14), rgb(180, 160, 120), 0.7f);
    // A thin cord from the ceiling, then a small boat at scale 0.35 hanging on it.
    c.fill(box(279, 0, 281, 30), rgb(40, 30, 20));
    boat(c, 280, 46, 0.35f, rgb(110, 70, 40));
    c.fill(box(0, 300, W, H), vgrad(rgb(60, 56, 52), rgb(30, 28, 26), 300, H));
    // The new roof's pale beams overhead, the little anchor cut in one.
    for (float y : {6.f, 26.f}) c.fill(box(0, y, W, y + 10), rgb(200, 170, 120));
    stroke(c, {420, 9}, {420, 16}, 1.5f, rgb(120, 90, 60));
    stroke(c, {416, 11}, {424, 11}, 1.5f, rgb(120, 90, 60));
    stroke(c, {415, 15}, {425, 15}, 1.5f, rgb(120, 90, 60));
    // Anselm kneeling in the front pew, his back to us.
    figure(c, 230, 350, 120, rgb(24, 22, 26), rgb(120, 110, 100));
    // The pew is drawn after the figure so its back and front hide his lower body, leaving only
    // his shoulders and head showing above it.
    c.fill(box(40, 286, 520, 300, 2), rgb(70, 48, 30));
    c.fill(box(40, 300, 520, H, 0), vgrad(rgb(60, 40, 24), rgb(30, 20, 12), 300, H));
    c.vignette(0.5f);
}

// View from the bell tower: the island at night seen between stone walls, with the bell hanging at
// the top of the opening.
void glockenturm(Canvas& c) {
    night_sky(c, 210, 101);
    moon(c, 380, 70, 14);
    clouds(c, 0, 130, rgb(60, 66, 84), 0.45f, 102);
    sea(c, 210, 103);
    ridge(c, 220, 60, 0.01f, rgb(40, 46, 38), rgb(20, 24, 20), 104, 0, 300);
    lighthouse(c, 110, 180, 70, false);
    // The wreck far out on the reef, the manor with its one lit window, the
    // pale lights over the moor, the village's roofs close below.
    wreck_hull(c, 470, 214, 0.12f);
    manor(c, 190, 222, 70, 16, 9);
    // Three wisps whose y grows by x/20, giving 243, 247 and 252.5, so the farther right, the
    // lower.
    for (float x : {60.f, 140.f, 250.f}) wisp(c, x, 240 + x / 20, 0.5f);
    for (int i = 0; i < 5; ++i) house(c, 300 + i * 45, 250, 36, 20, rgb(80, 74, 64), true, 105 + i);
    fog(c, 150, 260, 0.4f, 110);
    // Stone walls on the left, right and bottom frame the view, and the dark ceiling polygon
    // closes the top; they are drawn after the landscape so that they cover its edges.
    stone_wall(c, 0, 0, 40, H, rgb(110, 104, 96), 40, 20, 111);
    stone_wall(c, 520, 0, W, H, rgb(110, 104, 96), 40, 20, 112);
    stone_wall(c, 0, 290, W, H, rgb(110, 104, 96), 40, 20, 113);
    c.fill(polygon({{40, 0}, {W - 40, 0}, {W - 40, 40}, {W / 2, 20}, {40, 40}}), rgb(30, 28, 26));
    // The bell is a trapezoid 100 wide at the top and 140 at its rim at y 70, shaded from brass to
    // dark.
    c.fill(polygon({{230, 0}, {330, 0}, {350, 70}, {210, 70}}),
           vgrad(hue::brass, rgb(70, 50, 20), 0, 70));
    c.vignette(0.45f);
}

// The keepers' sign cut in their slabs: a small tower sending out rays.
void tower_mark(Canvas& c, float x, float y, float s, Color cut) {
    // The tower body is a trapezoid 4·s wide at its top (y − 4·s) and 6·s at its base (y + 8·s),
    // so it narrows upwards.
    c.fill(polygon({{x - 3 * s, y + 8 * s},
                    {x - 2 * s, y - 4 * s},
                    {x + 2 * s, y - 4 * s},
                    {x + 3 * s, y + 8 * s}}),
           cut);
    // Eight rays from just below the top: four angles on each side, mirrored in x but not in y, so
    // negative angles point up and positive ones point down. With s = 1 and a = 0.5, a ray ends
    // about 10.5 across and 5.75 below its start height.
    for (float a : {-0.5f, -0.15f, 0.15f, 0.5f})
        for (int side : {-1, 1})
            stroke(c, {x + side * 4 * s, y - 5 * s},
                   {x + side * 12 * s * std::cos(a), y - 5 * s + 12 * s * std::sin(a)}, s, cut);
}

// The crypt: a stone wall, pillars, a dark vault, a tomb chest with lines and the keepers' mark on
// its lid, and a row of floor slabs each carrying the mark.
void krypta(Canvas& c) {
    c.wash(solid(rgb(24, 22, 24)));
    stone_wall(c, 0, 0, W, H, rgb(80, 78, 76), 50, 26, 121);
    // Two pillars at 60 and 500, each 40 wide, shaded from light to dark downwards.
    for (float x : {60.f, 500.f})
        c.fill(box(x - 20, 0, x + 20, H), vgrad(rgb(96, 92, 88), rgb(40, 38, 36), 0, H));
    c.fill(polygon({{80, 0}, {280, 80}, {480, 0}}), rgb(14, 12, 14));
    c.fill(box(150, 220, 420, 300, 4), vgrad(rgb(140, 134, 124), rgb(70, 66, 60), 220, 300));
    c.fill(polygon({{140, 220}, {430, 220}, {400, 190}, {170, 190}}), rgb(160, 152, 140));
    // Four inscription lines on the chest's front, each 20 shorter than the last.
    for (int i = 0; i < 4; ++i)
        c.fill(box(200, 232 + i * 14, 370 - i * 20, 236 + i * 14), rgb(50, 46, 42), 0.8f);
    tower_mark(c, 285, 206, 1.1f, rgb(60, 56, 50));
    lantern(c, 460, 160, 0.6f, hue::lamp);
    c.fill(box(0, 300, W, H), rgb(30, 28, 28));
    // Slab beside slab in the floor, each with the keepers' tower.
    for (int i = 0; i < 6; ++i) {
        const float x = 20 + i * 90.f;
        c.fill(polygon({{x, H}, {x + 10, 304}, {x + 74, 304}, {x + 84, H}}),
               vgrad(rgb(70, 66, 62), rgb(110, 104, 96), 304, H));
        tower_mark(c, x + 42, 320, 0.7f, rgb(40, 38, 36));
    }
    c.vignette(0.65f);
}

// The cliff path: sky and sea, the lighthouse behind a ridge, a worn path with one man's prints
// going up, sheep on the slope, and a shepherd.
void klippenpfad(Canvas& c) {
    night_sky(c, 170, 131);
    clouds(c, 0, 140, rgb(66, 70, 88), 0.55f, 132);
    moon(c, 470, 50, 15);
    sea(c, 170, 133);
    ridge(c, 140, 90, 0.008f, rgb(44, 52, 40), rgb(22, 26, 20), 134, 0, 260);
    lighthouse(c, 150, 150, 124, false);  // its foot hidden behind the ridge
    ridge(c, 230, 50, 0.01f, rgb(64, 74, 50), rgb(28, 32, 24), 135);
    c.texture(box(0, 200, W, H), 0.35f, 3, 136);
    // The path is one zigzag polygon drawn at alpha 0.7, so the ground texture shows through.
    c.fill(
        polygon({{280, H}, {330, 250}, {300, 220}, {250, 200}, {270, 220}, {300, 250}, {230, H}}),
        rgb(110, 100, 80), 0.7f);
    // One man's heavy boots, going up the path towards the tower, not back.
    boot_prints(c, {256, 326}, {9, -13}, 7, {0.8f, 0.08f}, {6, 0}, false);
    // Seven sheep-like shapes at random spots in 330–540 by 250–320, each a pale body with a dark
    // head 13 to the right and 4 up.
    Rng r(137);
    for (int i = 0; i < 7; ++i) {
        float x = r.range(330, 540), y = r.range(250, 320);
        c.fill(ellipse(x, y, 14, 9), rgb(190, 186, 170));
        c.fill(ellipse(x + 13, y - 4, 5, 4), rgb(40, 36, 34));
    }
    // A standing figure, and a thin pole beside it from 190 to 262.
    c.fill(ellipse(420, 240, 10, 24), rgb(60, 50, 40));
    c.fill(ellipse(420, 210, 8, 8), rgb(160, 120, 96));
    c.fill(box(432, 190, 434, 262), rgb(50, 40, 30));
    c.vignette(0.5f);
}

// The lighthouse room: a dimmed stone wall, a spiral stair round a central post, a window onto the
// storm, the door swung in, knocked-over oil cans, keys on their hooks, and a dark patch on the
// floor.
void leuchtturm(Canvas& c) {
    c.wash(vgrad(rgb(60, 58, 56), rgb(24, 22, 22), 0, H));
    stone_wall(c, 0, 0, W, H, rgb(150, 146, 136), 48, 24, 141);
    // A gradient from black to black drawn at 0.35 is a flat darkening of the whole wall.
    c.fill(box(0, 0, W, H), vgrad(rgb(0, 0, 0), rgb(0, 0, 0), 0, H), 0.35f);
    // Nine steps 26 apart. Each outer end swings round the post at 300 by 160·sin(0.8·i): 300 for
    // i = 0, about 460 for i = 2, about 291 for i = 4 and about 141 for i = 6, so the steps wind
    // to both sides.
    for (int i = 0; i < 9; ++i) {
        float y = 40 + i * 26, x = 300 + 160 * std::sin(i * 0.8f);
        c.fill(polygon({{300, y + 30}, {x, y}, {x + 20, y + 8}, {300, y + 40}}),
               vgrad(rgb(100, 80, 60), rgb(50, 40, 30), y, y + 40));
    }
    // The central post stops at 300, where the floor band begins.
    c.fill(box(294, 0, 306, 300), rgb(60, 56, 52));
    // A dark frame first, then the storm inside a rounded box inset by 6.
    c.fill(box(34, 54, 156, 300, 6), rgb(20, 16, 14));
    storm_view(c, box(40, 60, 150, 300, 6), {0.9f, 0.2f, 0.2f}, 142, 0.55f);
    // The door, swung in by the wind.
    c.fill(polygon({{150, 60}, {196, 46}, {196, 316}, {150, 300}}),
           vgrad(rgb(70, 52, 36), rgb(34, 26, 20), 46, 316));
    c.fill(box(0, 290, W, H), vgrad(rgb(80, 70, 60), rgb(40, 34, 30), 290, H));
    // The oil cans knocked over, all empty, and Jorin's keys in their places.
    for (int i = 0; i < 4; ++i)
        oil_can(c, {390 + i * 36.f, 326 - (i % 2) * 6.f}, 1, i % 3 ? 1.57f : -1.4f);
    // Five keys 22 apart on alternating heights. Each has a dark nail, a brass shank hanging from
    // it, a ring at the top and a square bit at the bottom right.
    for (int i = 0; i < 5; ++i) {
        const float x = 400 + i * 22.f, y = 150 + (i % 2) * 6.f;
        c.fill(ellipse(x, y, 1.5f, 1.5f), rgb(30, 28, 26));
        stroke(c, {x, y + 6}, {x, y + 20}, 1.8f, hue::brass);
        c.fill(ellipse(x, y + 5, 3.5f, 3.5f), hue::brass);
        c.fill(box(x, y + 16, x + 4, y + 20), hue::brass);
    }
    // A dark patch on the floor with a faint orange glow laid over it.
    c.fill(polygon({{180, 320}, {270, 310}, {280, 336}, {170, 338}}), rgb(20, 16, 12));
    c.glow(225, 322, 60, rgb(255, 150, 60), 0.3f);
    c.vignette(0.55f);
}

// The lantern room: storm panes all round with the sea and the ship's light
// in the north; in the middle the cold burner on its brass stand, the cut
// stump of its wick, the lens behind it; tinder, steel and flint at hand.
void laterne(Canvas& c) {
    // The ship's light is a small bright glow at (470, 212), just above the sea's horizon at 220.
    night_sky(c, 220, 151);
    clouds(c, 30, 180, rgb(60, 66, 84), 0.5f, 152);
    sea(c, 220, 153);
    c.glow(470, 212, 20, rgb(255, 210, 140), 0.9f);
    rain(c, 0.4f, 154);
    const Color iron = rgb(30, 30, 34);
    // Four iron posts split the view into three panes.
    for (float x : {0.f, 180.f, 370.f, 550.f}) c.fill(box(x, 0, x + 12, 262), iron);
    // Each pane gets three diagonal bars 60 apart, each one slanting 60 to the right over its drop
    // from 24 to 250. The top and bottom frames are drawn next, so they cover the ends of the
    // bars.
    for (float x0 : {12.f, 192.f, 382.f})  // the diagonal bars of storm panes
        for (int k = 0; k < 3; ++k)
            stroke(c, {x0 + k * 60.f, 24}, {x0 + k * 60.f + 60, 250}, 1.5f, iron, 0.9f);
    c.fill(box(0, 0, W, 24), iron);
    c.fill(box(0, 250, W, 262), iron);
    c.fill(box(0, 262, W, H), vgrad(rgb(60, 54, 48), rgb(30, 26, 24), 262, H));
    // The lens: a tall panel in a brass frame, a bull's eye ringed with prisms.
    const float lx = 280, ly = 150;
    // The brass frame, then the glass inset by 6 on every side.
    c.fill(box(lx - 84, ly - 110, lx + 84, ly + 100, 4), hue::brass);
    c.fill(box(lx - 78, ly - 104, lx + 78, ly + 94), rgb(40, 56, 66));
    // Seven prism rings from the outside in. Ring k is 11·k by 13·k with a band 3 wide, so the
    // outermost is 77 by 91. The new dist takes the larger of the ring's distance and the distance
    // to a box 76 by 97 around the glass centre; with negative meaning inside, as the wall test
    // further down uses it, this keeps only the part of each ring inside the glass. Alpha rises
    // from 0.39 on the innermost ring to 0.63 on the outermost.
    for (int k = 7; k >= 1; --k) {
        Shape ring = cut(ellipse(lx, ly - 6, k * 11.f, k * 13.f),
                         ellipse(lx, ly - 6, k * 11.f - 3, k * 13.f - 3));
        auto d = ring.dist;
        ring.dist = [d, lx, ly](float x, float y) {
            return std::max(d(x, y), std::max(std::fabs(x - lx) - 76, std::fabs(y - ly + 5) - 97));
        };
        c.fill(ring, rgb(150, 180, 190), 0.35f + 0.04f * k);
    }
    // The bull's eye fills the hole left inside the smallest ring, which is 8 by 10 on the inside.
    c.fill(ellipse(lx, ly - 6, 9, 11), rgb(190, 214, 220), 0.6f);
    c.fill(box(lx - 84, ly - 12, lx + 84, ly - 8), hue::brass);
    // The burner on its stand, cold: oil font, wick tube, the wick cut off.
    Paint metal = [](float x, float) {
        return scale(hue::brass, 0.5f + 0.7f * std::max(0.f, 1 - std::fabs(x - 270) / 30));
    };
    // From the bottom up: stem, foot, oil font, its lit rim, wick tube, dark opening, the pale
    // flat stump of the wick, then a darker line along its cut.
    c.fill(box(lx - 6, 230, lx + 6, 330), metal);
    c.fill(box(lx - 30, 326, lx + 30, 336, 3), metal);
    c.fill(box(lx - 26, 196, lx + 26, 232, 6), metal);
    c.fill(ellipse(lx, 196, 26, 6), scale(hue::brass, 1.2f));
    c.fill(box(lx - 5, 170, lx + 5, 196), metal);
    c.fill(ellipse(lx, 170, 5, 2), rgb(20, 16, 12));
    c.fill(box(lx - 3, 165, lx + 3, 171), rgb(220, 210, 180));  // stump of wick, cut flat
    c.fill(box(lx - 3, 164, lx + 3, 166), rgb(120, 110, 90));
    // On the sill: the tinderbox open, the steel and a flint beside it.
    const float tx = 420, ty = 300;
    c.fill(box(tx, ty, tx + 50, ty + 22, 2),
           vgrad(rgb(120, 120, 124), rgb(60, 60, 64), ty, ty + 22));
    c.fill(box(tx + 4, ty + 3, tx + 46, ty + 12), rgb(26, 22, 20));  // the charred tinder
    c.fill(polygon({{tx, ty}, {tx + 50, ty}, {tx + 56, ty - 18}, {tx + 6, ty - 18}}),
           rgb(90, 90, 96));
    // The steel is three strokes forming a U with short raised ends, and the flint is a small grey
    // polygon further right.
    stroke(c, {tx + 64, ty + 16}, {tx + 96, ty + 16}, 3, rgb(50, 50, 56));
    stroke(c, {tx + 64, ty + 16}, {tx + 62, ty + 6}, 3, rgb(50, 50, 56));
    stroke(c, {tx + 96, ty + 16}, {tx + 98, ty + 6}, 3, rgb(50, 50, 56));
    c.fill(polygon(
               {{tx + 104, ty + 20}, {tx + 110, ty + 8}, {tx + 122, ty + 10}, {tx + 120, ty + 21}}),
           rgb(150, 150, 140));
    // Empty oil cans on the floor.
    for (float x : {60.f, 110.f}) {
        c.fill(box(x, 292, x + 34, 334, 3), vgrad(rgb(110, 100, 80), rgb(40, 36, 30), 292, 334));
        stroke(c, {x + 28, 292}, {x + 40, 278}, 2, rgb(80, 74, 60));
    }
    c.fill(box(150, 318, 196, 332, 3), rgb(70, 64, 52));  // one on its side
    c.vignette(0.4f);
}

// Steps cut into the bare rock, worn hollow in the middle, climbing steeply
// along the wall from the sea's green light below to the tower above.
void felsentreppe(Canvas& c) {
    // Rock steps climbing away: a dark wash, warm light from above left, green sea light from
    // below right, the wall with wet glints, thirteen steps, and the spectacles, a stain and a rag
    // on them.
    c.wash(vgrad(rgb(34, 32, 34), rgb(10, 10, 12), 0, H));
    c.glow(150, 10, 140, rgb(255, 180, 100), 0.45f);
    c.glow(470, 340, 200, hue::sea_light, 0.3f);
    std::vector<Pt> tread;
    // Fourteen step points shrinking by 0.84 each time towards (150, 30): i = 0 gives (410, 330),
    // i = 1 about (368, 282), and i = 13 about (177, 61). The far end therefore lies under the
    // warm glow at the top.
    for (int i = 0; i < 14; ++i) {
        const float k = std::pow(0.84f, float(i)), y = 30 + 300 * k, x = 150 + 260 * k;
        tread.push_back({x, y});
    }
    // The wall the steps are cut into, on the left and over them.
    Shape wall = polygon({{0, 0}, {W * 0.55f, 0}, {220, 80}, {260, 200}, {180, H}, {0, H}});
    c.fill(wall, vgrad(rgb(74, 70, 66), rgb(30, 28, 28), 0, H));
    c.texture(wall, 0.5f, 6, 163);
    // Counts down from 12 to 0, pairing each point with the next farther one, so the far steps are
    // painted first and the nearer ones cover them; thirteen steps come from fourteen points.
    for (size_t i = tread.size() - 1; i-- > 0;) {
        const Pt a = tread[i], b = tread[i + 1];
        // k runs from 1 at the nearest step towards 0 far up. For i = 0: k = 1, half-width w =
        // 168, and the rise is 0.55 × 48 = 26.4.
        const float k = (a.y - 30) / 300, w = 150 * k + 18, rise = (a.y - b.y) * 0.55f;
        // The sin and cos factors make every step's ends uneven: the left reach is 0.8 to 1.0 of w
        // and the right 0.5 to 0.9.
        const float left = a.x - w * (0.9f + 0.1f * std::sin(i * 2.1f)),
                    right = a.x + w * (0.7f + 0.2f * std::cos(i * 1.7f));
        // Tread, then the riser below it, chipped and uneven.
        Shape top = polygon({{left, a.y - rise},
                             {right, a.y - rise - 3 * k},
                             {right - 6 * k, a.y},
                             {left + 4 * k, a.y + 2 * k}});
        c.fill(top, vgrad(rgb(120, 112, 102), rgb(74, 68, 62), a.y - rise, a.y));
        // A dark ellipse a little right of the middle of each tread is the hollow worn by feet.
        c.fill(ellipse((left + right) / 2 + 6 * k, a.y - rise * 0.45f, w * 0.35f, rise * 0.3f + 1),
               rgb(40, 38, 36), 0.55f);
        Shape riser = polygon({{left + 4 * k, a.y + 2 * k},
                               {right - 6 * k, a.y},
                               {right - 8 * k, a.y + rise * 1.2f},
                               {left + 2 * k, a.y + rise * 1.3f}});
        c.fill(riser, vgrad(rgb(56, 52, 50), rgb(24, 22, 22), a.y, a.y + rise));
        c.texture(top, 0.35f, 3, 164 + i);
    }
    // Wet glints running down the rock.
    Rng r(165);
    // Forty random points in 10–240 by 10–320; only those at least 4 pixels inside the wall get a
    // drip, so none land on the steps or the open air.
    for (int i = 0; i < 40; ++i) {
        const float x = r.range(10, 240), y = r.range(10, 320);
        if (wall.dist(x, y) < -4) c.fill(ellipse(x, y, 1, 4), rgb(170, 200, 210), 0.5f);
    }
    // Jorin's spectacles on a step, one glass broken; a stain; a rag of oilskin.
    const Pt g = tread[2];
    for (float dx : {-10.f, 10.f})
        c.fill(cut(ellipse(g.x + dx, g.y - 12, 8, 6), ellipse(g.x + dx, g.y - 12, 6, 4)),
               rgb(190, 150, 70));
    stroke(c, {g.x - 2, g.y - 12}, {g.x + 2, g.y - 12}, 1.2f, rgb(190, 150, 70));
    // Only the left glass is filled in; the right one stays empty, and its shards are the glints
    // scattered to its right.
    c.fill(ellipse(g.x - 10, g.y - 12, 6, 4), rgb(160, 190, 200), 0.4f);
    glints(c, ellipse(g.x + 14, g.y - 6, 10, 3), 5, rgb(210, 230, 240), 166);
    // The stain lies 40 left of tread[3], which is about (304, 208), so it sits near (264, 202).
    c.fill(ellipse(tread[3].x - 40, tread[3].y - 6, 16, 5), rgb(40, 14, 12), 0.8f);
    // The oilskin rag has fixed coordinates and does not follow the step points.
    c.fill(polygon({{232, 150}, {250, 146}, {246, 170}, {236, 166}}), rgb(170, 150, 60));
    c.vignette(0.5f);
}

// The village street, the forge, the church's yard and house.

// Boards of a floor or a wall, running across from y0 down to y1.
void boards(Canvas& c, float y0, float y1, Color wood, float gap, uint32_t seed) {
    // The whole band is shaded from the wood colour down to 0.45 of it.
    c.fill(box(0, y0, W, y1), vgrad(wood, scale(wood, 0.45f), y0, y1));
    // Each gap grows by how far it lies below y0: with y0 250 and gap 8, the lines fall at 258,
    // about 267.1, then about 277.3, so the boards widen towards the viewer.
    for (float y = y0 + gap; y < y1; y += gap * (1 + (y - y0) / 60))
        c.fill(box(0, y, W, y + 1.2f), scale(wood, 0.35f), 0.8f);
    c.texture(box(0, y0, W, y1), 0.25f, 3, seed);
}

// The guest room: striped wallpaper, a window onto the storm, a board floor, a curtained bed, a
// chest with brass, a warm tiled stove, and a seated man at a table with papers and a candle.
void gaestekammer(Canvas& c) {
    // Wallpaper stripes 14 wide alternate between two reds, and each pixel darkens with y until it
    // reaches half brightness at y = H.
    c.wash([](float x, float y) {
        Color paper = (int(x / 14) % 2) ? rgb(120, 60, 58) : rgb(104, 50, 50);
        return scale(paper, 1 - y / H * 0.5f);
    });
    c.texture(box(0, 0, W, 250), 0.15f, 10, 201);
    c.fill(box(0, 0, W, 16), rgb(60, 36, 26));
    night_window(c, 40, 60, 150, 190, {0.9f, 0.1f, 0}, 205);
    boards(c, 250, H, rgb(110, 76, 46), 8, 202);
    // The bed, back to front: hangings, the canopy beam, sheets, pillow, red cover, and the post
    // at its left drawn last over their edges.
    c.fill(box(360, 90, W, 260), vgrad(rgb(80, 86, 110), rgb(40, 40, 60), 90, 260));
    c.fill(box(350, 70, W, 92), rgb(70, 40, 30));
    c.fill(box(360, 200, W, 270), vgrad(rgb(220, 214, 200), rgb(130, 124, 116), 200, 270));
    c.fill(ellipse(400, 198, 30, 10), rgb(236, 232, 220));
    c.fill(polygon({{430, 210}, {W, 204}, {W, 270}, {440, 270}}),
           vgrad(rgb(120, 40, 40), rgb(60, 20, 20), 204, 270));
    c.fill(box(356, 70, 366, 280), rgb(60, 36, 26));
    // A chest: body, lid, brass bands at both ends and a brass plate in the middle of the front.
    c.fill(box(50, 250, 190, 320, 4), vgrad(rgb(70, 50, 40), rgb(30, 22, 18), 250, 320));
    c.fill(box(46, 244, 194, 262, 6), rgb(80, 56, 40));
    for (float x : {50.f, 184.f}) c.fill(box(x, 246, x + 6, 318), hue::brass);
    c.fill(box(112, 262, 128, 278, 2), hue::brass);
    // The tiled stove in the corner, warm.
    c.fill(box(172, 96, 226, 250, 3), rgb(60, 86, 70));
    // Tiles 12 apart; every other row starts 6 further right, so they stagger like bricks.
    for (float y = 100; y < 246; y += 12)
        for (float x = 174 + (int(y) / 12 % 2) * 6; x < 222; x += 12)
            c.fill(box(x, y, x + 10, y + 10, 2), rgb(96, 130, 104), 0.8f);
    c.glow(199, 200, 60, rgb(255, 150, 80), 0.2f);
    // Quast sitting at the table, in his town coat under the powdered wig.
    seated_figure(c, 290, 270, 150, rgb(40, 50, 80), rgb(206, 204, 198));
    // Two curls of the wig, one on each side of the head at 298 ± 11.
    for (int s : {-1, 1}) c.fill(ellipse(298 + s * 11, 199, 3.5f, 2.5f), rgb(190, 188, 182));
    c.fill(ellipse(286, 214, 4, 3), rgb(20, 18, 20));  // the queue's black bow
    // The table top and its two legs are drawn after the figure, so the table stands in front of
    // his lap.
    c.fill(box(220, 240, 380, 250), rgb(90, 60, 36));
    for (float x : {230.f, 364.f}) c.fill(box(x, 250, x + 8, 320), rgb(60, 40, 24));
    // Two pages of writing side by side on the table.
    writing(c, 236, 228, 290, 242, 4, 203);
    writing(c, 292, 228, 346, 242, 4, 204);
    // A sheet fallen to the floor, with four short ink lines that step up 3 as they go right.
    c.fill(polygon({{200, 320}, {250, 300}, {300, 316}, {250, 336}}), rgb(200, 196, 180));
    for (int i = 0; i < 4; ++i)
        c.fill(box(220 + i * 14, 314 - i * 3, 240 + i * 14, 316 - i * 3), hue::ink, 0.6f);
    candle(c, 360, 240, 1.1f);
    c.vignette(0.5f);
}

// A window shut with its shutters, a sliver of light where they meet.
void shutters(Canvas& c, float x, float y, float s) {
    // The closed shutters, then a slit of warm light one s wide down their middle, then a faint
    // glow around it.
    c.fill(box(x - 9 * s, y - 2 * s, x + 9 * s, y + 16 * s), rgb(58, 44, 32));
    c.fill(box(x - 0.5f * s, y - 2 * s, x + 0.5f * s, y + 16 * s), rgb(255, 190, 100), 0.8f);
    c.glow(x, y + 7 * s, 12 * s, hue::lamp, 0.25f);
}

// The village street at night: houses receding on both sides, a road with puddles, shuttered
// windows with light, two dogs, fog, and a lamppost.
void dorfstrasse(Canvas& c) {
    moonlit_sky(c, 190, {280, 50, 13}, rgb(56, 62, 82), 211);
    ridge(c, 190, 20, 0.02f, rgb(24, 26, 30), rgb(20, 22, 24), 213);
    // Three pairs of houses with scale s = 1, about 0.526 and about 0.345. The base moves up as
    // 190 + 110·s: 300, about 248 and about 228. For i = 0 the left house spans 20 to 170 and the
    // right one begins at 390.
    for (int i = 0; i < 3; ++i) {
        float s = 1.f / (1 + i * 0.9f), base = 190 + 110 * s, w = 150 * s, h = 100 * s;
        house(c, 270 - 40 * s - w - 60 * s * (1 - i * 0.3f), base, w, h, rgb(158, 146, 124), false,
              214 + i);
        house(c, 290 + 40 * s + 60 * s * (1 - i * 0.3f), base, w, h, rgb(150, 140, 122), false,
              217 + i);
    }
    // The road is one trapezoid, narrow at the horizon at 192 and wide at the bottom, textured
    // with the same polygon.
    c.fill(polygon({{262, 192}, {298, 192}, {470, H}, {90, H}}),
           vgrad(rgb(50, 46, 40), rgb(40, 32, 24), 192, H));
    c.texture(polygon({{262, 192}, {298, 192}, {470, H}, {90, H}}), 0.4f, 3, 220);
    // Puddles are scaled by y/260, so a nearer one is larger: at y 300 one is about 34.6 by 4.6,
    // and at y 228 about 26.3 by 3.5.
    for (auto [x, y] : std::vector<Pt>{{250, 260}, {320, 300}, {290, 228}})
        c.fill(ellipse(x, y, 30 * y / 260, 4 * y / 260), rgb(110, 120, 140), 0.5f);
    shutters(c, 50, 230, 1.3f);
    shutters(c, 470, 228, 1.2f);
    // The nearer dog, lower on the picture, is drawn larger (1.8 against 1.4); the two face each
    // other.
    dog(c, 210, 318, 1.8f, false);
    dog(c, 318, 292, 1.4f, true);
    fog(c, 160, 240, 0.35f, 221);
    // The lamppost runs from the lantern down to the bottom edge, and a wide warm glow sits below
    // it.
    c.fill(box(386, 180, 390, H), rgb(30, 24, 20));
    lantern(c, 388, 176, 0.8f, hue::lamp);
    c.glow(388, 260, 200, rgb(255, 150, 70), 0.35f);
    c.vignette(0.5f);
}

// The hook on the Teufelskanzel had a twin: a thick iron crook.
void iron_hook(Canvas& c, float x, float y, float s, Color iron) {
    // The shaft runs 60·s down from y and is 5·s wide.
    c.fill(box(x - 2.5f * s, y, x + 2.5f * s, y + 60 * s), iron);
    std::vector<Pt> arc;
    // The outer edge is a half circle of radius 14.5·s about x + 12·s, running from its left end
    // at x − 2.5·s over the top to x + 26.5·s.
    for (int i = 0; i <= 16; ++i) {
        float a = 3.14159f * i / 16;
        arc.push_back({x + 12 * s - 14.5f * s * std::cos(a), y - 14.5f * s * std::sin(a)});
    }
    // The inner edge, radius 9.5·s, runs back from the right end (x + 21.5·s) to the left end (x +
    // 2.5·s). Joined with the outer edge, this makes a band 5·s thick whose left end lines up with
    // the shaft's two edges.
    for (int i = 16; i >= 0; --i) {
        float a = 3.14159f * i / 16;
        arc.push_back({x + 12 * s - 9.5f * s * std::cos(a), y - 9.5f * s * std::sin(a)});
    }
    c.fill(polygon(arc), iron);
    // A point dropping 8·s below the right end of the crook, centred at x + 25·s under the band.
    c.fill(polygon({{x + 23 * s, y}, {x + 27 * s, y}, {x + 25 * s, y + 8 * s}}), iron);
}

// The smithy: a dim stone wall, a hood over a brick hearth with fire, an anvil with glowing iron,
// the twin hook on the wall, hanging tools, and the smith in his apron.
void schmiede(Canvas& c) {
    c.wash(solid(rgb(20, 14, 12)));
    stone_wall(c, 0, 0, W, 280, rgb(60, 48, 40), 40, 20, 231);
    // A flat black fill at 0.35 dims the whole wall at once.
    c.fill(box(0, 0, W, H), solid(rgb(0, 0, 0)), 0.35f);
    c.fill(polygon({{40, 0}, {200, 0}, {230, 130}, {10, 130}}), rgb(30, 24, 22));
    stone_wall(c, 20, 190, 220, 290, rgb(120, 70, 50), 26, 14, 232);
    c.fill(box(40, 176, 200, 196), rgb(24, 16, 12));
    flames(c, 120, 190, 70, 40, 233);
    c.fill(box(0, 280, W, H), vgrad(rgb(50, 36, 28), rgb(20, 14, 10), 280, H));
    // The anvil: a block, then a top polygon with a horn to the left; the bright strip on top is
    // hot iron, and its glow is laid over it.
    c.fill(box(330, 250, 370, 320), rgb(70, 46, 30));
    c.fill(
        polygon(
            {{300, 230}, {420, 230}, {410, 248}, {372, 252}, {328, 252}, {290, 238}, {260, 232}}),
        vgrad(rgb(110, 100, 100), rgb(30, 30, 34), 230, 252));
    c.fill(box(330, 226, 380, 230), rgb(255, 160, 60));
    c.glow(355, 228, 40, rgb(255, 120, 40), 0.6f);
    iron_hook(c, 460, 90, 1.6f, rgb(46, 44, 46));
    c.glow(470, 120, 90, rgb(255, 120, 50), 0.15f);
    // Four dark bars hanging from 70 to 150, 22 apart.
    for (int i = 0; i < 4; ++i) c.fill(box(270 + i * 22, 70, 274 + i * 22, 150), rgb(40, 36, 36));
    // The apron is drawn after the figure so that it lies over his coat.
    figure(c, 250, 320, 170, rgb(90, 60, 40), rgb(40, 30, 24));
    c.fill(box(232, 220, 268, 310, 4), rgb(110, 74, 44), 0.9f);
    c.vignette(0.5f);
}

// The churchyard: the church with a lit door, a low wall, a bare tree, old crosses, two fresh
// graves, a spade, and a figure with a lantern.
void kirchhof(Canvas& c) {
    moonlit_sky(c, 200, {90, 60, 17}, rgb(60, 66, 80), 241);
    // Nave, roof, tower and spire, then a warm rounded opening with a glow over it.
    c.fill(box(300, 110, 470, 210), vgrad(rgb(84, 82, 80), rgb(40, 40, 40), 110, 210));
    c.texture(box(300, 110, 470, 210), 0.4f, 4, 243);
    c.fill(polygon({{290, 112}, {385, 70}, {480, 112}}), rgb(34, 32, 34));
    c.fill(box(310, 40, 350, 112), rgb(70, 70, 70));
    c.fill(polygon({{304, 42}, {330, 6}, {356, 42}}), rgb(34, 32, 34));
    c.fill(box(376, 160, 396, 210, 8), rgb(255, 200, 120), 0.8f);
    c.glow(386, 185, 70, hue::lamp, 0.35f);
    ridge(c, 210, 14, 0.01f, rgb(40, 50, 40), rgb(16, 20, 16), 244);
    c.texture(box(0, 200, W, H), 0.3f, 3, 245);
    stone_wall(c, 0, 196, W, 212, rgb(90, 88, 84), 18, 8, 246);
    bare_tree(c, 500, 260, 300, rgb(24, 22, 22), 247);
    Rng r(248);
    // Seven old crosses about 66 apart, each jittered up to 10 to either side and up to 10 lower.
    for (int i = 0; i < 7; ++i)
        grave_cross(c, 30 + i * 66 + r.range(-10, 10), 232 + r.range(0, 10), 0.7f, rgb(70, 66, 60));
    // Two fresh mounds, each textured with a seed from its x and given a larger, paler cross at
    // its left end.
    for (float x : {150.f, 300.f}) {
        c.fill(ellipse(x, 312, 64, 16), vgrad(rgb(80, 56, 36), rgb(40, 26, 16), 296, 328));
        c.texture(ellipse(x, 312, 64, 16), 0.5f, 2, int(x));
        grave_cross(c, x - 50, 314, 1.2f, rgb(180, 150, 110));
    }
    // A handle standing in the earth with a grey blade at its foot.
    c.fill(polygon({{380, 330}, {384, 260}, {388, 260}, {386, 330}}), rgb(60, 50, 40));
    c.fill(box(374, 316, 396, 334, 3), rgb(100, 100, 104));
    figure(c, 440, 320, 120, rgb(60, 56, 48), rgb(50, 44, 36));
    lantern(c, 470, 276, 0.6f, hue::lamp);
    fog(c, 180, 280, 0.4f, 249);
    c.glow(400, 290, 260, rgb(255, 150, 70), 0.3f);
    c.vignette(0.5f);
}

// The parsonage kitchen and study: plaster between beams, the hearth with a pot over the fire, a
// window onto the storm, a bookshelf, a brick floor, a table with papers and a candle, and a woman
// stirring.
void pfarrhaus(Canvas& c) {
    plaster_wall(c, 0, 0, W, 270, rgb(170, 150, 116), 251);
    for (float x : {0.f, 180.f, 400.f}) c.fill(box(x, 0, x + 14, 270), rgb(70, 50, 32));
    c.fill(box(0, 0, W, 20), rgb(70, 50, 32));
    // The hearth opening, the hood over it, the fire, the black pot and the rod it hangs from, in
    // that order, so the pot covers the flames behind it.
    c.fill(box(20, 140, 170, 270), rgb(30, 24, 20));
    c.fill(polygon({{10, 60}, {180, 60}, {170, 140}, {20, 140}}), rgb(110, 96, 80));
    flames(c, 95, 266, 60, 34, 252);
    c.fill(ellipse(95, 230, 28, 20), rgb(30, 28, 28));
    c.fill(box(92, 140, 98, 212), rgb(30, 28, 28));
    night_window(c, 250, 60, 340, 150, {0.9f, 0.1f, 0}, 256);
    bookshelf(c, 420, 550, 52, 3, 42, 253);
    // Bricks 27 by 13 in rows 14 apart; every other row shifts half a brick. The alpha falls from
    // 0.8 at y 270 to 0.45 at y 340, so the far floor is clearer than the near.
    for (int y = 270; y < H; y += 14)
        for (int x = (y / 14) % 2 * 14; x < W; x += 28)
            c.fill(box(x, y, x + 27, y + 13), rgb(130, 60, 40), 0.8f - (y - 270) / 200.f);
    c.fill(box(240, 230, 520, 244), rgb(100, 70, 44));
    for (float x : {256.f, 500.f}) c.fill(box(x, 244, x + 10, H), rgb(70, 48, 30));
    // A dark red polygon on the table, with two pages of writing laid on it.
    c.fill(polygon({{300, 232}, {340, 200}, {440, 200}, {470, 232}}), rgb(80, 40, 30));
    writing(c, 322, 204, 386, 226, 6, 254);
    writing(c, 388, 204, 452, 226, 6, 255);
    candle(c, 480, 230, 1.0f);
    // Wiebke at the hearth under her white cap, stirring the pot.
    figure(c, 178, 330, 150, rgb(50, 44, 50), rgb(236, 232, 220));
    // The spoon runs from her hand at (160, 232) down-left into the pot.
    stroke(c, {162, 232}, {116, 222}, 2.5f, rgb(110, 80, 50));
    c.fill(ellipse(160, 232, 4, 3.5f), rgb(214, 170, 140));
    c.vignette(0.45f);
}

// The manor: the avenue, the yard, the stable, the garden and the house.

void lindenallee(Canvas& c) {
    // The lime avenue: the manor far off at its end, a road narrowing to it, fog, hoof prints, and
    // rows of bare trees with two gaps.
    moonlit_sky(c, 180, {400, 44, 15}, rgb(64, 72, 96), 261);
    ridge(c, 180, 8, 0.02f, rgb(40, 46, 52), rgb(30, 34, 40), 263);
    manor(c, 244, 176, 72, 22, 4);
    c.fill(polygon({{272, 176}, {288, 176}, {420, H}, {140, H}}),
           vgrad(rgb(90, 92, 100), rgb(70, 66, 60), 176, H));
    c.texture(polygon({{272, 176}, {288, 176}, {420, H}, {140, H}}), 0.3f, 3, 264);
    fog(c, 150, 220, 0.5f, 265);
    // Fresh hoof prints up the mud of the way.
    boot_prints(c, {262, 334}, {3, -18}, 9, {1.2f, 0.12f}, {12, 0}, true, Print::hoof);
    // Trees from the farthest row (k = 7) to the nearest, so the near trunks cover the far ones. s
    // = 1/(1 + 0.55·k): k = 0 gives s = 1, base 366, height 340 and x = 280 ± 300; k = 7 gives s
    // about 0.21, base about 215 and x about 280 ± 62.
    for (int k = 7; k >= 0; --k) {
        float s = 1.f / (1 + k * 0.55f), base = 176 + 190 * s, h = 340 * s;
        for (int side : {-1, 1}) {
            const float x = 280 + side * 300 * s;
            // Gaps in the rows where a tree was sawn down for money.
            if ((side < 0 && k == 2) || (side > 0 && k == 4)) {
                c.fill(box(x - h * 0.04f, base - h * 0.05f, x + h * 0.04f, base), rgb(22, 20, 22));
                c.fill(ellipse(x, base - h * 0.05f, h * 0.04f, h * 0.012f), rgb(196, 166, 116));
                continue;
            }
            // Each side and row gets its own seed, so no two trees branch alike.
            bare_tree(c, x, base, h, rgb(22, 20, 22), (side < 0 ? 266 : 276) + k);
        }
    }
    c.vignette(0.5f);
}

// The manor yard: the house across the picture, cobbles, grass in the cracks, two bare trees, and
// a wheel by a slanting board.
void gutshof(Canvas& c) {
    moonlit_sky(c, 120, {500, 34, 12}, rgb(60, 60, 76), 281);
    manor(c, 30, 250, 500, 120, 9);
    c.fill(box(0, 250, W, H), vgrad(rgb(70, 68, 66), rgb(30, 28, 26), 250, H));
    // Oval cobbles in rows 9 apart, every other row shifted 9.
    for (int y = 254; y < H; y += 9)
        for (int x = (y / 9) % 2 * 9; x < W; x += 18)
            c.fill(ellipse(x + 8, y + 4, 7, 3.5f), rgb(96, 92, 88), 0.45f);
    Rng r(283);
    // Sixty thin triangles 6 wide at the base, rising 6 to 16 with their tips leaning up to 4
    // either way, scattered over the yard.
    for (int i = 0; i < 60; ++i) {
        float x = r.range(0, W), y = r.range(256, H);
        c.fill(polygon({{x - 3, y}, {x + r.range(-4, 4), y - r.range(6, 16)}, {x + 3, y}}),
               rgb(50, 64, 40), 0.9f);
    }
    c.fill(polygon({{70, 204}, {86, 200}, {96, 236}, {80, 240}}), rgb(60, 46, 32));
    for (float x : {40.f, 500.f}) bare_tree(c, x, 250, 150, rgb(34, 40, 30), int(x));
    // A six-spoked wheel lying against a slanting board drawn after it.
    wheel(c, {430, 300}, 34, 6, rgb(40, 30, 22));
    c.fill(polygon({{360, 320}, {470, 300}, {480, 312}, {370, 334}}), rgb(60, 44, 30));
    c.vignette(0.5f);
}

// A long stable for eight horses: six stalls empty under their name boards,
// two bays in the last ones, muddy boots by the door, the lantern with its
// red soot on the beam, and Veit on a crate cleaning his gun.
void pferdestall(Canvas& c) {
    // Boards from sin² of x/3: brightness runs between 0.75 and 1.0 with a period of about 9.4
    // pixels, halved towards the bottom.
    c.wash([](float x, float y) {
        float plank = 0.75f + 0.25f * std::sin(x / 3.f) * std::sin(x / 3.f);
        return scale(rgb(80, 56, 34), plank * (1 - y / H * 0.5f));
    });
    c.texture(box(0, 0, W, H), 0.3f, 6, 291);
    c.fill(box(0, 0, W, 24), rgb(34, 22, 14));
    c.fill(box(0, 44, W, 58), vgrad(rgb(70, 48, 30), rgb(36, 24, 14), 44, 58));
    // The door on the left is a plank area, with a dark round handle on its right side.
    planks(c, box(14, 110, 78, 300), 10, 0, rgb(72, 50, 30), 293);
    c.fill(ellipse(68, 210, 3, 3), rgb(30, 24, 20));
    // Eight stalls 57 wide from x 100, the last ending at 556. Each has a dark upper opening, a
    // gate below and a diagonal brace across the gate.
    const float stall = 57, x0 = 100;
    for (int i = 0; i < 8; ++i) {
        const float x = x0 + i * stall;
        c.fill(box(x + 4, 90, x + stall - 4, 200), rgb(22, 15, 10));
        c.fill(box(x + 2, 200, x + stall - 2, 292),
               vgrad(rgb(100, 70, 42), rgb(50, 34, 20), 200, 292));
        c.fill(polygon({{x + 2, 212}, {x + stall - 2, 280}, {x + stall - 2, 288}, {x + 2, 220}}),
               rgb(60, 40, 24));
        // Only the first six stalls, the empty ones, get a name board and a small dark piece
        // hanging at their middle.
        if (i < 6) {
            writing(c, x + 8, 68, x + stall - 8, 80, 1, 295 + i);  // the horse's name
            c.fill(box(x + stall / 2 - 1, 110, x + stall / 2 + 1, 122), rgb(40, 36, 34));
        }
    }
    // Nine posts, counting both ends, are drawn after the stalls so that they cover the stall
    // edges.
    for (int i = 0; i <= 8; ++i)
        c.fill(box(x0 + i * stall - 4, 60, x0 + i * stall + 4, 296), rgb(40, 26, 16));
    // A horse head in each of the last two stalls, 0.62 of the way across: about 477 and 534.
    for (int i = 6; i < 8; ++i)
        horse_head(c, x0 + (i + 0.62f) * stall, 204, 0.74f, rgb(104, 60, 34), true);
    c.fill(box(0, 290, W, H), vgrad(rgb(170, 140, 70), rgb(80, 64, 30), 290, H));
    c.texture(box(0, 290, W, H), 0.5f, 2, 292);
    // The boots by the door, caked to the shaft in clay.
    for (float x : {26.f, 50.f}) {
        c.fill(box(x, 256, x + 14, 318, 3), rgb(36, 28, 20));
        c.fill(box(x, 306, x + 24, 320, 4), rgb(36, 28, 20));
        c.fill(box(x - 1, 282, x + 15, 312, 3), rgb(110, 86, 54), 0.8f);
        c.fill(box(x, 304, x + 25, 320, 4), rgb(110, 86, 54), 0.8f);
    }
    // A short rod from the beam carries the lantern; the red smear is drawn just above it on the
    // beam.
    c.fill(box(323, 58, 327, 80), rgb(30, 24, 20));
    lantern(c, 325, 96, 0.9f, rgb(255, 120, 70));
    c.fill(ellipse(321, 86, 6, 4), rgb(120, 20, 16), 0.8f);
    // Veit, gaunt, in his green hunting coat, bent over the gun in his lap.
    crate(c, 226, 330, 40, 294);
    seated_figure(c, 240, 292, 150, rgb(44, 74, 44), rgb(50, 40, 30));
    c.fill(box(232, 207, 260, 211, 2), rgb(30, 40, 26));
    c.fill(box(238, 199, 254, 209, 3), rgb(30, 40, 26));
    // The gun lies across his lap from 206 to 330, the thicker brown stroke at its left end is the
    // stock, and the pale ellipse is a rag at 290.
    stroke(c, {206, 262}, {330, 236}, 3, rgb(50, 50, 56));
    stroke(c, {196, 266}, {236, 260}, 7, rgb(96, 60, 30));
    c.fill(ellipse(290, 246, 6, 4), rgb(210, 200, 180));
    c.vignette(0.5f);
}

// The park: a domed summer house on columns, a ridge, forty stalks with dark red heads, a woman in
// a shawl inside, and fog.
void park(Canvas& c) {
    moonlit_sky(c, 200, {440, 70, 20}, rgb(70, 80, 96), 301);
    ridge(c, 190, 70, 0.012f, rgb(26, 38, 30), rgb(14, 20, 16), 303);
    // The summer house is measured from px and base: a floor slab, five columns 35 apart from px −
    // 70, a beam over them, then the dome.
    float px = 170, base = 240;
    c.fill(box(px - 80, base, px + 80, base + 10), rgb(150, 150, 144));
    for (int i = 0; i < 5; ++i) {
        float x = px - 70 + i * 35;
        c.fill(box(x - 4, base - 100, x + 4, base),
               vgrad(rgb(200, 200, 192), rgb(110, 110, 106), base - 100, base));
    }
    c.fill(box(px - 86, base - 112, px + 86, base - 100), rgb(170, 168, 160));
    std::vector<Pt> dome;
    // Twenty-one points on a half ellipse 86 by 56: the ends at px ± 86 on y base − 110, the top
    // at (px, base − 166).
    for (int i = 0; i <= 20; ++i)
        dome.push_back(
            {px - 86 * std::cos(3.14159f * i / 20), base - 110 - 56 * std::sin(3.14159f * i / 20)});
    c.fill(polygon(dome), vgrad(rgb(120, 130, 120), rgb(60, 66, 62), base - 166, base - 110));
    c.fill(ellipse(px, base - 170, 5, 8), rgb(150, 150, 140));
    // The cornice is drawn after the dome so that it covers the dome's lower edge.
    c.fill(box(px - 92, base - 112, px + 92, base - 104), rgb(180, 178, 170));
    c.glow(440, 70, 300, rgb(60, 70, 90), 0.3f);
    ridge(c, 270, 40, 0.02f, rgb(36, 44, 34), rgb(16, 20, 14), 304);
    Rng r(305);
    // Forty stalks leaning at 0.9 to 2.2 radians, from right of upright to left of it, 20 to 60
    // long. The ones whose index is divisible by 3 get a dark red head at the tip.
    for (int i = 0; i < 40; ++i) {
        float x = r.range(0, W), y = r.range(260, H), a = r.range(0.9f, 2.2f),
              len = r.range(20, 60);
        c.fill(polygon({{x, y},
                        {x + std::cos(a) * len, y - std::sin(a) * len},
                        {x + std::cos(a) * len + 1.5f, y - std::sin(a) * len},
                        {x + 2, y}}),
               rgb(50, 36, 28));
        if (i % 3 == 0)
            c.fill(ellipse(x + std::cos(a) * len, y - std::sin(a) * len, 5, 4), rgb(90, 30, 34));
    }
    // Amalie sitting in the summer house in her dark, mended dress, a pale
    // shawl round her shoulders, looking out to sea.
    seated_figure(c, 160, 226, 84, rgb(44, 36, 52), rgb(110, 70, 44));
    // The shawl is a pale pentagon over her shoulders at 0.8.
    c.fill(polygon({{150, 194}, {172, 194}, {176, 206}, {162, 214}, {148, 206}}),
           rgb(150, 140, 130), 0.8f);
    fog(c, 200, 300, 0.45f, 306);
    c.vignette(0.5f);
}

// The hall: damask walls, a wainscot, four pale rectangles with nails, a staircase and banister, a
// chequered floor, a chandelier, a window with moonlight on the floor, and a card table.
void halle(Canvas& c) {
    // sin(x/6)·sin(y/6) lies between −1 and 1, so the damask varies the red by ±10 %; the whole
    // wall also darkens to 0.6 at the bottom.
    c.wash([](float x, float y) {
        float damask = 0.9f + 0.1f * std::sin(x / 6.f) * std::sin(y / 6.f);
        return scale(rgb(96, 36, 36), damask * (1 - y / H * 0.4f));
    });
    c.fill(box(0, 220, W, 270), vgrad(rgb(70, 46, 30), rgb(40, 26, 18), 220, 270));
    // Four rectangles lighter than the wallpaper, each with a dark nail just above its middle.
    for (auto [x, y] : std::vector<Pt>{{90, 60}, {190, 80}, {286, 66}, {380, 50}}) {
        c.fill(box(x, y, x + 80, y + 110), rgb(140, 70, 64), 0.7f);
        c.fill(ellipse(x + 40, y - 4, 2, 2), rgb(30, 24, 20));
    }
    // Eight steps, each 22 higher and starting 20 further right than the last, all reaching to the
    // right edge, with a lighter nosing on top.
    for (int i = 0; i < 8; ++i) {
        float y = 270 - i * 22, x = 400 + i * 20;
        c.fill(box(x, y - 22, W, y), vgrad(rgb(110, 70, 44), rgb(60, 38, 24), y - 22, y));
        c.fill(box(x, y - 22, W, y - 19), rgb(140, 96, 60));
    }
    // The banister is a thin band rising from (390, 270) to (550, 94), parallel to the steps.
    c.fill(polygon({{390, 270}, {550, 94}, {556, 100}, {396, 276}}), rgb(60, 36, 22));
    // Pale tiles 20 by 14, one every 40 in each row, with alternate rows shifted 20, so they form
    // a chequer. The darkening drawn next sits over them.
    for (int y = 270; y < H; y += 14)
        for (int x = (y / 14) % 2 * 20; x < W; x += 40)
            c.fill(box(x, y, x + 20, y + 14), rgb(190, 184, 170), 0.5f);
    c.fill(box(0, 270, W, H), rgb(0, 0, 0), 0.3f);
    // The chandelier: a chain, a brass ring, and five candles 16 apart on it.
    c.fill(box(259, 0, 261, 30), rgb(40, 30, 20));
    c.fill(ellipse(260, 40, 40, 8), hue::brass);
    for (int i = -2; i <= 2; ++i)
        c.fill(box(258 + i * 16, 26, 262 + i * 16, 36), rgb(200, 190, 160));
    night_window(c, 14, 40, 62, 200, {0.9f, 0.15f, 0}, 765);
    // A faint cold patch falling from the window across the floor.
    c.fill(polygon({{30, 270}, {130, 270}, {260, H}, {40, H}}), rgb(120, 140, 180), 0.12f);
    candle(c, 200, 222, 1.0f);
    // The card table in the corner, a game still fanned out on its green cloth.
    c.fill(box(66, 262, 178, 272, 2), rgb(36, 84, 48));
    c.fill(box(66, 272, 178, 278), rgb(60, 38, 22));
    for (float x : {70.f, 170.f}) c.fill(box(x, 278, x + 5, 318), rgb(60, 38, 22));
    // Five cards, each an 8-by-12 box turned about (120, 266) by −0.6, −0.3, 0, 0.3 and 0.6,
    // making a fan.
    for (int k = 0; k < 5; ++k)
        c.fill(polygon(turned({{116, 252}, {124, 252}, {124, 264}, {116, 264}}, {120, 266},
                              -0.6f + 0.3f * k)),
               rgb(236, 232, 220));
    c.vignette(0.55f);
}

// One ancestor in a frame on the receding wall of the gallery.
void side_portrait(Canvas& c, float x0, float x1, float s0, float s1, Color coat, Sitter who) {
    // top and bot give a portrait's upper and lower edge for scale s: at s = 1, 60 and 180;
    // smaller s brings both towards 170.
    auto top = [](float s) { return 170 - 110 * s; };
    auto bot = [](float s) { return 170 + 10 * s; };
    // The gold frame spans x0 to x1, its height taken from s0 at one end and s1 at the other, so
    // it recedes; the canvas inside is inset by 8·s at each end.
    c.fill(polygon({{x0, top(s0)}, {x1, top(s1)}, {x1, bot(s1)}, {x0, bot(s0)}}),
           rgb(190, 150, 70));
    float m0 = 8 * s0, m1 = 8 * s1;
    Shape canvas = polygon({{x0 + m0, top(s0) + m0},
                            {x1 - m1, top(s1) + m1},
                            {x1 - m1, bot(s1) - m1},
                            {x0 + m0, bot(s0) - m0}});
    c.fill(canvas, rgb(30, 30, 26));
    const float cx = (x0 + x1) / 2, s = (s0 + s1) / 2;
    // The sitter's position is given relative to the shape's box corner (canvas.x0 and canvas.y0,
    // truncated to whole pixels), so the inner painter works from that corner. A boy is moved 8·s
    // left.
    inside(c, canvas, [&](Canvas& p) {
        const float dx = cx - (who == Sitter::boy ? 8 * s : 0);
        sitter(p, dx - int(canvas.x0), top(s) + 40 * s - int(canvas.y0), 9 * s, who, coat);
    });
}

// Joachim von Hallwarth as he was painted in 1702: in black under the
// periwig of his day, his hand on a sea chart, behind him the coast by a
// stormy night, a small fire low on the rocks and a ship making for it.
void strandherr(Canvas& c, float x0, float y0, float x1, float y1) {
    const Shape canvas = picture_frame(c, x0, y0, x1, y1, rgb(20, 20, 24));
    // w and h are the size of the canvas inside the frame; cx, 0.42 of the width, is where he
    // stands.
    const float w = canvas.x1 - canvas.x0, h = canvas.y1 - canvas.y0, cx = w * 0.42f;
    // The extra painter draws inside the storm view, so the rocks, fire and ship lie under the
    // storm's own layers. The rocks run 120 past the right edge so that no edge of them shows.
    storm_view(c, canvas, {0.5f, 0, 0.3f}, 830, 0.42f, [&](Canvas& p) {
        Shape rocks = polygon({{w * 0.52f, h},
                               {w * 0.64f, h * 0.5f},
                               {w * 0.82f, h * 0.36f},
                               {w + 120, h * 0.3f},
                               {w + 120, h}});
        p.fill(rocks, vgrad(hue::rock, hue::rock_dark, h * 0.3f, h * 0.8f));
        p.texture(rocks, 0.4f, 3, 831);
        flames(p, w * 0.86f, h * 0.45f, 5, 8, 832);
        boat(p, w * 0.12f, h * 0.5f, 0.24f, rgb(60, 44, 34));
    });
    // This second pass draws the man and his table after the background, so both sit in front of
    // the coast.
    inside(c, canvas, [&](Canvas& p) {
        sitter(p, cx, h * 0.27f, 12, Sitter::gentleman, rgb(16, 14, 18));
        // The table, the chart on it, his right hand laid flat on the chart.
        p.fill(box(0, h * 0.82f, w + 120, h),
               vgrad(rgb(70, 44, 26), rgb(30, 20, 12), h * 0.82f, h));
        p.fill(polygon({{w * 0.38f, h * 0.84f},
                        {w * 0.98f, h * 0.83f},
                        {w, h * 0.97f},
                        {w * 0.34f, h * 0.98f}}),
               hue::parchment);
        // Four short ink strokes fanning out from one point on the chart, 30 long across and 8
        // deep.
        for (float a : {-0.5f, 0.f, 0.6f, 1.2f})
            stroke(p, {w * 0.7f, h * 0.9f},
                   {w * 0.7f + 30 * std::cos(a), h * 0.9f + 8 * std::sin(a)}, 0.6f, hue::ink, 0.6f);
        stroke(p, {w * 0.42f, h * 0.86f}, {w * 0.6f, h * 0.95f}, 1.2f, rgb(90, 110, 120), 0.8f);
        // His arm is a thick dark stroke from his shoulder down to the chart; the hand and a pale
        // ellipse between arm and hand are drawn over its end.
        stroke(p, {cx + 30, h * 0.5f}, {w * 0.64f, h * 0.86f}, 11, rgb(22, 20, 24));
        p.fill(ellipse(w * 0.66f, h * 0.88f, 7, 4), rgb(200, 164, 136));
        p.fill(ellipse(w * 0.62f, h * 0.865f, 4, 4), rgb(232, 228, 216));
    });
}

// The ancestors' gallery seen in perspective towards (280, 170): receding side walls, a small back
// wall with a window, four portraits on the left, four storm windows on the right, and the large
// portrait in front on the right.
void ahnengalerie(Canvas& c) {
    float vx = 280, vy = 170;
    c.wash(solid(rgb(20, 24, 22)));
    // The left wall is full brightness at x 0 and 0.52 at the back wall's edge, 240; the right
    // wall uses the same rule mirrored, reaching 0.52 at 320.
    c.fill(polygon({{0, 0}, {vx - 40, vy - 60}, {vx - 40, vy + 40}, {0, H}}),
           [](float x, float) { return scale(rgb(60, 72, 56), 0.4f + 0.6f * (1 - x / 300)); });
    c.fill(polygon({{W, 0}, {vx + 40, vy - 60}, {vx + 40, vy + 40}, {W, H}}),
           [](float x, float) { return scale(rgb(60, 72, 56), 0.4f + 0.6f * (x - 260) / 300); });
    c.fill(box(vx - 40, vy - 60, vx + 40, vy + 40), rgb(40, 46, 40));
    night_window(c, vx - 14, vy - 40, vx + 14, vy + 10, {0.9f, 0.1f, 0}, 820);
    c.fill(polygon({{0, H}, {vx - 40, vy + 40}, {vx + 40, vy + 40}, {W, H}}),
           vgrad(rgb(60, 44, 30), rgb(110, 80, 50), vy + 40, H));
    // Four portraits: s0 = 1/(1 + 0.9·i) at the near end and s1 a little smaller at the far end.
    // For i = 0 the frame spans x 12 to 88, for i = 1 about 120 to 145. The coats shift from blue
    // to red with i/3.
    const Sitter who[] = {Sitter::gentleman, Sitter::boy, Sitter::lady, Sitter::gentleman};
    for (int i = 0; i < 4; ++i) {
        float s0 = 1.f / (1 + i * 0.9f), s1 = 1.f / (1 + i * 0.9f + 0.5f);
        side_portrait(c, vx - 40 - 240 * s0 * 0.95f, vx - 40 - 240 * s1 * 0.95f, s0, s1,
                      mix(rgb(40, 40, 70), rgb(90, 30, 30), i / 3.f), who[i]);
        // The windows on the right wall use the same s0 and s1, mirrored, each with its own storm
        // seed, 4 apart.
        storm_view(c,
                   polygon({{vx + 40 + 230 * s1, vy - 100 * s1},
                            {vx + 40 + 230 * s0, vy - 150 * s0},
                            {vx + 40 + 230 * s0, vy + 60 * s0},
                            {vx + 40 + 230 * s1, vy + 40 * s1}}),
                   {0.9f, 0.1f, 0}, 821 + 4 * i);
    }
    // The large portrait is drawn after the loop, so it lies over the nearer windows on the right
    // wall; the brass plate sits at its lower edge.
    strandherr(c, 388, 26, 546, 246);
    c.fill(box(444, 236, 490, 243, 2), scale(hue::brass, 0.8f));
    candle(c, 380, 300, 1.0f);
    c.vignette(0.55f);
}

// The study: panelled walls, a bookshelf, a fireplace with a paper burning, the coat of arms, a
// window onto the storm, a man raising a glass, and a desk with writing, ink and quill.
void schreibstube(Canvas& c) {
    c.wash([](float x, float y) {
        // Panels 70 wide alternate between full and 0.85 brightness, and all of them darken to
        // half at the bottom.
        float panel = (int(x / 70) % 2) ? 1.f : 0.85f;
        return scale(rgb(70, 44, 28), panel * (1 - y / H * 0.5f));
    });
    c.texture(box(0, 0, W, H), 0.25f, 5, 311);
    bookshelf(c, 10, 150, 24, 4, 50, 312);
    c.fill(box(370, 150, 540, 290), rgb(130, 120, 110));
    c.fill(box(360, 140, 550, 154), rgb(150, 140, 130));
    c.fill(box(396, 190, 514, 290, 6), rgb(16, 10, 8));
    flames(c, 455, 286, 40, 14, 313);
    // A parchment sheet in the fire, with a dark polygon over its right half where it has burned.
    c.fill(polygon({{430, 276}, {470, 270}, {478, 284}, {440, 288}}), hue::parchment);
    c.fill(polygon({{452, 272}, {470, 270}, {478, 284}, {458, 286}}), rgb(30, 20, 14));
    coat_of_arms(c, 455, 100, 1.1f);
    night_window(c, 206, 40, 334, 196, {0.9f, 0.1f, 0}, 315);
    // Casimir at the window in his velvet coat, the wig askew, a glass raised.
    figure(c, 270, 250, 160, rgb(110, 24, 34), rgb(200, 200, 196));
    // Two pale curls of the wig, set unevenly so that it sits askew.
    c.fill(ellipse(258, 122, 4, 5), rgb(200, 200, 196));
    c.fill(ellipse(283, 113, 4, 5), rgb(200, 200, 196));
    // The raised arm, the hand, a pale glass bowl, red wine filling its lower part, and a thin
    // stem, drawn in that order.
    stroke(c, {286, 136}, {298, 158}, 7, rgb(80, 18, 26));
    c.fill(ellipse(300, 156, 3.5f, 3), rgb(214, 170, 140));
    c.fill(polygon({{295, 138}, {307, 138}, {305, 149}, {297, 149}}), rgb(210, 220, 226), 0.5f);
    c.fill(polygon({{296, 143}, {306, 143}, {305, 149}, {297, 149}}), rgb(120, 16, 30), 0.9f);
    c.fill(box(300.4f, 149, 301.6f, 155), rgb(210, 220, 226), 0.7f);
    c.fill(box(150, 230, 360, 246), rgb(90, 58, 34));
    c.fill(box(160, 246, 350, 320), vgrad(rgb(70, 44, 26), rgb(30, 20, 12), 246, 320));
    writing(c, 180, 216, 240, 234, 6, 314);
    // The inkwell, and a pale quill standing in it.
    c.fill(ellipse(320, 226, 8, 6), rgb(20, 20, 24));
    c.fill(polygon({{318, 224}, {336, 190}, {338, 192}, {322, 226}}), rgb(230, 226, 214));
    candle(c, 250, 230, 1.0f);
    c.fill(box(0, 320, W, H), rgb(30, 20, 14));
    c.vignette(0.5f);
}

// The moor west of the manor.

// Tufts of rush and heather along the edge of the moor.
void reeds(Canvas& c, float x0, float x1, float base, float h, uint32_t seed) {
    // Tufts are 2 to 6 apart. Each is a thin triangle 2 wide whose tip leans up to 6 either way
    // and reaches 40 % to 100 % of h, coloured between two greens by r.next().
    Rng r(seed);
    for (float x = x0; x < x1; x += r.range(2, 6)) {
        float tip = x + r.range(-6, 6), len = h * r.range(0.4f, 1);
        c.fill(polygon({{x - 1, base}, {tip, base - len}, {x + 1, base}}),
               mix(rgb(60, 62, 40), rgb(110, 100, 60), r.next()));
    }
}

void moorweg(Canvas& c) {
    moonlit_sky(c, 190, {0, 0, 0}, rgb(40, 70, 60), 321);
    moor(c, 190, 323);
    // road(t) runs from (300, 190) at the horizon to about (92.5, 340) at t = 1; the sine makes it
    // bend.
    auto road = [](float t) { return Pt{300 - 150 * t + 60 * std::sin(t * 5), 190 + 150 * t * t}; };
    // Sixty mud strips along the road, 1.5 times its half-width on each side, laid first so the
    // planks cover their middle.
    for (int i = 0; i < 60; ++i) {
        float t = i / 60.f;
        Pt p = road(t);
        float w = 6 + 110 * t, mud = w * 1.5f;
        c.fill(box(p.x - mud, p.y, p.x + mud, p.y + 1 + 8 * t), rgb(62, 54, 40), 0.6f);
    }
    // Because t = √(i/40), the y of each plank is 190 + 150·i/40, so the 40 planks fall 3.75
    // apart. They thicken from 1 towards 8 and tilt by 4·t·sin(1.7·i); their colour cycles through
    // three shades by i mod 3.
    for (int i = 0; i < 40; ++i) {
        float t = std::sqrt(i / 40.f);
        Pt p = road(t);
        float w = 6 + 110 * t, th = 1 + 7 * t, tilt = 4 * t * std::sin(i * 1.7f);
        c.fill(polygon({{p.x - w, p.y + tilt},
                        {p.x + w, p.y - tilt},
                        {p.x + w, p.y - tilt + th},
                        {p.x - w, p.y + tilt + th}}),
               vgrad(mix(rgb(130, 104, 70), rgb(90, 70, 46), (i % 3) / 2.f), rgb(40, 30, 20), p.y,
                     p.y + th));
    }
    // Nine dark pits right of the road, for t from 0.35 to 0.91; each sits 1.25 half-widths out,
    // every other one 10·t further, with a muddy rim drawn over its top.
    for (int i = 0; i < 9; ++i) {
        float t = 0.35f + i * 0.07f;
        Pt p = road(t);
        float x = p.x + (6 + 110 * t) * 1.25f + (i % 2) * 10 * t, s = 2 + 7 * t;
        c.fill(ellipse(x, p.y, s, s * 0.7f), rgb(20, 16, 12));
        c.fill(ellipse(x, p.y - s * 0.3f, s * 0.55f, s * 0.4f), rgb(62, 54, 40));
    }
    c.fill(polygon({{420, 190}, {424, 176}, {440, 174}, {446, 190}}), rgb(40, 42, 46));
    fog(c, 160, 280, 0.5f, 324);
    reeds(c, 0, 90, H, 60, 325);
    reeds(c, 480, W, H, 50, 326);
    // A green wash at 0.4 over everything so far, then thick fog, then the wisps, which are drawn
    // last so they stay bright above it.
    c.wash(vgrad(rgb(20, 50, 46), rgb(6, 20, 18), 60, H), 0.4f);
    fog(c, 170, 250, 0.9f, 327);
    // The wisps shrink with y as 1.6 − y/300: about 0.93 at y 200 and about 0.77 at y 250.
    for (auto [x, y] : std::vector<Pt>{{120, 220}, {170, 250}, {460, 232}, {520, 210}, {60, 200}})
        wisp(c, x, y, 1.6f - y / 300);
    c.vignette(0.55f);
}

// A stack of cut turf drying, bricks laid crosswise to let the wind in.
void turf_stack(Canvas& c, float x, float base, float s) {
    // Five rows, row r holding 5 − r bricks, each row shifted half a brick and 8·s up, so the
    // stack narrows into a pyramid. Bricks are 12·s by 7·s.
    for (int row = 0; row < 5; ++row)
        for (int k = 0; k < 5 - row; ++k) {
            float bx = x + (row * 0.5f + k - 2.5f) * 14 * s, by = base - row * 8 * s;
            c.fill(box(bx + 1, by - 7 * s, bx + 13 * s, by, 1),
                   vgrad(rgb(96, 70, 46), rgb(44, 30, 20), by - 7 * s, by));
        }
}

// The turf cut: the moor, reeds along its edge, drying stacks, the cut face with its layers and
// spade marks, black water below, and a man with a spade and a lantern.
void torfstich(Canvas& c) {
    moonlit_sky(c, 130, {160, 48, 14}, rgb(70, 66, 70), 331);
    moor(c, 130, 333);
    reeds(c, 0, W, 196, 14, 334);
    // Four stacks 110 apart, alternating between two base heights, each a little larger than the
    // last.
    for (int i = 0; i < 4; ++i) turf_stack(c, 60 + i * 110, 170 + (i % 2) * 14, 0.8f + i * 0.1f);
    Shape face = polygon({{0, 196}, {W, 190}, {W, 262}, {0, 258}});
    c.fill(face, vgrad(rgb(64, 44, 30), rgb(26, 18, 12), 190, 262));
    c.texture(face, 0.35f, 3, 335);
    // Five dark layer lines on the cut face, then eighteen faint upright spade marks 31 apart.
    for (int i = 0; i < 5; ++i)
        c.fill(box(0, 206 + i * 12, W, 207 + i * 12), rgb(20, 14, 10), 0.6f);
    for (int i = 0; i < 18; ++i)
        c.fill(box(14 + i * 31, 198, 16 + i * 31, 250), rgb(90, 66, 44), 0.5f);
    water_surface(c, 262, H, rgb(4, 6, 8), rgb(40, 46, 60), 336);
    // A pale ellipse lying on the black water.
    c.fill(ellipse(160, 300, 22, 5), rgb(220, 220, 200), 0.6f);
    figure(c, 430, 194, 130, rgb(70, 60, 44), rgb(50, 44, 36));
    // The spade: a long handle and a grey blade at its foot, beside the man.
    c.fill(box(462, 80, 466, 194), rgb(70, 54, 34));
    c.fill(box(456, 180, 474, 196, 2), rgb(110, 110, 116));
    lantern(c, 380, 180, 0.55f, hue::lamp);
    c.glow(380, 230, 120, rgb(255, 150, 70), 0.25f);
    c.vignette(0.5f);
}

// Inside the cottage on the moor: herbs drying under the thatch, the kettle
// on the hearth with Wenke crouched before it, bandages and splints laid
// out on the table, the black cat on the chest.
void moorkate(Canvas& c) {
    // The wall, then the thatch sloping from 70 on the left to 40 on the right, then a beam under
    // it.
    plaster_wall(c, 0, 0, W, 260, rgb(104, 88, 66), 341);
    c.fill(polygon({{0, 0}, {W, 0}, {W, 40}, {0, 70}}), rgb(80, 70, 44));
    c.texture(polygon({{0, 0}, {W, 0}, {W, 40}, {0, 70}}), 0.45f, 2.5f, 345);
    c.fill(box(0, 74, W, 86), rgb(50, 36, 22));
    Rng r(346);
    // Twelve bunches 44 apart, each on a short string 8 long, tapering from 12 wide to 4 over 22
    // to 36.
    for (int i = 0; i < 12; ++i) {
        float x = 20 + i * 44, len = r.range(22, 36);
        c.fill(box(x - 0.5f, 86, x + 0.5f, 94), rgb(40, 34, 24));
        c.fill(polygon({{x - 6, 94}, {x + 6, 94}, {x + 2, 94 + len}, {x - 2, 94 + len}}),
               mix(rgb(90, 110, 50), rgb(150, 130, 70), r.next()));
    }
    night_window(c, 212, 118, 262, 168, {0.8f, 0.3f, 0}, 342);
    c.fill(box(0, 260, W, H), vgrad(rgb(70, 54, 36), rgb(30, 22, 16), 260, H));
    // The hearth on the right, the kettle boiling over the fire.
    stone_wall(c, 380, 200, 540, 272, rgb(110, 100, 90), 26, 14, 343);
    flames(c, 460, 262, 50, 30, 344);
    c.fill(box(458, 86, 462, 208), rgb(30, 26, 24));
    c.fill(ellipse(460, 224, 28, 20), rgb(26, 24, 24));
    c.fill(ellipse(460, 206, 24, 5), rgb(60, 56, 52));
    c.fill(ellipse(452, 196, 8, 5), rgb(200, 200, 196), 0.4f);
    // Wenke, small and bent, crouched on a stool before it.
    c.fill(box(322, 290, 352, 296), rgb(70, 50, 30));
    seated_figure(c, 334, 290, 100, rgb(60, 50, 44), rgb(200, 196, 188));
    // The table with linen bandages and ash splints.
    c.fill(box(30, 226, 190, 236), rgb(100, 72, 44));
    for (float x : {36.f, 178.f}) c.fill(box(x, 236, x + 7, 300), rgb(70, 50, 30));
    // Two rolled bandages, then three splints 3 apart lying across the table.
    for (float x : {60.f, 84.f}) c.fill(ellipse(x, 220, 9, 6), rgb(230, 226, 214));
    for (int i = 0; i < 3; ++i)
        stroke(c, {110, 222 - i * 3.f}, {176, 218 - i * 3.f}, 2.5f, rgb(200, 180, 140));
    // The chest, and on it the black cat watching.
    c.fill(box(226, 262, 304, 306, 3), vgrad(rgb(90, 62, 36), rgb(46, 32, 18), 262, 306));
    c.fill(box(222, 256, 308, 264, 2), rgb(100, 70, 42));
    c.fill(ellipse(262, 244, 9, 10), rgb(14, 12, 12));
    c.fill(ellipse(262, 230, 7, 6), rgb(14, 12, 12));
    for (float dx : {-4.f, 4.f})
        c.fill(polygon({{262 + dx - 3, 228}, {262 + dx * 1.3f, 220}, {262 + dx + 3, 228}}),
               rgb(14, 12, 12));
    for (float dx : {-2.5f, 2.5f}) c.fill(ellipse(262 + dx, 230, 1.3f, 1.3f), rgb(200, 220, 80));
    c.glow(460, 240, 260, rgb(255, 140, 60), 0.35f);
    c.vignette(0.55f);
}

// The dolmen on the moor: three standing stones under a capstone with shells, candle stumps and a
// brass ring on top, a cold lantern in the niche below, and fog.
void huenengrab(Canvas& c) {
    moonlit_sky(c, 210, {300, 90, 24}, rgb(80, 84, 96), 351);
    moor(c, 210, 353);
    Color granite = rgb(104, 102, 98);
    // Each point here is read as x and width, not as a position.
    for (auto [x, w] : std::vector<Pt>{{180, 40}, {270, 34}, {350, 44}}) {
        // Each stone is shaded from granite down to 0.4 of it; all three share the same texture
        // seed.
        c.fill(box(x, 170, x + w, 270, 10), vgrad(granite, scale(granite, 0.4f), 170, 270));
        c.texture(box(x, 170, x + w, 270, 10), 0.4f, 5, 354);
    }
    // The capstone is drawn after the stones so that it rests over their tops, brighter above
    // (1.3) and darker below (0.5).
    Shape cap = polygon({{150, 178}, {190, 140}, {370, 134}, {420, 160}, {400, 186}, {170, 192}});
    c.fill(cap, vgrad(scale(granite, 1.3f), scale(granite, 0.5f), 134, 192));
    c.texture(cap, 0.4f, 5, 357);
    // On the capstone the gifts: shells, a brass ring, stumps of candles.
    Rng r(355);
    // Sixteen shells at random along the capstone's top, between 200 and 360 and between 140 and
    // 148.
    for (int i = 0; i < 16; ++i)
        c.fill(ellipse(r.range(200, 360), r.range(140, 148), 3.5f, 2.5f), rgb(220, 210, 196), 0.9f);
    // Five candle stumps about 30 apart, jittered, alternating between two pale colours.
    for (int i = 0; i < 5; ++i) {
        const float x = 214 + i * 30 + r.range(-6, 6), y = 146 + r.range(-3, 2);
        c.fill(box(x - 2.5f, y - 7, x + 2.5f, y, 1),
               i % 2 ? rgb(226, 214, 180) : rgb(236, 230, 214));
    }
    c.fill(ellipse(300, 143, 3, 2), hue::brass);
    // The empty horn lantern in the niche between the stones, cold.
    c.fill(box(228, 214, 262, 262, 4), rgb(20, 20, 18));
    c.fill(box(236, 226, 254, 256, 2), rgb(60, 50, 36));
    c.fill(box(239, 230, 251, 252), rgb(130, 110, 70));
    c.fill(box(234, 222, 256, 226), rgb(50, 42, 30));
    fog(c, 200, 320, 0.5f, 356);
    c.vignette(0.55f);
}

}  // namespace

// The lambda moves the painter in and keeps w and seed. Weather is drawn after the painter
// finishes, so it lies over its vignette too.
Painter outdoors(Painter paint, Weather w, uint32_t seed) {
    return [paint = std::move(paint), w, seed](Canvas& c) {
        paint(c);
        weather(c, w, seed);
    };
}

// The list is a function-local static, built on the first call and kept for the rest of the run.
// Outdoor places are wrapped with outdoors and their own weather and seed; indoor ones are listed
// bare.
const std::vector<std::pair<std::string, Painter>>& place_painters() {
    static const std::vector<std::pair<std::string, Painter>> all = {
        {"anleger", outdoors(anleger, {0.6f, 0.5f, 0.1f}, 900)},
        {"hafen", outdoors(hafen, {0.8f, 0.15f, 0}, 907)},
        {"strand", outdoors(strand, {0.5f, 0.25f, 0.3f}, 914)},
        {"marktplatz", outdoors(marktplatz, {0.8f, 0.15f, 0}, 921)},
        {"ankerkrug", ankerkrug},
        {"weinkeller", weinkeller},
        {"schmugglergang", schmugglergang},
        {"grotte", grotte},
        {"flutkammer", flutkammer},
        {"kapelle", kapelle},
        {"glockenturm", outdoors(glockenturm, {0.35f, 0.5f, 0}, 928)},
        {"krypta", krypta},
        {"klippenpfad", outdoors(klippenpfad, {0.8f, 0.1f, 0.15f}, 935)},
        {"leuchtturm", leuchtturm},
        {"laterne", laterne},
        {"felsentreppe", felsentreppe},
        {"gaestekammer", gaestekammer},
        {"dorfstrasse", outdoors(dorfstrasse, {0.6f, 0.3f, 0}, 942)},
        {"schmiede", schmiede},
        {"kirchhof", outdoors(kirchhof, {0.5f, 0.35f, 0}, 949)},
        {"pfarrhaus", pfarrhaus},
        {"lindenallee", outdoors(lindenallee, {0.6f, 0.25f, 0}, 956)},
        {"gutshof", outdoors(gutshof, {0.8f, 0.1f, 0}, 963)},
        {"pferdestall", pferdestall},
        {"park", outdoors(park, {0.4f, 0.5f, 0}, 970)},
        {"halle", halle},
        {"ahnengalerie", ahnengalerie},
        {"schreibstube", schreibstube},
        {"moorweg", outdoors(moorweg, {0.7f, 0.4f, 0}, 977)},
        {"torfstich", outdoors(torfstich, {0.8f, 0.2f, 0}, 984)},
        {"moorkate", moorkate},
        {"huenengrab", outdoors(huenengrab, {0.5f, 0.5f, 0}, 998)}};
    // Returns a reference to the static list, so callers share it and it stays valid while the
    // program runs.
    return all;
}
