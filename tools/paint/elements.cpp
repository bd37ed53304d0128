#include "elements.h"

#include <algorithm>
#include <cmath>

void night_sky(Canvas& c, float horizon, uint32_t seed) {
    c.wash(vgrad(hue::sky_top, hue::sky_low, 0, horizon));
    Rng r(seed);
    for (int i = 0; i < c.w() / 6; ++i) {
        float x = r.range(0, c.w()), y = r.range(0, horizon * 0.7f), b = r.next();
        c.blend(int(x), int(y), rgb(230, 230, 255), 0.25f + 0.6f * b * b);
    }
}

void clouds(Canvas& c, float y0, float y1, Color tint, float density, uint32_t seed) {
    for (int y = std::max(0, int(y0)); y < std::min(c.h(), int(y1)); ++y) {
        float band = std::sin((y - y0) / (y1 - y0) * 3.14159f);
        for (int x = 0; x < c.w(); ++x) {
            float n = fbm(x / 120.f, y / 40.f, 5, seed);
            float a = std::max(0.f, (n - (1 - density)) * 2.5f) * band;
            c.blend(x, y, mix(tint, rgb(200, 210, 220), n * 0.4f), std::min(0.85f, a));
        }
    }
}

void moon(Canvas& c, float x, float y, float r) {
    c.glow(x, y, r * 6, rgb(90, 100, 120), 0.5f);
    c.fill(ellipse(x, y, r, r), rgb(236, 232, 210));
    c.fill(ellipse(x + r * 0.35f, y - r * 0.2f, r * 0.3f, r * 0.25f), rgb(210, 206, 186));
    c.fill(ellipse(x - r * 0.3f, y + r * 0.35f, r * 0.2f, r * 0.18f), rgb(214, 210, 190));
}

void sea(Canvas& c, float horizon, uint32_t seed) {
    for (int y = int(horizon); y < c.h(); ++y) {
        float t = (y - horizon) / std::max(1.f, c.h() - horizon);
        for (int x = 0; x < c.w(); ++x) {
            float sx = 1 + 8 * t;
            float n = fbm(x / (30.f * sx), (y - horizon) / (3.f * sx), 4, seed);
            Color base = mix(hue::sea_far, hue::sea_near, std::pow(t, 0.6f));
            float crest = std::max(0.f, n - 0.62f) * 3;
            c.blend(x, y, mix(base, rgb(150, 170, 180), crest), 1);
        }
    }
}

void ridge(Canvas& c, float base, float amp, float freq, Color top, Color bottom, uint32_t seed,
           float x0, float x1) {
    for (int x = std::max(0, int(x0)); x < std::min(c.w(), int(x1)); ++x) {
        float edge = base - amp * (fbm(x * freq, 0.5f, 5, seed) - 0.3f);
        // A ridge that stops inside the picture falls away, not off a wall.
        float slope = std::min({1.f, (x - x0) / 70.f, (x1 - x) / 70.f});
        if (slope < 1) edge += (c.h() - edge) * (1 - slope) * (1 - slope);
        for (int y = std::max(0, int(edge)); y < c.h(); ++y) {
            float a = std::min(1.f, y - edge + 1);
            float t = (y - edge) / std::max(1.f, c.h() - edge);
            c.blend(x, y, mix(top, bottom, std::min(1.f, t * 1.6f)), a);
        }
    }
}

void lighthouse(Canvas& c, float x, float base, float height, bool lit) {
    float bw = height * 0.13f, tw = height * 0.08f, top = base - height;
    Paint tower = [=](float px, float py) {
        float side = (px - (x - bw)) / (2 * bw);
        Color stripe = (int((py - top) / (height / 5)) % 2) ? rgb(150, 60, 52) : rgb(196, 190, 176);
        return scale(stripe, 0.45f + 0.55f * (1 - side));
    };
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
        c.fill(
            polygon({{x, ly - 3}, {0, ly - height * 0.3f}, {0, ly + height * 0.15f}, {x, ly + 3}}),
            rgb(255, 230, 170), 0.18f);
    }
}

void house(Canvas& c, float x, float base, float w, float h, Color wall, bool lit, uint32_t seed) {
    Rng r(seed);
    float roof = h * r.range(0.5f, 0.8f);
    c.fill(box(x, base - h, x + w, base), vgrad(wall, scale(wall, 0.55f), base - h, base));
    c.texture(box(x, base - h, x + w, base), 0.25f, 6, seed);
    c.fill(polygon({{x - 6, base - h}, {x + w / 2, base - h - roof}, {x + w + 6, base - h}}),
           vgrad(rgb(98, 84, 52), rgb(52, 42, 28), base - h - roof, base - h));
    c.texture(polygon({{x - 6, base - h}, {x + w / 2, base - h - roof}, {x + w + 6, base - h}}),
              0.35f, 3, seed + 1);
    int windows = std::max(1, int(w / 34));
    for (int i = 0; i < windows; ++i) {
        float wx = x + (i + 0.5f) * w / windows;
        bool on = lit && r.next() > 0.25f;
        Color glass = on ? rgb(255, 196, 110) : rgb(28, 32, 40);
        c.fill(box(wx - 6, base - h * 0.7f, wx + 6, base - h * 0.7f + 14), glass);
        c.fill(box(wx - 0.8f, base - h * 0.7f, wx + 0.8f, base - h * 0.7f + 14), rgb(40, 30, 20));
        if (on) c.glow(wx, base - h * 0.7f + 7, 40, hue::lamp, 0.35f);
    }
}

