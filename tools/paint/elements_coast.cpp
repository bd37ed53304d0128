/*
 * Paints small pieces of coastal scenes onto a Canvas: figures, animals, a wrecked brig, cliffs,
 * mud, walls, books, nets, lettering and tracks. Point lists are rotated by turned, and segment
 * builds a round-ended bar whose signed distance stroke fills; most pieces are laid out in local
 * units multiplied by a scale s. The wreck and the oil can share a pattern where an at lambda
 * scales the local points and then rotates them all about the anchor. Nothing is kept between
 * calls, and each call paints over what is already on the canvas. The order of calls, and of fills
 * inside each function, decides what covers what.
 */
#include "elements_coast.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "elements.h"

// Rotates each point about o by angle in radians; since y runs downwards, a positive angle turns
// clockwise on screen. For example, o+(1,0) at a quarter turn goes to o+(0,1), directly below o.
// The list is taken by value, so the caller's points stay unchanged.
std::vector<Pt> turned(std::vector<Pt> pts, Pt o, float angle) {
    float cs = std::cos(angle), sn = std::sin(angle);
    for (Pt& p : pts) {
        float dx = p.x - o.x, dy = p.y - o.y;
        p = {o.x + dx * cs - dy * sn, o.y + dx * sn + dy * cs};
    }
    return pts;
}

// The box is padded by the half-width plus one pixel. The distance projects the point onto a→b,
// clamps t to [0,1] so the ends are round caps, and subtracts r, which makes it negative inside.
// With a=(0,0), b=(10,0), w=4, the point (5,3) has t=0.5 and distance 3−2=1, so it lies outside.
// If a equals b, the floor of 1e-6 keeps the division finite and the shape becomes a disc.
Shape segment(Pt a, Pt b, float w) {
    float r = w / 2;
    return Shape{std::min(a.x, b.x) - r - 1, std::min(a.y, b.y) - r - 1, std::max(a.x, b.x) + r + 1,
                 std::max(a.y, b.y) + r + 1, [=](float x, float y) {
                     float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
                     float t = (wx * ex + wy * ey) / std::max(1e-6f, ex * ex + ey * ey);
                     t = std::min(1.f, std::max(0.f, t));
                     return std::hypot(wx - ex * t, wy - ey * t) - r;
                 }};
}

void stroke(Canvas& c, Pt a, Pt b, float w, Color col, float alpha) {
    c.fill(segment(a, b, w), col, alpha);
}

// The body is a trapezoid 26s wide and 46s tall, with the head above it at base−52s. The head is
// filled before the hood so the hood's notched outline, which runs out and back in around the
// face, frames the face instead of covering it. Without a hood, a rounded cap sits across the top
// of the head.
void capped_figure(Canvas& c, float x, float base, float s, Color coat, Color skin, bool hood) {
    c.fill(polygon({{x - 13 * s, base},
                    {x - 8 * s, base - 40 * s},
                    {x, base - 46 * s},
                    {x + 8 * s, base - 40 * s},
                    {x + 13 * s, base}}),
           vgrad(coat, scale(coat, 0.5f), base - 46 * s, base));
    c.fill(ellipse(x, base - 52 * s, 7 * s, 8 * s), skin);
    if (hood)
        c.fill(polygon({{x - 10 * s, base - 40 * s},
                        {x - 9 * s, base - 56 * s},
                        {x, base - 63 * s},
                        {x + 9 * s, base - 56 * s},
                        {x + 10 * s, base - 40 * s},
                        {x + 6 * s, base - 46 * s},
                        {x + 5 * s, base - 55 * s},
                        {x - 5 * s, base - 55 * s},
                        {x - 6 * s, base - 46 * s}}),
               scale(coat, 0.8f));
    else
        c.fill(box(x - 8 * s, base - 62 * s, x + 8 * s, base - 56 * s, 3 * s), scale(coat, 0.6f));
}

// u runs across the boards and v along them. k numbers the board and f is the position within it.
// Each board gets its own tone from noise of k, and the grain is stretched along v. The darkened
// seam covers f below 0.06 or above 0.96, so with board=20 it is 1.2 px on one side and 0.8 px on
// the other.
void planks(Canvas& c, const Shape& area, float board, float tilt, Color wood, uint32_t seed) {
    float cs = std::cos(tilt), sn = std::sin(tilt);
    c.fill(area, [=](float x, float y) {
        float u = x * cs + y * sn, v = -x * sn + y * cs;
        float k = std::floor(u / board), f = u / board - k;
        float tone = 0.7f + 0.5f * noise(k * 3.1f, 0.5f, seed);
        float grain = 0.85f + 0.3f * fbm(u / 3, v / 60, 3, seed + 1);
        float gap = (f < 0.06f || f > 0.96f) ? 0.35f : 1;
        return scale(wood, tone * grain * gap);
    });
}

