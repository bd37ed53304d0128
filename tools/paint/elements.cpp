/*
 * Paints parts of a scene onto a caller's Canvas: sky, cloud, sea, land, buildings, boats, people,
 * props and weather. Each call blends straight into the canvas, so later calls cover earlier ones
 * and a scene is built back to front. Variation comes only from Rng and fbm seeded by arguments,
 * with offsets such as seed + 1 so the layers differ; the same arguments give the same picture.
 * inside paints onto a scratch canvas and shows it through a shape, and storm_view uses it to put
 * a layered sky, sea and weather behind openings such as night_window's panes.
 */
#include "elements.h"

#include <algorithm>
#include <cmath>

void night_sky(Canvas& c, float horizon, uint32_t seed) {
    // The storm's night: no star shows through the low cloud, which the wind
    // tears into long streaks leaning with it, darker underneath.
    c.wash(vgrad(hue::sky_top, hue::sky_low, 0, horizon));
    for (int y = 0; y < std::min(c.h(), int(horizon)); ++y)
        for (int x = 0; x < c.w(); ++x) {
            // Adding y·1.6 to x shears the noise so the streaks lean. The 190 versus 26 scales
            // stretch them sideways.
            float n = fbm((x + y * 1.6f) / 190.f, y / 26.f, 5, seed);
            // Squaring n keeps most cloud near the dark colour, with light only where n is high.
            // Alpha runs from 0.55 to 0.9.
            Color cloud = mix(rgb(16, 20, 30), rgb(70, 78, 94), n * n * 1.4f);
            c.blend(x, y, cloud, 0.55f + 0.35f * n);
        }
}
void clouds(Canvas& c, float y0, float y1, Color tint, float density, uint32_t seed) {
    for (int y = std::max(0, int(y0)); y < std::min(c.h(), int(y1)); ++y) {
        // This sine is 0 at y0 and y1 and peaks midway, so the band fades in and out at both ends.
        float band = std::sin((y - y0) / (y1 - y0) * 3.14159f);
        for (int x = 0; x < c.w(); ++x) {
            float n = fbm(x / 120.f, y / 40.f, 5, seed);
            // Only noise above 1 − density shows. With density 0.5, n = 0.7 gives alpha 0.5, and
            // alpha is capped at 0.85.
            float a = std::max(0.f, (n - (1 - density)) * 2.5f) * band;
            c.blend(x, y, mix(tint, rgb(200, 210, 220), n * 0.4f), std::min(0.85f, a));
        }
    }
}

void moon(Canvas& c, float x, float y, float r) {
    // Behind the storm's clouds: only a pale glow where the moon must be,
    // silvering the cloud round it.
    c.glow(x, y, r * 7, rgb(70, 80, 100), 0.45f);
    c.glow(x, y, r * 2.5f, rgb(140, 146, 160), 0.35f);
}
void sea(Canvas& c, float horizon, uint32_t seed) {
    for (int y = int(horizon); y < c.h(); ++y) {
        // t runs from 0 at the horizon towards 1 at the bottom. The max guards a horizon at or
        // below the last row.
        float t = (y - horizon) / std::max(1.f, c.h() - horizon);
        for (int x = 0; x < c.w(); ++x) {
            // The noise scale grows from 1 to 9 towards the viewer, so waves get larger nearer the
            // bottom.
            float sx = 1 + 8 * t;
            float n = fbm(x / (30.f * sx), (y - horizon) / (3.f * sx), 4, seed);
            Color base = mix(hue::sea_far, hue::sea_near, std::pow(t, 0.6f));
            // Only noise above 0.62 lightens the water: n = 0.8 gives a 0.54 mix towards foam.
            float crest = std::max(0.f, n - 0.62f) * 3;
            c.blend(x, y, mix(base, rgb(150, 170, 180), crest), 1);
        }
    }
}

void ridge(Canvas& c, float base, float amp, float freq, Color top, Color bottom, uint32_t seed,
           float x0, float x1) {
    for (int x = std::max(0, int(x0)); x < std::min(c.w(), int(x1)); ++x) {
        // Sampling fbm at a fixed y gives a one-dimensional profile. The edge sits at base where
        // the noise is 0.3 and rises by amp for each unit above that.
        float edge = base - amp * (fbm(x * freq, 0.5f, 5, seed) - 0.3f);
        // A ridge that stops inside the picture falls away, not off a wall.
        float slope = std::min({1.f, (x - x0) / 70.f, (x1 - x) / 70.f});
        // Within 70 pixels of either end, the edge is pulled quadratically down towards the bottom
        // of the canvas. At x = x0, slope is 0 and the edge reaches c.h().
        if (slope < 1) edge += (c.h() - edge) * (1 - slope) * (1 - slope);
        for (int y = std::max(0, int(edge)); y < c.h(); ++y) {
            // The first row under the edge gets fractional alpha for a soft skyline. The 1.6
            // factor means the bottom colour is reached 62.5% of the way down.
            float a = std::min(1.f, y - edge + 1);
            float t = (y - edge) / std::max(1.f, c.h() - edge);
            c.blend(x, y, mix(top, bottom, std::min(1.f, t * 1.6f)), a);
        }
    }
}