void boat(Canvas& c, float x, float y, float s, Color hull) {
    c.fill(polygon({{x - 40 * s, y - 10 * s},
                    {x + 44 * s, y - 12 * s},
                    {x + 30 * s, y + 6 * s},
                    {x - 30 * s, y + 6 * s}}),
           vgrad(hull, scale(hull, 0.4f), y - 12 * s, y + 6 * s));
    c.fill(box(x - 1.5f * s, y - 70 * s, x + 1.5f * s, y - 10 * s), rgb(40, 30, 22));
    c.fill(polygon({{x + 3 * s, y - 66 * s}, {x + 3 * s, y - 16 * s}, {x + 34 * s, y - 16 * s}}),
           vgrad(rgb(170, 160, 140), rgb(100, 92, 80), y - 66 * s, y - 16 * s));
}

void lantern(Canvas& c, float x, float y, float s, Color light) {
    c.glow(x, y, 70 * s, light, 0.7f);
    c.fill(box(x - 6 * s, y - 8 * s, x + 6 * s, y + 8 * s, 2 * s), rgb(255, 236, 190));
    c.fill(box(x - 7 * s, y - 11 * s, x + 7 * s, y - 8 * s), rgb(30, 24, 20));
    c.fill(box(x - 7 * s, y + 8 * s, x + 7 * s, y + 11 * s), rgb(30, 24, 20));
    c.glow(x, y, 16 * s, light, 0.8f);
}

void stone_wall(Canvas& c, float x0, float y0, float x1, float y1, Color base, float bw, float bh,
                uint32_t seed) {
    c.fill(box(x0, y0, x1, y1), scale(base, 0.45f));
    Rng r(seed);
    for (float y = y0; y < y1; y += bh) {
        float off = (int((y - y0) / bh) % 2) ? bw / 2 : 0;
        for (float x = x0 - off; x < x1; x += bw) {
            Color s = scale(base, r.range(0.75f, 1.15f));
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
            float dx = (x - open_x) / rx, dy = (y - open_y) / ry;
            float wobble = 0.35f * (fbm(x / 40.f, y / 40.f, 4, seed) - 0.5f);
            float d = std::sqrt(dx * dx + dy * dy) + wobble;
            if (d < 0.95f) continue;
            float a = std::min(1.f, (d - 0.95f) * 12);
            float shade = 0.5f + 0.8f * fbm(x / 18.f, y / 18.f, 5, seed + 3);
            Color col = scale(mix(rock, hue::rock_dark, std::min(1.f, (d - 1) * 0.8f)), shade);
            c.blend(x, y, col, a);
        }
}

void fog(Canvas& c, float y0, float y1, float strength, uint32_t seed) {
    for (int y = std::max(0, int(y0)); y < std::min(c.h(), int(y1)); ++y) {
        float band = std::sin((y - y0) / (y1 - y0) * 3.14159f);
        for (int x = 0; x < c.w(); ++x) {
            float n = fbm(x / 90.f, y / 22.f, 4, seed);
            c.blend(x, y, rgb(150, 160, 170), strength * band * n);
        }
    }
}

void rain(Canvas& c, float strength, uint32_t seed) {
    Rng r(seed);
    for (int i = 0; i < c.w() * c.h() / 400; ++i) {
        float x = r.range(0, c.w()), y = r.range(0, c.h()), len = r.range(6, 16);
        for (int k = 0; k < len; ++k)
            c.blend(int(x - k * 0.3f), int(y + k), rgb(180, 190, 200), strength * (1 - k / len));
    }
}

void barrel(Canvas& c, float x, float base, float w, float h) {
    Paint wood = [=](float px, float) {
        float t = (px - x) / w;
        return scale(hue::wood, 0.4f + 0.9f * std::sin(t * 3.14159f));
    };
    c.fill(box(x, base - h, x + w, base, w * 0.25f), wood);
    for (float f : {0.15f, 0.5f, 0.85f})
        c.fill(box(x, base - h * f - 2, x + w, base - h * f + 2), rgb(50, 44, 40));
}

void crate(Canvas& c, float x, float base, float s, uint32_t seed) {
    c.fill(box(x, base - s, x + s, base), vgrad(rgb(120, 92, 58), rgb(70, 52, 32), base - s, base));
    c.texture(box(x, base - s, x + s, base), 0.3f, 4, seed);
    c.fill(box(x, base - s, x + s, base - s + 4), rgb(60, 44, 28));
    c.fill(box(x, base - 4, x + s, base), rgb(60, 44, 28));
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
            c.blend(x, y, mix(deep, light, std::max(0.f, n - 0.45f) * 2.2f * (1 - t * 0.5f)), 1);
        }
}