// t goes from 0 at y0 to 1 at the bottom, and sx from 1 to 11, so the noise pattern grows towards
// the viewer. The threshold for wetness is 0.62−0.2·wetness, and the factor 9 sharpens the pool
// edges: with wetness 0.5 and n=0.6, wet=(0.6−0.62+0.1)·9=0.72. The sheen dims by up to half near
// the bottom.
void mud_flats(Canvas& c, float y0, Color sheen, float wetness, uint32_t seed) {
    for (int y = std::max(0, int(y0)); y < c.h(); ++y) {
        float t = (y - y0) / std::max(1.f, c.h() - y0), sx = 1 + 10 * t;
        for (int x = 0; x < c.w(); ++x) {
            float n = fbm(x / (40.f * sx), (y - y0) / (2.5f * sx), 4, seed);
            Color mud = mix(rgb(58, 56, 54), rgb(34, 28, 24), std::pow(t, 0.5f));
            mud = scale(mud, 0.8f + 0.4f * fbm(x / 6.f, y / 3.f, 3, seed + 5));
            float wet = std::min(1.f, std::max(0.f, (n - 0.62f + 0.2f * wetness) * 9));
            c.blend(x, y, mix(mud, scale(sheen, 1 - 0.5f * t), wet), 1);
        }
    }
}