void lighthouse(Canvas& c, float x, float base, float height, bool lit) {
    // bw and tw are the half widths at the foot and the top of the tapering tower.
    float bw = height * 0.13f, tw = height * 0.08f, top = base - height;
    Paint tower = [=](float px, float py) {
        float side = (px - (x - bw)) / (2 * bw);
        // The bands alternate every fifth of the height. Shading falls from 1 at the left side to
        // 0.45 at the right.
        Color stripe = (int((py - top) / (height / 5)) % 2) ? rgb(150, 60, 52) : rgb(196, 190, 176);
        return scale(stripe, 0.45f + 0.55f * (1 - side));
    };
    // The drawing order is tower, gallery, lamp glass, roof triangle, then door, each covering the
    // last.
    c.fill(polygon({{x - bw, base}, {x - tw, top}, {x + tw, top}, {x + bw, base}}), tower);
    c.fill(box(x - tw * 1.5f, top - 4, x + tw * 1.5f, top + 2), rgb(30, 30, 34));
    Color glass = lit ? rgb(255, 230, 150) : rgb(40, 46, 56);
    c.fill(box(x - tw * 0.9f, top - height * 0.12f, x + tw * 0.9f, top - 4), glass);
    c.fill(polygon({{x - tw * 1.3f, top - height * 0.12f},
                    {x, top - height * 0.2f},
                    {x + tw * 1.3f, top - height * 0.12f}}),
           rgb(28, 28, 32));
    c.fill(box(x - 3, base - height * 0.25f, x + 3, base - height * 0.17f, 2), rgb(20, 18, 18));
    if (lit) {
        float ly = top - height * 0.06f;
        c.glow(x, ly, height * 0.8f, hue::lamp, 0.9f);
        // The faint beam always runs from the lamp to the canvas's left edge (x = 0), widening as
        // it goes.
        c.fill(
            polygon({{x, ly - 3}, {0, ly - height * 0.3f}, {0, ly + height * 0.15f}, {x, ly + 3}}),
            rgb(255, 230, 170), 0.18f);
    }
}

void house(Canvas& c, float x, float base, float w, float h, Color wall, bool lit, uint32_t seed) {
    Rng r(seed);
    // The roof height is the first draw from r, so it depends only on the seed.
    float roof = h * r.range(0.5f, 0.8f);
    c.fill(box(x, base - h, x + w, base), vgrad(wall, scale(wall, 0.55f), base - h, base));
    c.texture(box(x, base - h, x + w, base), 0.25f, 6, seed);
    c.fill(polygon({{x - 6, base - h}, {x + w / 2, base - h - roof}, {x + w + 6, base - h}}),
           vgrad(rgb(98, 84, 52), rgb(52, 42, 28), base - h - roof, base - h));
    c.texture(polygon({{x - 6, base - h}, {x + w / 2, base - h - roof}, {x + w + 6, base - h}}),
              0.35f, 3, seed + 1);
    // There is one window for each 34 pixels of width, with at least one. w = 100 gives two
    // windows, at x + 25 and x + 75.
    int windows = std::max(1, int(w / 34));
    for (int i = 0; i < windows; ++i) {
        float wx = x + (i + 0.5f) * w / windows;
        // Because of short-circuiting, r advances only when lit is true. An unlit house lights no
        // windows and leaves the sequence untouched.
        bool on = lit && r.next() > 0.25f;
        Color glass = on ? rgb(255, 196, 110) : rgb(28, 32, 40);
        c.fill(box(wx - 6, base - h * 0.7f, wx + 6, base - h * 0.7f + 14), glass);
        c.fill(box(wx - 0.8f, base - h * 0.7f, wx + 0.8f, base - h * 0.7f + 14), rgb(40, 30, 20));
        if (on) c.glow(wx, base - h * 0.7f + 7, 40, hue::lamp, 0.35f);
    }
}

void boat(Canvas& c, float x, float y, float s, Color hull) {
    // The hull is a quad, darkening downward. The mast is drawn over it, and the sail is a
    // triangle to the right of the mast.
    c.fill(polygon({{x - 40 * s, y - 10 * s},
                    {x + 44 * s, y - 12 * s},
                    {x + 30 * s, y + 6 * s},
                    {x - 30 * s, y + 6 * s}}),
           vgrad(hull, scale(hull, 0.4f), y - 12 * s, y + 6 * s));
    c.fill(box(x - 1.5f * s, y - 70 * s, x + 1.5f * s, y - 10 * s), rgb(40, 30, 22));
    c.fill(polygon({{x + 3 * s, y - 66 * s}, {x + 3 * s, y - 16 * s}, {x + 34 * s, y - 16 * s}}),
           vgrad(rgb(170, 160, 140), rgb(100, 92, 80), y - 66 * s, y - 16 * s));
}

void rowing_boat(Canvas& c, float x, float y, float s, Color hull) {
    c.fill(polygon({{x - 44 * s, y - 14 * s},
                    {x + 46 * s, y - 16 * s},
                    {x + 32 * s, y + 6 * s},
                    {x - 32 * s, y + 6 * s}}),
           vgrad(hull, scale(hull, 0.4f), y - 16 * s, y + 6 * s));
    // This lighter strip along the top edge of the hull is drawn over it as the gunwale.
    c.fill(polygon({{x - 44 * s, y - 14 * s},
                    {x + 46 * s, y - 16 * s},
                    {x + 44 * s, y - 12 * s},
                    {x - 42 * s, y - 10 * s}}),
           scale(hull, 1.4f));
    for (float t : {-18.f, 12.f})  // thwarts
        c.fill(box(x + t * s, y - 20 * s, x + (t + 5) * s, y - 12 * s), scale(hull, 0.6f));
    // Two oars shipped, their blades over the stern.
    for (float k : {0.f, 5.f}) {
        // Each oar shaft runs from x + 30 to x − 60 and ends in a blade ellipse at x − 66. The
        // second oar sits 5·s higher.
        c.fill(polygon({{x + 30 * s, y - (18 + k) * s},
                        {x - 60 * s, y - (26 + k) * s},
                        {x - 60 * s, y - (24 + k) * s},
                        {x + 30 * s, y - (16 + k) * s}}),
               rgb(120, 96, 64));
        c.fill(ellipse(x - 66 * s, y - (25 + k) * s, 9 * s, 3 * s), rgb(110, 86, 56));
    }
}
void lantern(Canvas& c, float x, float y, float s, Color light) {
    // The wide glow goes down before the body so the body covers it. The tight glow after it
    // brightens the body as well.
    c.glow(x, y, 70 * s, light, 0.7f);
    c.fill(box(x - 6 * s, y - 8 * s, x + 6 * s, y + 8 * s, 2 * s), rgb(255, 236, 190));
    c.fill(box(x - 7 * s, y - 11 * s, x + 7 * s, y - 8 * s), rgb(30, 24, 20));
    c.fill(box(x - 7 * s, y + 8 * s, x + 7 * s, y + 11 * s), rgb(30, 24, 20));
    c.glow(x, y, 16 * s, light, 0.8f);
}