void wreck_hull(Canvas& c, float x, float y, float s) {
    // A brig thrown on her side towards the viewer, so that her slanting
    // deck shows like a roof; the foremast stands with its yards, the
    // mainmast is broken halfway, shrouds and rigging hang into the sea.
    const float heel = -0.5f;
    // Scales the local units by s from (x,y) and then rotates them by heel, so every part of the
    // ship tilts together.
    auto at = [&](std::vector<Pt> pts) {
        for (Pt& p : pts) p = {x + p.x * s, y + p.y * s};
        return turned(pts, {x, y}, heel);
    };
    // Widths scale with s but never fall below 0.6 px, so fine rigging stays visible at small
    // sizes.
    auto line = [&](Pt a, Pt b, float w, Color col, float alpha = 1) {
        auto e = at({a, b});
        stroke(c, e[0], e[1], std::max(0.6f, w * s), col, alpha);
    };
    const Color tar = rgb(24, 20, 18), spar = rgb(58, 42, 28);
    // Shrouds behind the hull first, then the hull over their feet.
    for (float f : {40.f, 56.f, 72.f, 88.f}) line({74, -205}, {f, -58}, 0.7f, tar, 0.8f);
    for (float f : {-44.f, -30.f, -16.f}) line({-19, -126}, {f, -54}, 0.7f, tar, 0.8f);
    // The gradient runs vertically in canvas space, not along the tilted hull.
    Paint hull = vgrad(rgb(84, 60, 40), rgb(26, 20, 14), y - 60 * s, y + 20 * s);
    c.fill(polygon(at({{-122, -44},
                       {0, -50},
                       {126, -56},
                       {132, -48},
                       {112, -12},
                       {70, 12},
                       {-80, 12},
                       {-112, 0},
                       {-124, -30}})),
           hull);
    // Six seams between the strakes, each one shorter and steeper than the one before.
    for (int i = 1; i < 7; ++i) {
        const float v = -44 + i * 8.f;
        line({-120 + i * 1.5f, v}, {124 - i * 3.5f, v - 12 + i * 1.6f}, 0.9f, rgb(20, 14, 10),
             0.7f);
    }
    line({-122, -40}, {128, -52}, 2.2f, rgb(120, 100, 70), 0.8f);  // the wale under the rail
    // The deck strip goes above the rail, followed by three deck-plank lines on it.
    c.fill(polygon(at({{-122, -44}, {126, -56}, {120, -70}, {-116, -62}})), rgb(110, 90, 64));
    for (int i = 1; i < 4; ++i)
        line({-118.f + i, -44 - i * 4.5f}, {124 - i * 1.5f, -56 - i * 3.5f}, 0.6f, rgb(60, 46, 32),
             0.8f);
    // The stern cabin's windows and a hole stove in amidships.
    for (int i = 0; i < 3; ++i)
        c.fill(polygon(at({{-116 + i * 10.f, -36},
                           {-109 + i * 10.f, -36},
                           {-109 + i * 10.f, -28},
                           {-116 + i * 10.f, -28}})),
               rgb(16, 14, 14));
    // The dark hole comes first, then three broken ribs are laid across it.
    c.fill(polygon(at({{10, -30}, {46, -34}, {40, -6}, {14, 0}})), rgb(8, 6, 6));
    for (int i = 0; i < 3; ++i)
        line({16 + i * 10.f, -31}, {18 + i * 9.f, -2}, 2.2f, rgb(70, 50, 32));
    line({126, -56}, {196, -84}, 3.5f, spar);  // the bowsprit
    // Foremast with three yards, a rag of sail on the lowest.
    line({74, -62}, {76, -232}, 5, spar);
    // Each pair is the yard's height and its half-length; the yard dips 8 units from one end to
    // the other.
    for (auto [h, w] : {std::pair{-122.f, 40.f}, {-168.f, 32.f}, {-208.f, 24.f}})
        line({75 - w, h + 4}, {75 + w, h - 4}, 2.4f, spar);
    c.fill(polygon(at({{40, -118}, {104, -126}, {96, -96}, {80, -78}, {62, -104}, {46, -88}})),
           rgb(150, 144, 128), 0.75f);
    // The mainmast, snapped: a jagged stump, its upper part in the water.
    line({-20, -58}, {-19, -128}, 5.5f, spar);
    c.fill(polygon(at({{-24, -128}, {-14, -128}, {-16, -140}, {-19, -132}, {-22, -144}})), spar);
    // The fallen upper mast runs from the stump to positive local y, below the anchor and into the
    // sea.
    line({-19, -130}, {-70, 26}, 3.5f, rgb(48, 36, 24));
    line({-60, -20}, {-20, 30}, 2, rgb(48, 36, 24));
    // Ropes hanging loose from the yards into the sea, like wet hair.
    for (auto [a, b] : {std::pair{Pt{36, -118}, Pt{10, 24}},
                        {Pt{110, -128}, Pt{150, 20}},
                        {Pt{46, -164}, Pt{30, 30}},
                        {Pt{100, -172}, Pt{120, 28}},
                        {Pt{60, -206}, Pt{70, 30}}})
        line(a, b, 0.8f, tar, 0.85f);
}

// For each column, the top edge wanders about top by fbm noise times 70, and everything below it
// down to the bottom is filled.
void cliff_wall(Canvas& c, float x0, float x1, float top, Color lit, uint32_t seed) {
    for (int x = std::max(0, int(x0)); x < std::min(c.w(), int(x1)); ++x) {
        float edge = top + 70 * (fbm(x * 0.025f, 0.3f, 5, seed) - 0.5f);
        // A cliff that starts inside the picture falls away towards its end.
        float slope =
            std::min({1.f, x0 > 0 ? (x - x0) / 60.f : 1.f, x1 < c.w() ? (x1 - x) / 60.f : 1.f});
        // Near an end that lies inside the canvas, slope falls from 1 to 0 over 60 px, and the
        // edge drops by half the remaining height times (1−slope)². For example, with h=600,
        // edge=200 and slope=0.5, the edge becomes 200+400·0.25·0.5=250.
        if (slope < 1) edge += (c.h() - edge) * (1 - slope) * (1 - slope) * 0.5f;
        for (int y = std::max(0, int(edge)); y < c.h(); ++y) {
            float crack = fbm(x / 9.f, y / 60.f, 4, seed + 2),
                  strata = fbm(x / 80.f, y / 7.f, 3, seed + 3);
            // Cracks run down the face, blocks and ledges break it across.
            float blocks = fbm(x / 35.f, y / 22.f, 4, seed + 4);
            float shade = 0.3f + 0.9f * (0.45f * crack + 0.55f * blocks) * (0.7f + 0.5f * strata);
            // The rock darkens towards rock_dark over 220 px below the edge.
            Color col = mix(lit, hue::rock_dark, std::min(1.f, (y - edge) / 220.f));
            // The alpha is y−edge+1, capped at 1, so the first row is only partly covered and the
            // top is antialiased.
            c.blend(x, y, scale(col, shade), std::min(1.f, y - edge + 1));
        }
    }
}