void stone_wall(Canvas& c, float x0, float y0, float x1, float y1, Color base, float bw, float bh,
                uint32_t seed) {
    // The dark fill shows between the stones as mortar.
    c.fill(box(x0, y0, x1, y1), scale(base, 0.45f));
    Rng r(seed);
    for (float y = y0; y < y1; y += bh) {
        // Odd courses shift half a stone left so the joints stagger.
        float off = (int((y - y0) / bh) % 2) ? bw / 2 : 0;
        for (float x = x0 - off; x < x1; x += bw) {
            Color s = scale(base, r.range(0.75f, 1.15f));
            // Each stone is inset 1.5 pixels for the mortar gap and clipped to the wall's bounds.
            // Its brightness is drawn from 0.75 to 1.15 of base.
            c.fill(box(std::max(x0, x + 1.5f), y + 1.5f, std::min(x1, x + bw - 1.5f),
                       std::min(y1, y + bh - 1.5f), 2),
                   s);
        }
    }
    c.texture(box(x0, y0, x1, y1), 0.3f, 5, seed + 7);
}

void cave_frame(Canvas& c, float open_x, float open_y, float rx, float ry, Color rock,
                uint32_t seed) {
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x) {
            // d is the normalised distance from the opening's centre, roughened by up to ±0.175 of
            // noise. Pixels with d < 0.95 stay open.
            float dx = (x - open_x) / rx, dy = (y - open_y) / ry;
            float wobble = 0.35f * (fbm(x / 40.f, y / 40.f, 4, seed) - 0.5f);
            float d = std::sqrt(dx * dx + dy * dy) + wobble;
            if (d < 0.95f) continue;
            // Alpha ramps from 0 to 1 as d goes from 0.95 to about 1.033, which softens the rim.
            float a = std::min(1.f, (d - 0.95f) * 12);
            float shade = 0.5f + 0.8f * fbm(x / 18.f, y / 18.f, 5, seed + 3);
            Color col = scale(mix(rock, hue::rock_dark, std::min(1.f, (d - 1) * 0.8f)), shade);
            c.blend(x, y, col, a);
        }
}

void fog(Canvas& c, float y0, float y1, float strength, uint32_t seed) {
    for (int y = std::max(0, int(y0)); y < std::min(c.h(), int(y1)); ++y) {
        // This uses the same sine envelope as clouds, fading the fog at both band edges.
        float band = std::sin((y - y0) / (y1 - y0) * 3.14159f);
        for (int x = 0; x < c.w(); ++x) {
            float n = fbm(x / 90.f, y / 22.f, 4, seed);
            c.blend(x, y, rgb(150, 160, 170), strength * band * n);
        }
    }
}