// Covers an area from 1.6r above y to 0.3r below it, and 2r wide.
void soot(Canvas& c, float x, float y, float r, uint32_t seed) {
    for (int py = std::max(0, int(y - r * 1.6f)); py < std::min(c.h(), int(y + r * 0.3f)); ++py)
        for (int px = std::max(0, int(x - r)); px < std::min(c.w(), int(x + r)); ++px) {
            // A fan widening upwards, as smoke climbs the rock.
            float up = (y - py) / (r * 1.6f), half = 0.25f + 0.75f * std::max(0.f, up);
            // up is 1 at the top of the area, 0 at y and negative below it. half widens the fan
            // from r/4 at y to r at the top, so at py=y only pixels within r/4 of x darken. Below
            // y, the added 3·(−up) fades the soot out quickly.
            float d = std::fabs(px - x) / (r * half) + std::max(0.f, -up) * 3;
            float a =
                std::max(0.f, 1 - d) * (1 - std::max(0.f, up)) * fbm(px / 8.f, py / 8.f, 3, seed);
            c.blend(px, py, rgb(8, 6, 6), std::min(1.f, 2.6f * a));
        }
}

void bollard(Canvas& c, float x, float base, float s) {
    // t goes from 0 to 1 across the post, and the sine is brightest in the middle (scale 1.3 at
    // t=0.5) and 0.4 at the sides, which makes it look round.
    Paint iron = [=](float px, float) {
        float t = (px - (x - 7 * s)) / (14 * s);
        return scale(rgb(70, 70, 74),
                     0.4f + 0.9f * std::sin(std::min(1.f, std::max(0.f, t)) * 3.14159f));
    };
    c.fill(box(x - 7 * s, base - 22 * s, x + 7 * s, base, 2 * s), iron);
    c.fill(ellipse(x, base - 22 * s, 9 * s, 4 * s), rgb(88, 88, 92));
    // The base shadow is drawn last, at 0.6 alpha, over the foot of the post.
    c.fill(ellipse(x, base, 8 * s, 3 * s), rgb(20, 20, 24), 0.6f);
}

void sheep(Canvas& c, float x, float y, float s, bool facing_left) {
    float d = facing_left ? -1 : 1;
    // The legs are drawn first so that the body covers their tops; d puts the head on the side the
    // sheep faces.
    for (float lx : {-9.f, -4.f, 5.f, 10.f})
        c.fill(box(x + lx * s, y + 4 * s, x + (lx + 2.4f) * s, y + 14 * s), rgb(30, 28, 26));
    Shape wool = ellipse(x, y, 16 * s, 10 * s);
    c.fill(wool, vgrad(rgb(206, 202, 188), rgb(120, 116, 106), y - 10 * s, y + 10 * s));
    // The texture seed comes from the position, so sheep at different places get different wool.
    c.texture(wool, 0.35f, 2.2f * s, static_cast<uint32_t>(x * 7 + y));
    c.fill(ellipse(x + d * 16 * s, y - 3 * s, 5.5f * s, 4.5f * s), rgb(36, 32, 30));
    c.fill(ellipse(x + d * 13 * s, y - 7 * s, 2.5f * s, 1.5f * s), rgb(50, 46, 42));
}

void field_wall(Canvas& c, Pt a, Pt b, float h_near, float h_far, uint32_t seed) {
    Rng r(seed);
    float len = std::hypot(b.x - a.x, b.y - a.y);
    // t steps from the far end b (t=1) to the near end a (t=0), about 250 steps, so nearer stones
    // are painted over farther ones. The height h changes linearly from h_far to h_near along the
    // way.
    for (float t = 1; t >= 0; t -= 0.004f) {
        float h = h_near + (h_far - h_near) * t;
        float x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
        // A column is kept only when r.next() is at most h/len·120, so walls that are long
        // compared with their height get fewer columns.
        if (r.next() > h / len * 120) continue;
        // Each column stacks three stones, each placed about a third of h higher than the one
        // before.
        for (float k = 0; k < 3; ++k) {
            float sx = r.range(0.35f, 0.6f) * h, sy = r.range(0.22f, 0.34f) * h;
            Color col = scale(rgb(112, 110, 100), r.range(0.55f, 1.1f));
            c.fill(ellipse(x + r.range(-0.3f, 0.3f) * h, y - k * h * 0.33f - sy, sx, sy),
                   vgrad(col, scale(col, 0.45f), y - h, y));
        }
    }
}