void rain(Canvas& c, float strength, uint32_t seed) {
    // Long streaks driven aslant by the wind, over a grey veil.
    c.wash(solid(rgb(110, 118, 128)), 0.06f * strength);
    Rng r(seed);
    // There is one streak per 260 pixels; 640 × 480 gives 1181. x reaches 120 past the right edge
    // and y starts 20 above the top, so streaks slanting left and down still cover those edges.
    for (int i = 0; i < c.w() * c.h() / 260; ++i) {
        float x = r.range(0, c.w() + 120), y = r.range(-20, c.h()), len = r.range(10, 26);
        float a = strength * r.range(0.1f, 0.4f);
        for (int k = 0; k < len; ++k)
            c.blend(int(x - k * 0.45f), int(y + k), rgb(170, 180, 192), a * (1 - k / len));
    }
}
void spray(Canvas& c, float strength, uint32_t seed) {
    // Blown flat by the wind: long thin smears of spume, densest low down.
    Rng r(seed);
    // The pixel count is divided by 1400 in integers before the strength scales it. 640 × 480
    // gives 219 smears, and strength 0.5 gives 109.
    for (int i = 0; i < int(c.w() * c.h() / 1400 * strength); ++i) {
        float t = r.next(), x = r.range(0, c.w()), y = c.h() * (0.35f + 0.65f * t * t);
        // y spans 0.35 to 1 of the height, and smears grow with y.
        float s = r.range(0.6f, 1.6f) * (0.5f + y / c.h());
        c.fill(ellipse(x, y, s * 9, s * 0.9f), rgb(210, 218, 224), r.range(0.08f, 0.3f));
    }
}
void haze(Canvas& c, float strength, uint32_t seed) {
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x) {
            // low rises from 0.45 at the top to 1 at the bottom, so the haze thickens downward.
            float n = fbm(x / 150.f, y / 36.f, 4, seed), low = 0.45f + 0.55f * y / c.h();
            c.blend(x, y, rgb(96, 104, 112), strength * low * (0.2f + 0.6f * n));
        }
}
void weather(Canvas& c, const Weather& w, uint32_t seed) {
    // Layers go haze, then spray, then rain, each with its own seed offset. A zero or negative
    // amount skips its layer.
    if (w.fog > 0) haze(c, w.fog, seed);
    if (w.spray > 0) spray(c, w.spray, seed + 1);
    if (w.rain > 0) rain(c, w.rain, seed + 2);
}
void inside(Canvas& c, const Shape& s, const std::function<void(Canvas&)>& paint) {
    // The shape's bounds are clipped to the canvas. An empty intersection paints nothing.
    const int x0 = std::max(0, int(s.x0)), y0 = std::max(0, int(s.y0));
    const int x1 = std::min(c.w(), int(s.x1) + 1), y1 = std::min(c.h(), int(s.y1) + 1);
    if (x1 <= x0 || y1 <= y0) return;
    // Rain is driven in from the right: the canvas reaches past the shape
    // there, so that a narrow pane gets as many streaks as the open sky.
    Canvas part(x1 - x0 + 120, y1 - y0);
    // Copying the current pixels first lets paint blend over what is already there. Columns past
    // the canvas's right edge repeat its last column.
    for (int y = 0; y < part.h(); ++y)
        for (int x = 0; x < part.w(); ++x)
            part.blend(x, y, c.get(std::min(x0 + x, c.w() - 1), y0 + y), 1);
    // paint works in part's coordinates, where (0, 0) is the top-left of the clipped bounds.
    paint(part);
    // The fill's coverage softens the shape's edge. The clamps cover fill's one-pixel padding
    // outside the copied area.
    c.fill(s, [&](float x, float y) {
        return part.get(std::clamp(int(x) - x0, 0, part.w() - 1),
                        std::clamp(int(y) - y0, 0, part.h() - 1));
    });
}
void storm_view(Canvas& c, const Shape& opening, const Weather& w, uint32_t seed, float sea_at,
                const std::function<void(Canvas&)>& land) {
    inside(c, opening, [&](Canvas& view) {
        // sea_at is the fraction of the view height above the sea, capped at 1. At 1 or more there
        // is no sea row and the whole view is sky.
        const float horizon = std::floor(view.h() * std::min(1.f, sea_at));
        night_sky(view, horizon, seed);
        clouds(view, 0, horizon, rgb(60, 66, 84), 0.5f, seed + 1);
        if (horizon < view.h()) sea(view, horizon, seed + 2);
        if (land) land(view);
        // Weather goes last so rain and haze also fall over the land.
        weather(view, w, seed + 3);
    });
}
void barrel(Canvas& c, float x, float base, float w, float h) {
    Paint wood = [=](float px, float) {
        float t = (px - x) / w;
        // Shading follows a sine across the width, from 0.4 at the staves' edges to 1.3 at the
        // middle.
        return scale(hue::wood, 0.4f + 0.9f * std::sin(t * 3.14159f));
    };
    c.fill(box(x, base - h, x + w, base, w * 0.25f), wood);
    // There are 4-pixel hoops at 15%, 50% and 85% of the height.
    for (float f : {0.15f, 0.5f, 0.85f})
        c.fill(box(x, base - h * f - 2, x + w, base - h * f + 2), rgb(50, 44, 40));
}

void crate(Canvas& c, float x, float base, float s, uint32_t seed) {
    c.fill(box(x, base - s, x + s, base), vgrad(rgb(120, 92, 58), rgb(70, 52, 32), base - s, base));
    c.texture(box(x, base - s, x + s, base), 0.3f, 4, seed);
    c.fill(box(x, base - s, x + s, base - s + 4), rgb(60, 44, 28));
    c.fill(box(x, base - 4, x + s, base), rgb(60, 44, 28));
    // The brace runs from the bottom-left corner to the top-right, between the 4-pixel top and
    // bottom bands.
    c.fill(
        polygon(
            {{x, base - 4}, {x + 5, base - 4}, {x + s, base - s + 4}, {x + s - 5, base - s + 4}}),
        rgb(64, 48, 30));
}

void water_surface(Canvas& c, float y0, float y1, Color deep, Color light, uint32_t seed) {
    for (int y = std::max(0, int(y0)); y < std::min(c.h(), int(y1)); ++y)
        for (int x = 0; x < c.w(); ++x) {
            float n = fbm(x / 25.f, y / 4.f, 4, seed);
            float t = (y - y0) / (y1 - y0);
            // Light appears only where n > 0.45, and it weakens by up to half towards y1.
            c.blend(x, y, mix(deep, light, std::max(0.f, n - 0.45f) * 2.2f * (1 - t * 0.5f)), 1);
        }
}

namespace {

// The head of a person seen from afar, its hair like a cap.
void far_head(Canvas& c, float x, float hy, float hr, Color hair) {
    // The face ellipse is a little narrower than it is tall. The hair polygon's last point dips to
    // 0.5·hr above the centre, so the face shows under the hairline.
    c.fill(ellipse(x, hy, hr * 0.85f, hr), rgb(170, 128, 100));
    c.fill(polygon({{x - hr, hy},
                    {x - hr * 0.8f, hy - hr * 0.8f},
                    {x, hy - hr * 1.15f},
                    {x + hr * 0.8f, hy - hr * 0.8f},
                    {x + hr, hy},
                    {x, hy - hr * 0.5f}}),
           hair);
}

}  // namespace

void figure(Canvas& c, float x, float base, float h, Color coat, Color hair) {
    // hw is the half width at the hem and sw the half width at the shoulders. The head sits just
    // above neck.
    float hw = h * 0.2f, sw = h * 0.13f, neck = base - h * 0.78f;
    c.fill(polygon({{x - hw, base},
                    {x - sw, neck + h * 0.04f},
                    {x - sw * 0.6f, neck},
                    {x + sw * 0.6f, neck},
                    {x + sw, neck + h * 0.04f},
                    {x + hw, base}}),
           vgrad(coat, scale(coat, 0.45f), neck, base));
    float hr = h * 0.085f;
    far_head(c, x, neck - hr * 0.9f, hr, hair);
}