// Each page is rotated about the book's centre (x,y), with a 2 px gap at the spine. The lines of
// ink start 12% down the page and stop 8% from the bottom, every 9% of h, which gives about nine
// lines. Each line is 50–90% of the usable width. The spine is stroked last, over the inner edges
// of the pages.
void open_book(Canvas& c, float x, float y, float w, float h, float tilt, uint32_t seed) {
    Rng r(seed);
    Pt o{x, y};
    auto page = [&](float x0, float x1) {
        c.fill(polygon(turned({{x0, y - h / 2}, {x1, y - h / 2}, {x1, y + h / 2}, {x0, y + h / 2}},
                              o, tilt)),
               hue::parchment);
        for (float ly = y - h / 2 + h * 0.12f; ly < y + h / 2 - h * 0.08f; ly += h * 0.09f) {
            float len = (x1 - x0 - w * 0.08f) * r.range(0.5f, 0.9f), lx = x0 + w * 0.04f;
            auto l = turned({{lx, ly}, {lx + len, ly}}, o, tilt);
            stroke(c, l[0], l[1], std::max(0.8f, h * 0.025f), hue::ink, 0.75f);
        }
    };
    page(x - w / 2, x - 1);
    page(x + 1, x + w / 2);
    auto spine = turned({{x, y - h / 2}, {x, y + h / 2}}, o, tilt);
    stroke(c, spine[0], spine[1], 2, rgb(120, 100, 70));
}

void glints(Canvas& c, const Shape& where, int n, Color col, uint32_t seed) {
    Rng r(seed);
    for (int i = 0; i < n; ++i) {
        // Points are drawn inside the shape's bounding box, and any that fall outside the shape
        // are skipped, so fewer than n glints may appear.
        float x = r.range(where.x0, where.x1), y = r.range(where.y0, where.y1);
        if (where.dist(x, y) > 0) continue;
        float s = r.range(1.2f, 2.6f);
        c.glow(x, y, s * 7, col, 0.6f);
        c.fill(polygon({{x, y - s}, {x + s, y}, {x, y + s}, {x - s, y}}),
               mix(col, rgb(255, 255, 255), 0.5f));
    }
}

namespace {

using Strokes = std::vector<std::array<float, 4>>;

// The letters on a grid four wide and six high, y downwards.
Strokes glyph(char ch) {
    // Each stroke is x0, y0, x1, y1 in grid units. Only these characters have strokes, and any
    // other gives an empty list.
    switch (ch) {
        case 'H':
            return {{0, 0, 0, 6}, {4, 0, 4, 6}, {0, 3, 4, 3}};
        case 'B':
            return {{0, 0, 0, 6}, {0, 0, 3, 0},    {3, 0, 4, 1.3f}, {4, 1.3f, 3, 3},
                    {0, 3, 3, 3}, {3, 3, 4, 4.4f}, {4, 4.4f, 3, 6}, {3, 6, 0, 6}};
        case 'D':
            return {{0, 0, 0, 6},       {0, 0, 2.5f, 0},    {2.5f, 0, 4, 1.5f},
                    {4, 1.5f, 4, 4.5f}, {4, 4.5f, 2.5f, 6}, {2.5f, 6, 0, 6}};
        case 'S':
            return {{4, 1, 3, 0}, {3, 0, 1, 0}, {1, 0, 0, 1}, {0, 1, 0, 2},
                    {0, 2, 1, 3}, {1, 3, 3, 3}, {3, 3, 4, 4}, {4, 4, 4, 5},
                    {4, 5, 3, 6}, {3, 6, 1, 6}, {1, 6, 0, 5}};
        case '&':
            return {{4, 6, 0.5f, 2},    {0.5f, 2, 0.5f, 1}, {0.5f, 1, 1.5f, 0},
                    {1.5f, 0, 2.5f, 1}, {2.5f, 1, 0, 4},    {0, 4, 0, 5},
                    {0, 5, 1, 6},       {1, 6, 2, 6},       {2, 6, 4, 3.5f}};
        case '0':
            return {{1, 0, 3, 0}, {3, 0, 4, 1}, {4, 1, 4, 5}, {4, 5, 3, 6},
                    {3, 6, 1, 6}, {1, 6, 0, 5}, {0, 5, 0, 1}, {0, 1, 1, 0}};
        case '1':
            return {{1, 1.2f, 2.4f, 0}, {2.4f, 0, 2.4f, 6}};
        case '2':
            return {{0, 1, 1, 0}, {1, 0, 3, 0}, {3, 0, 4, 1},
                    {4, 1, 4, 2}, {4, 2, 0, 6}, {0, 6, 4, 6}};
        case '7':
            return {{0, 0, 4, 0}, {4, 0, 1.5f, 6}};
        case '.':
            return {{1.8f, 5.7f, 2, 6}};
        default:
            return {};
    }
}

}  // namespace