void seated_figure(Canvas& c, float x, float seat, float h, Color coat, Color hair) {
    // Upper body a little bent forward over the work in his lap.
    const float sw = h * 0.1f, neck = seat - h * 0.4f, knee = x + h * 0.26f;
    const Color dark = scale(coat, 0.45f);
    c.fill(polygon({{x - sw * 1.2f, seat},
                    {x - sw, neck + h * 0.04f},
                    {x - sw * 0.3f, neck},
                    {x + sw * 0.9f, neck + h * 0.01f},
                    {x + sw * 1.5f, neck + h * 0.05f},
                    {x + sw * 1.3f, seat}}),
           vgrad(coat, dark, neck, seat));
    // Thigh to the knee, the shin down to the floor, the coat's skirt over them.
    c.fill(polygon({{x - sw, seat - h * 0.07f},
                    {knee, seat - h * 0.06f},
                    {knee + h * 0.03f, seat + h * 0.01f},
                    {x - sw, seat + h * 0.03f}}),
           dark);
    c.fill(polygon({{knee - h * 0.05f, seat - h * 0.02f},
                    {knee + h * 0.03f, seat - h * 0.02f},
                    {knee + h * 0.02f, seat + h * 0.24f},
                    {knee - h * 0.04f, seat + h * 0.24f}}),
           rgb(34, 28, 22));
    c.fill(box(knee - h * 0.05f, seat + h * 0.22f, knee + h * 0.07f, seat + h * 0.26f, 2),
           rgb(24, 18, 14));
    const float hr = h * 0.075f;
    far_head(c, x + sw * 0.4f, neck - hr * 0.9f, hr, hair);
}

void sitter(Canvas& c, float x, float y, float r, Sitter who, Color coat) {
    const Color skin = rgb(200, 164, 136), linen = rgb(232, 228, 216);
    const Color hair = who == Sitter::lady ? rgb(90, 66, 44) : rgb(64, 46, 32);
    // body narrows the boy's shoulders to 0.75. The coat always runs down to the canvas's bottom
    // row.
    const float ry = r * 1.25f, neck = y + ry * 0.9f, body = who == Sitter::boy ? 0.75f : 1;
    // All the hair shapes share this one gradient, so the wig, cap, bun and curls shade as a
    // whole.
    Paint curls = vgrad(hair, scale(hair, 0.45f), y - ry, y + ry * 2.4f);
    // The periwig's curls fall behind the shoulders, past them to the chest.
    if (who == Sitter::gentleman)
        c.fill(polygon({{x - r * 1.3f, y - ry * 0.5f},
                        {x - r * 0.8f, y - ry * 1.3f},
                        {x + r * 0.8f, y - ry * 1.3f},
                        {x + r * 1.3f, y - ry * 0.5f},
                        {x + r * 1.8f, y + ry * 2.4f},
                        {x - r * 1.8f, y + ry * 2.4f}}),
               curls);
    c.fill(polygon({{x - r * 3.2f * body, float(c.h())},
                    {x - r * 2.6f * body, neck + r * 0.9f},
                    {x - r * 0.8f, neck},
                    {x + r * 0.8f, neck},
                    {x + r * 2.6f * body, neck + r * 0.9f},
                    {x + r * 3.2f * body, float(c.h())}}),
           vgrad(coat, scale(coat, 0.5f), neck, neck + r * 6));
    c.fill(box(x - r * 0.4f, neck - r * 0.4f, x + r * 0.4f, neck + r * 0.3f), scale(skin, 0.8f));
    if (who == Sitter::lady)  // the lace collar, its edge in scallops
        for (int i = -4; i <= 4; ++i) {
            // The nine scallops sit at angles from −1.44 to 1.44 rad. cos stays positive there, so
            // all of them lie below neck + 0.5r.
            const float a = i * 0.36f;
            c.fill(ellipse(x + std::sin(a) * r * 1.9f, neck + r * 0.5f + std::cos(a) * r * 0.7f,
                           r * 0.42f, r * 0.42f),
                   linen);
        }
    else
        c.fill(box(x - r * 0.35f, neck, x + r * 0.35f, neck + r * 1.5f, r * 0.2f), linen);
    c.fill(ellipse(x, y, r, ry), vgrad(skin, scale(skin, 0.8f), y - ry, y + ry));
    // Eyes under level brows, looking out of the picture.
    for (int s : {-1, 1}) {
        const float ex = x + s * r * 0.4f, ey = y - ry * 0.08f;
        c.fill(ellipse(ex, ey, r * 0.22f, r * 0.12f), rgb(236, 232, 222));
        c.fill(ellipse(ex, ey, r * 0.1f, r * 0.11f), rgb(30, 34, 40));
        c.fill(box(ex - r * 0.27f, ey - r * 0.3f, ex + r * 0.27f, ey - r * 0.18f), hair);
    }
    c.fill(box(x - r * 0.06f, y, x + r * 0.1f, y + ry * 0.35f), scale(skin, 0.7f));
    c.fill(box(x - r * 0.3f, y + ry * 0.55f, x + r * 0.3f, y + ry * 0.6f), rgb(120, 60, 56));
    Shape cap = polygon({{x - r * 1.05f, y - ry * 0.1f},
                         {x - r * 0.9f, y - ry * 1.0f},
                         {x, y - ry * 1.3f},
                         {x + r * 0.9f, y - ry * 1.0f},
                         {x + r * 1.05f, y - ry * 0.1f},
                         {x + r * 0.7f, y - ry * 0.6f},
                         {x, y - ry * 0.72f},
                         {x - r * 0.7f, y - ry * 0.6f}});
    c.fill(cap, curls);
    if (who == Sitter::lady) c.fill(ellipse(x, y - ry * 1.15f, r * 0.8f, ry * 0.45f), curls);
    if (who == Sitter::gentleman)
        for (int s : {-1, 1}) {  // the curls over the ears
            c.fill(polygon({{x + s * r * 0.9f, y - ry * 0.5f},
                            {x + s * r * 1.45f, y},
                            {x + s * r * 1.6f, y + ry * 2.2f},
                            {x + s * r * 0.95f, y + ry * 2.1f},
                            {x + s * r * 0.8f, y + ry * 0.6f}}),
                   curls);
            // There are six highlights per side, alternating in and out. They darken by 0.1 each
            // at alpha 0.6.
            for (int k = 0; k < 6; ++k)
                c.fill(ellipse(x + s * r * (1.2f + 0.25f * (k % 2)), y - ry * 0.3f + k * ry * 0.45f,
                               r * 0.3f, r * 0.26f),
                       scale(hair, 1.5f - 0.1f * k), 0.6f);
        }
    if (who != Sitter::boy) return;
    // His dog at his side, looking up at him.
    const float dx = x + r * 2.4f, dy = neck + r * 3.2f;
    const Color fur = rgb(170, 140, 100);
    c.fill(ellipse(dx + r * 0.6f, dy + r * 0.9f, r * 1.2f, r * 1.1f), fur);
    c.fill(ellipse(dx, dy, r * 0.75f, r * 0.65f), fur);
    c.fill(ellipse(dx - r * 0.7f, dy + r * 0.2f, r * 0.45f, r * 0.3f), scale(fur, 0.8f));
    c.fill(ellipse(dx + r * 0.35f, dy + r * 0.15f, r * 0.25f, r * 0.55f), scale(fur, 0.5f));
    c.fill(ellipse(dx - r * 0.2f, dy - r * 0.15f, r * 0.1f, r * 0.1f), rgb(20, 16, 12));
}