void letters(Canvas& c, const std::string& text, float x, float y, float h, Color col,
             float shear) {
    // u is one grid unit, so a glyph is 4u wide and 6u high. The pen moves 6u per character, or
    // 3.5u after '.', and empty glyphs such as spaces still move it.
    float u = h / 6, w = std::max(1.2f, h * 0.11f), pen = x;
    for (char ch : text) {
        for (const auto& s : glyph(ch)) {
            // The shear lowers each point by shear times its distance right of x, so the baseline
            // slants: with shear 0.1, a point 60 px to the right sits 6 px lower.
            Pt a{pen + s[0] * u, y + s[1] * u + shear * (pen + s[0] * u - x)};
            Pt b{pen + s[2] * u, y + s[3] * u + shear * (pen + s[2] * u - x)};
            stroke(c, a, b, w, col);
        }
        pen += (ch == '.' ? 3.5f : 6) * u;
    }
}

void net(Canvas& c, const Shape& area, float mesh, Color col, uint32_t seed) {
    // The paint reads the canvas pixel under each point, so the net darkens what is already there.
    c.fill(area, [&c, mesh, col, seed](float x, float y) {
        // The coordinates are bent by noise of up to 6 units, so the strands are not perfectly
        // straight.
        float wx = x + 6 * fbm(x / 40, y / 40, 3, seed),
              wy = y + 6 * fbm(x / 40, y / 40, 3, seed + 9);
        // a and b are the distances to the nearest line of the two diagonal families, in units of
        // mesh. line is 1 on a strand and fades to 0 within 1.3 px of it.
        float a = std::fabs(std::remainder((wx + wy) / mesh, 1.f));
        float b = std::fabs(std::remainder((wx - wy) / mesh, 1.f));
        float line = std::max(0.f, 1 - std::min(a, b) * mesh / 1.3f);
        Color under = c.get(std::min(c.w() - 1, int(x)), std::min(c.h() - 1, int(y)));
        return mix(scale(under, 0.8f), col, line);
    });
}

void dog(Canvas& c, float x, float base, float s, bool facing_left) {
    float d = facing_left ? -1 : 1;
    Color fur = rgb(70, 58, 46);
    c.fill(ellipse(x, base - 14 * s, 16 * s, 7 * s), fur);
    c.fill(ellipse(x + d * 18 * s, base - 20 * s, 6 * s, 5 * s), fur);
    c.fill(polygon({{x + d * 16 * s, base - 24 * s},
                    {x + d * 18 * s, base - 30 * s},
                    {x + d * 21 * s, base - 24 * s}}),
           fur);
    // The tail is a triangle that points back and up, away from the head.
    c.fill(polygon({{x - d * 15 * s, base - 16 * s},
                    {x - d * 26 * s, base - 26 * s},
                    {x - d * 14 * s, base - 13 * s}}),
           fur);
    // The legs run up to base−10s, and the body's underside is at base−7s, so the legs join the
    // body.
    for (float lx : {-12.f, -7.f, 8.f, 12.f})
        c.fill(box(x + lx * s - 1.2f * s, base - 10 * s, x + lx * s + 1.2f * s, base), fur);
}

void flying_gulls(Canvas& c, Pt from, float step, int n, Color col) {
    for (int i = 0; i < n; ++i) {
        // Gulls are spaced step apart. Their height is staggered by (i·37)%50, giving 0, 37, 24,
        // 11, 48, 35…, and their size cycles through 5, 6, 7.
        float x = from.x + i * step, y = from.y + (i * 37) % 50, s = 5 + i % 3;
        stroke(c, {x - s, y - s * 0.4f}, {x, y}, 1.6f, col);
        stroke(c, {x, y}, {x + s, y - s * 0.4f}, 1.6f, col);
    }
}