void horse_head(Canvas& c, float x, float y, float s, Color coat, bool facing_left) {
    const float f = facing_left ? -1 : 1;
    // at mirrors x offsets by f and scales by s, so one set of coordinates draws both facings.
    auto at = [&](float dx, float dy) { return Pt{x + f * dx * s, y + dy * s}; };
    // The neck rises from the stall door at y; the muzzle points away from it.
    c.fill(polygon({at(-40, 0), at(-28, -70), at(0, -90), at(40, -80), at(30, -60), at(10, -64),
                    at(0, 0)}),
           vgrad(coat, scale(coat, 0.5f), y - 90 * s, y));
    const Pt muzzle = at(28, -70), ear = at(-16, -84), eye = at(10, -78);
    c.fill(ellipse(muzzle.x, muzzle.y, 16 * s, 10 * s), coat);
    c.fill(ellipse(muzzle.x + f * 9 * s, muzzle.y + 2 * s, 2 * s, 2 * s), rgb(20, 12, 8));
    c.fill(polygon({at(-22, -84), ear, at(-10, -86)}), coat);
    c.fill(polygon({at(-22, -80), at(-16, -96), at(-10, -82)}), coat);
    c.fill(ellipse(eye.x, eye.y, 2.5f * s, 2.5f * s), rgb(10, 8, 8));
    // The dark mane goes last, over the neck's back edge.
    c.fill(polygon({at(-34, -40), at(-24, -80), at(-14, -86), at(-28, -30)}), rgb(30, 20, 14));
}

namespace {

// One limb of a tree, forking until the twigs are thin.
void limb(Canvas& c, float x, float y, float len, float angle, float width, Color bark, Rng& r) {
    // The angle is measured from +x with y pointing up on screen, hence the minus on sin. (nx, ny)
    // and (mx, my) are half-width normals at the base and tip, and the tip is 0.65 as wide, so
    // each limb tapers.
    float x1 = x + std::cos(angle) * len, y1 = y - std::sin(angle) * len;
    float nx = std::sin(angle) * width / 2, ny = std::cos(angle) * width / 2;
    float w1 = width * 0.65f;
    float mx = std::sin(angle) * w1 / 2, my = std::cos(angle) * w1 / 2;
    c.fill(polygon({{x - nx, y - ny}, {x + nx, y + ny}, {x1 + mx, y1 + my}, {x1 - mx, y1 - my}}),
           bark);
    // The width shrinks by 0.65 per level, which ends the recursion. A width of 7 gives 4.55,
    // 2.96, 1.92, 1.25 and 0.81, stopping there; limbs wider than 4 split in three.
    if (width < 1.2f || len < 4) return;
    int forks = width > 4 ? 3 : 2;
    for (int i = 0; i < forks; ++i) {
        // The sign alternates with i, so the forks spread to both sides. Sharing r depth-first
        // keeps each seed's tree fixed.
        float spread = r.range(0.25f, 0.7f) * (i % 2 ? 1 : -1);
        limb(c, x1, y1, len * r.range(0.6f, 0.8f), angle + spread, w1, bark, r);
    }
}

}  // namespace

void bare_tree(Canvas& c, float x, float base, float h, Color bark, uint32_t seed) {
    Rng r(seed);
    // The trunk points up (π/2) within ±0.08 rad, with length 0.38h and width 0.07h.
    limb(c, x, base, h * 0.38f, 1.5708f + r.range(-0.08f, 0.08f), h * 0.07f, bark, r);
}