void wheel(Canvas& c, Pt centre, float r, int n, Color wood) {
    const float rim = std::max(1.5f, r * 0.16f);
    // The distance is zero on the circle of radius r−rim/2, so the rim fills the band from r−rim
    // to r. For r=20, rim=3.2 and the band runs from 16.8 to 20.
    c.fill(Shape{centre.x - r - 1, centre.y - r - 1, centre.x + r + 1, centre.y + r + 1,
                 [=](float x, float y) {
                     return std::fabs(std::hypot(x - centre.x, y - centre.y) - r + rim / 2) -
                            rim / 2;
                 }},
           wood);
    for (int i = 0; i < n; ++i) {
        // n spokes spaced evenly around the full turn, with the hub drawn over where they meet.
        const float a = i * 6.2832f / n;
        stroke(c, centre, {centre.x + r * std::cos(a), centre.y + r * std::sin(a)}, rim * 0.4f,
               wood);
    }
    c.fill(ellipse(centre.x, centre.y, rim, rim), scale(wood, 0.7f));
}

void oil_can(Canvas& c, Pt base, float s, float angle) {
    auto at = [&](std::vector<Pt> pts) {
        for (Pt& p : pts) p = {base.x + p.x * s, base.y + p.y * s};
        return turned(pts, base, angle);
    };
    const Color tin = rgb(120, 120, 112);
    // The body's gradient is vertical in canvas space, whatever the angle of the can.
    c.fill(polygon(at({{-9, 0}, {-9, -26}, {-5, -32}, {5, -32}, {9, -26}, {9, 0}})),
           vgrad(tin, scale(tin, 0.5f), base.y - 32 * s, base.y));
    const std::vector<Pt> spout = at({{5, -28}, {14, -40}}), grip = at({{-6, -36}, {6, -36}});
    stroke(c, spout[0], spout[1], 2.5f * s, scale(tin, 0.7f));
    stroke(c, grip[0], grip[1], 2 * s, scale(tin, 0.6f));
}

void shore_bird(Canvas& c, float x, float y, float s, Color back, Color belly, Color bill) {
    // The leg is drawn first, then the belly, then the back offset left over it. The head and bill
    // point to the right, so this bird always faces right.
    stroke(c, {x - 1 * s, y + 3 * s}, {x - 1 * s, y + 7 * s}, 0.8f * s, bill);
    c.fill(ellipse(x, y + 2 * s, 6 * s, 2.5f * s), belly);
    c.fill(ellipse(x - 1 * s, y, 6 * s, 2.5f * s), back);
    c.fill(ellipse(x + 5 * s, y - 2 * s, 2.2f * s, 2 * s), back);
    stroke(c, {x + 6.5f * s, y - 2 * s}, {x + 11 * s, y - 1 * s}, 0.9f * s, bill);
}

void boot_prints(Canvas& c, Pt from, Pt step, int n, Pt size, Pt side, bool both, Print kind) {
    for (int i = 0; i < n; ++i) {
        // Each print's scale shrinks by size.y per step: with size {1, 0.1}, the prints have s =
        // 1, 0.9, 0.8…
        const float x = from.x + i * step.x, y = from.y + i * step.y, s = size.x - i * size.y;
        for (float k : {-1.f, 1.f}) {
            // When both is false, only one print is made per step, alternating: the k=−1 side on
            // even i and the k=+1 side on odd i.
            if (!both && (k > 0) != (i % 2 == 1)) continue;
            const float px = x + k * side.x * s, py = y + k * side.y * s;
            if (kind == Print::hoof) {  // the shoe's rim deep, the frog shallow
                c.fill(ellipse(px, py, 6 * s, 4.5f * s), rgb(20, 20, 16), 0.85f);
                c.fill(ellipse(px, py - 1.5f * s, 3 * s, 2.5f * s), rgb(80, 72, 60), 0.6f);
                continue;
            }
            // A boot print is a sole oval with a smaller heel oval 9s below it.
            c.fill(ellipse(px, py, 6 * s, 9 * s), rgb(20, 20, 16), 0.85f);
            c.fill(ellipse(px, py + 9 * s, 4 * s, 3.5f * s), rgb(20, 20, 16), 0.85f);
        }
    }
}