void grave_cross(Canvas& c, float x, float base, float s, Color wood) {
    c.fill(box(x - 2.5f * s, base - 40 * s, x + 2.5f * s, base),
           vgrad(wood, scale(wood, 0.5f), base - 40 * s, base));
    c.fill(box(x - 12 * s, base - 32 * s, x + 12 * s, base - 27 * s), wood);
}

void candle(Canvas& c, float x, float base, float s) {
    c.fill(box(x - 3 * s, base - 18 * s, x + 3 * s, base, 1), rgb(226, 214, 180));
    // The glow is laid before the flame so the flame stays bright on top.
    c.glow(x, base - 22 * s, 60 * s, hue::lamp, 0.55f);
    c.fill(ellipse(x, base - 23 * s, 2 * s, 4.5f * s), rgb(255, 236, 170));
}

void writing(Canvas& c, float x0, float y0, float x1, float y1, int lines, uint32_t seed) {
    c.fill(box(x0, y0, x1, y1, 1), vgrad(hue::parchment, scale(hue::parchment, 0.75f), y0, y1));
    Rng r(seed);
    // The lines are evenly spaced: 3 lines over a height of 40 sit at y0 + 10, 20 and 30.
    float step = (y1 - y0) / (lines + 1);
    for (int i = 1; i <= lines; ++i) {
        // Each line starts 10% in and stops short of x1 by 8% to 35% of the width.
        float y = y0 + i * step, end = x1 - (x1 - x0) * r.range(0.08f, 0.35f);
        c.fill(box(x0 + (x1 - x0) * 0.1f, y - 0.6f, end, y + 0.6f), hue::ink, 0.7f);
    }
}

void flames(Canvas& c, float x, float base, float w, float h, uint32_t seed) {
    // The wide glow goes first, then 9 tongues, then 12 embers along the base, then a hot core
    // glow over them.
    c.glow(x, base - h * 0.3f, w * 3, rgb(255, 110, 40), 0.8f);
    Rng r(seed);
    for (int i = 0; i < 9; ++i) {
        float fx = x + r.range(-0.5f, 0.5f) * w, fh = h * r.range(0.4f, 1);
        c.fill(
            polygon(
                {{fx - w * 0.12f, base}, {fx + r.range(-4, 4), base - fh}, {fx + w * 0.12f, base}}),
            mix(rgb(255, 90, 30), rgb(255, 210, 90), r.next()), 0.85f);
    }
    for (int i = 0; i < 12; ++i)
        c.fill(ellipse(x + r.range(-0.55f, 0.55f) * w, base - r.range(0, 4), r.range(3, 7), 3),
               mix(rgb(120, 20, 10), rgb(255, 140, 40), r.next()));
    c.glow(x, base - h * 0.2f, w * 0.8f, rgb(255, 200, 120), 0.6f);
}

void night_window(Canvas& c, float x0, float y0, float x1, float y1, const Weather& w,
                  uint32_t seed) {
    // The frame extends 6 pixels around the pane and 8 below it, for a sill.
    c.fill(box(x0 - 6, y0 - 6, x1 + 6, y1 + 8), rgb(40, 30, 22));
    storm_view(c, box(x0, y0, x1, y1), w, seed);
    // Two bars each way split the view into 3 × 3 panes.
    for (int i = 1; i < 3; ++i) {
        float x = x0 + (x1 - x0) * i / 3, y = y0 + (y1 - y0) * i / 3;
        c.fill(box(x - 1.5f, y0, x + 1.5f, y1), rgb(40, 30, 22));
        c.fill(box(x0, y - 1.5f, x1, y + 1.5f), rgb(40, 30, 22));
    }
}

Shape picture_frame(Canvas& c, float x0, float y0, float x1, float y1, Color inside) {
    c.fill(box(x0, y0, x1, y1, 2), vgrad(rgb(210, 170, 90), rgb(110, 76, 30), y0, y1));
    // The margin is 8% of the width, at least 4 pixels. The returned inner shape lets a caller
    // paint into it, for example with inside.
    float m = std::max(4.f, (x1 - x0) * 0.08f);
    Shape canvas = box(x0 + m, y0 + m, x1 - m, y1 - m);
    c.fill(canvas, vgrad(inside, scale(inside, 0.6f), y0, y1));
    return canvas;
}

void coat_of_arms(Canvas& c, float x, float y, float s) {
    // The layers are the gold border, the red field inset by 3·s, the blue lower part with a
    // notched top, and the light device near the top.
    Shape shield = polygon({{x - 20 * s, y - 24 * s},
                            {x + 20 * s, y - 24 * s},
                            {x + 20 * s, y + 2 * s},
                            {x, y + 24 * s},
                            {x - 20 * s, y + 2 * s}});
    c.fill(shield, rgb(196, 170, 110));
    c.fill(polygon({{x - 17 * s, y - 21 * s},
                    {x + 17 * s, y - 21 * s},
                    {x + 17 * s, y + 1 * s},
                    {x, y + 20 * s},
                    {x - 17 * s, y + 1 * s}}),
           rgb(150, 40, 36));
    c.fill(polygon({{x - 17 * s, y + 2 * s},
                    {x - 8 * s, y - 3 * s},
                    {x, y + 2 * s},
                    {x + 8 * s, y - 3 * s},
                    {x + 17 * s, y + 2 * s},
                    {x, y + 20 * s}}),
           rgb(50, 80, 150));
    c.fill(polygon({{x - 13 * s, y - 12 * s},
                    {x - 6 * s, y - 16 * s},
                    {x, y - 10 * s},
                    {x + 6 * s, y - 16 * s},
                    {x + 13 * s, y - 12 * s},
                    {x + 6 * s, y - 13 * s},
                    {x, y - 7 * s},
                    {x - 6 * s, y - 13 * s}}),
           rgb(240, 236, 224));
}

void manor(Canvas& c, float x, float base, float w, float h, int lit_window) {
    Color wall = rgb(120, 108, 96);
    c.fill(box(x, base - h, x + w, base), vgrad(wall, scale(wall, 0.5f), base - h, base));
    // The fixed seed 301 gives every manor the same stone texture.
    c.texture(box(x, base - h, x + w, base), 0.3f, 5, 301);
    c.fill(polygon({{x - w * 0.03f, base - h},
                    {x + w * 0.12f, base - h - h * 0.5f},
                    {x + w * 0.88f, base - h - h * 0.5f},
                    {x + w * 1.03f, base - h}}),
           vgrad(rgb(60, 52, 56), rgb(30, 26, 30), base - h * 1.5f, base - h));
    // Chimneys stand at 25% and 75% of the width.
    for (float cx : {0.25f, 0.75f})
        c.fill(
            box(x + w * cx - w * 0.02f, base - h * 1.75f, x + w * cx + w * 0.02f, base - h * 1.3f),
            rgb(50, 44, 44));
    int cols = 7, n = 0;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < cols; ++i, ++n) {
            // The middle column is left for the door and arms, but n still counts it. Row 0 takes
            // n 0 to 6 and row 1 takes 7 to 13, so n 3 and 10 never light.
            if (i == cols / 2) continue;
            // Row 0 is the lower row, half the height up; row 1 is near the top.
            float wx = x + w * (i + 0.5f) / cols, wy = base - h * (row ? 0.88f : 0.5f);
            bool on = n == lit_window;
            c.fill(box(wx - w * 0.025f, wy, wx + w * 0.025f, wy + h * 0.26f),
                   on ? rgb(255, 200, 120) : rgb(22, 26, 34));
            if (on) c.glow(wx, wy + h * 0.13f, w * 0.2f, hue::lamp, 0.5f);
        }
    float dx = x + w / 2;
    c.fill(box(dx - w * 0.05f, base - h * 0.42f, dx + w * 0.05f, base, 2), rgb(36, 26, 20));
    c.fill(polygon({{dx - w * 0.08f, base - h * 0.42f},
                    {dx, base - h * 0.58f},
                    {dx + w * 0.08f, base - h * 0.42f}}),
           rgb(140, 128, 112));
    // The arms scale with height: h = 200 gives s = 1.2.
    coat_of_arms(c, dx, base - h * 0.76f, h * 0.006f);
}

void moor(Canvas& c, float horizon, uint32_t seed) {
    c.fill(box(0, horizon, c.w(), c.h()), vgrad(rgb(50, 50, 42), rgb(34, 30, 22), horizon, c.h()));
    c.texture(box(0, horizon, c.w(), c.h()), 0.45f, 4, seed);
    Rng r(seed + 1);
    for (int i = 0; i < 9; ++i) {
        // t goes from 0 at the horizon towards 1 at the bottom, so pools grow wider and taller
        // towards the viewer.
        float y = r.range(horizon + 8, c.h() - 10), t = (y - horizon) / (c.h() - horizon);
        float x = r.range(0, c.w()), rx = 14 + 60 * t * r.range(0.5f, 1);
        c.fill(ellipse(x, y, rx, 2 + 8 * t), rgb(10, 14, 18));
        // The pale offset ellipse at 0.35 alpha reads as sky reflected in the pool.
        c.fill(ellipse(x - rx * 0.2f, y - 1, rx * 0.5f, 1 + 2 * t), rgb(70, 84, 100), 0.35f);
    }
}

void wisp(Canvas& c, float x, float y, float s) {
    // The layers are a wide tinted glow, the core, then a tight bright glow over the core.
    c.glow(x, y, 40 * s, rgb(90, 200, 170), 0.5f);
    c.fill(ellipse(x, y, 3 * s, 3 * s), rgb(210, 255, 230));
    c.glow(x, y, 10 * s, rgb(180, 255, 220), 0.8f);
}

void plaster_wall(Canvas& c, float x0, float y0, float x1, float y1, Color base, uint32_t seed) {
    c.fill(box(x0, y0, x1, y1), vgrad(base, scale(base, 0.6f), y0, y1));
    // Two passes are used: coarse blotches with a cell of 14 and fine grain with a cell of 2, each
    // with its own seed.
    c.texture(box(x0, y0, x1, y1), 0.22f, 14, seed);
    c.texture(box(x0, y0, x1, y1), 0.1f, 2, seed + 1);
}

void moonlit_sky(Canvas& c, float horizon, MoonAt m, Color cloud, uint32_t seed) {
    night_sky(c, horizon, seed);
    // Clouds cover only the top three quarters of the sky. The moon is skipped when m.r is not
    // positive.
    clouds(c, 0, horizon * 0.75f, cloud, 0.45f, seed + 1);
    if (m.r > 0) moon(c, m.x, m.y, m.r);
}

void bookshelf(Canvas& c, float x0, float x1, float y0, int rows, float row_h, uint32_t seed) {
    for (int row = 0; row < rows; ++row) {
        float y = y0 + (row + 1) * row_h;
        c.fill(box(x0, y, x1, y + 5), rgb(60, 40, 24));
        // Reseeding with seed + row makes each row's books depend only on its own index.
        Rng r(seed + row);
        // Books are 5 pixels wide, stepped 6 to 10 apart, leaving gaps of 1 to 5 pixels. Their
        // heights are 55% to 80% of the row.
        for (float x = x0 + 4; x < x1 - 8; x += r.range(6, 10))
            c.fill(box(x, y - row_h * r.range(0.55f, 0.8f), x + 5, y),
                   mix(rgb(110, 36, 28), rgb(50, 66, 44), r.next()));
    }
}
