/*
 * Provides colour helpers, a seeded pseudo-random generator, value and fractal noise,
 * signed-distance shapes, paints, and the Canvas that draws with them. A Shape pairs a bounding
 * box with a distance function. Canvas::fill walks the pixels in that box, turns the distance at
 * each pixel centre into coverage and blends the paint by it. The canvas keeps float colours in a
 * row-major vector next to a per-pixel transparency flag. place skips flagged source pixels, and
 * save writes flagged pixels as the mask colour and quantises the rest with a 4x4 ordered dither.
 */
#include "canvas.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

Color rgb(int r, int g, int b) { return Color{r / 255.f, g / 255.f, b / 255.f}; }

Color mix(Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Color scale(Color c, float f) { return Color{c.r * f, c.g * f, c.b * f}; }

// Runs three xorshift steps on the 32-bit state. The top 24 bits divided by 2^24 give a value in
// [0, 1).
float Rng::next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return (s_ >> 8) / 16777216.f;
}

namespace {

// Hashes a grid corner and the seed into [0, 1) using its low 24 bits. Unsigned multiplication
// wraps modulo 2^32, so any int coordinate works, negatives included.
float lattice(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFFFF) / 16777216.f;
}

// This is the smoothstep 3t² − 2t³. Its slope is zero at 0 and 1, so the noise has no creases at
// cell borders.
float smooth(float t) { return t * t * (3 - 2 * t); }

float clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }

}  // namespace

float noise(float x, float y, uint32_t seed) {
    // floor rather than truncation keeps negative coordinates in the right cell: x = −0.25 gives
    // ix = −1 and fx = smooth(0.75) = 0.84375.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = smooth(x - ix), fy = smooth(y - iy);
    float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    // This is a bilinear blend of four corner values, each in [0, 1), so the result stays in [0,
    // 1).
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Each octave scales the coordinates by 2.03, halves the weight and offsets the seed by 101.
// Dividing by the summed weights (0.9375 for 4 octaves) keeps the result in [0, 1).
float fbm(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += noise(x, y, seed + i * 101) * amp;
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return sum / norm;
}

Shape ellipse(float cx, float cy, float rx, float ry) {
    // The bounds are padded one pixel so the soft edge is visited. The distance is the normalised
    // radius minus 1, times the smaller radius; it is exact for circles. For r = 10, a point 12
    // away gives (1.2 − 1)·10 = 2.
    return Shape{cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1, [=](float x, float y) {
                     float dx = (x - cx) / rx, dy = (y - cy) / ry;
                     return (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
                 }};
}

Shape box(float x0, float y0, float x1, float y1, float radius) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // The half extents are shrunk by the radius, and the radius is subtracted again at the end.
    // Outside, the result is the Euclidean distance to the inner rectangle, which rounds the
    // corners. Inside, it is the larger negative overhang.
    float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    return Shape{x0 - 1, y0 - 1, x1 + 1, y1 + 1, [=](float x, float y) {
                     float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
                     float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
                     return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
                 }};
}

Shape polygon(std::vector<Pt> pts) {
    // The bounds start inverted so the first point sets them. An empty list leaves them inverted,
    // and fill then visits no pixel.
    Shape s{1e9f, 1e9f, -1e9f, -1e9f, nullptr};
    for (const Pt& p : pts) {
        s.x0 = std::min(s.x0, p.x - 1);
        s.y0 = std::min(s.y0, p.y - 1);
        s.x1 = std::max(s.x1, p.x + 1);
        s.y1 = std::max(s.y1, p.y + 1);
    }
    s.dist = [pts](float x, float y) {
        float best = 1e18f;
        bool inside = false;
        // j trails i, so every edge is visited once, including the closing edge from the last
        // point back to the first.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            Pt a = pts[j], b = pts[i];
            float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
            // t is the clamped projection onto the edge. The floor of 1e-6 stops repeated points
            // from dividing by zero.
            float t = clamp01((wx * ex + wy * ey) / std::max(1e-6f, ex * ex + ey * ey));
            float dx = wx - ex * t, dy = wy - ey * t;
            best = std::min(best, dx * dx + dy * dy);
            // This is an even-odd count of crossings along a ray towards +x. The first test means
            // a.y and b.y lie on either side of y, so ey is non-zero whenever the division runs.
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
        }
        float d = std::sqrt(best);
        return inside ? -d : d;
    };
    return s;
}

Paint solid(Color c) {
    return [c](float, float) { return c; };
}

Paint vgrad(Color c0, Color c1, float y0, float y1) {
    // The clamp holds c0 above y0 and c1 below y1.
    return [=](float, float y) { return mix(c0, c1, clamp01((y - y0) / (y1 - y0))); };
}

Canvas::Canvas(int w, int h)
    : w_(w), h_(h), px_(static_cast<size_t>(w) * h), transparent_(px_.size(), false) {}

void Canvas::blend(int x, int y, Color c, float alpha) {
    // Pixels off the canvas and non-positive alpha are dropped. Alpha is capped at 1, so the pixel
    // only ever moves towards c.
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || alpha <= 0) return;
    Color& d = px_[idx(x, y)];
    d = mix(d, c, std::min(alpha, 1.f));
}

void Canvas::fill(const Shape& s, const Paint& p, float alpha) {
    int x0 = std::max(0, static_cast<int>(s.x0)), x1 = std::min(w_ - 1, static_cast<int>(s.x1));
    int y0 = std::max(0, static_cast<int>(s.y0)), y1 = std::min(h_ - 1, static_cast<int>(s.y1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // A centre on the edge gets 0.5 coverage, half a pixel inside gets 1, and half outside
            // gets 0. For example, dist = −0.2 gives 0.7.
            float cov = clamp01(0.5f - s.dist(x + 0.5f, y + 0.5f));
            if (cov > 0) blend(x, y, p(x + 0.5f, y + 0.5f), cov * alpha);
        }
}

void Canvas::wash(const Paint& p, float alpha) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) blend(x, y, p(x + 0.5f, y + 0.5f), alpha);
}

void Canvas::glow(float cx, float cy, float radius, Color c, float strength) {
    int x0 = std::max(0, static_cast<int>(cx - radius)), x1 = std::min(w_ - 1, int(cx + radius));
    int y0 = std::max(0, static_cast<int>(cy - radius)), y1 = std::min(h_ - 1, int(cy + radius));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // The light is added rather than blended, so channels can pass 1 (save clamps them).
            // The falloff is quadratic: at half the radius, f = 0.25·strength.
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            if (d >= 1) continue;
            float f = (1 - d) * (1 - d) * strength;
            Color& p = px_[idx(x, y)];
            p = Color{p.r + c.r * f, p.g + c.g * f, p.b + c.b * f};
        }
}

void Canvas::texture(const Shape& s, float amount, float cell, uint32_t seed) {
    fill(s, [&](float x, float y) {
        // The paint reads the pixel it is about to blend onto, so it scales the pre-texture
        // colour. The factor runs from 1 − amount to 1 + amount, since (fbm − 0.5)·2 lies in [−1,
        // 1).
        Color base = px_[idx(std::min(w_ - 1, int(x)), std::min(h_ - 1, int(y)))];
        return scale(base, 1 + amount * (fbm(x / cell, y / cell, 4, seed) - 0.5f) * 2);
    });
}

void Canvas::vignette(float strength) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // dx and dy run from −1 to 1. Their squared sum over 2 reaches 1 only at the corners,
            // so a corner is scaled by 1 − strength, the centre is unchanged, and an edge midpoint
            // loses half the strength.
            float dx = (x - w_ / 2.f) / (w_ / 2.f), dy = (y - h_ / 2.f) / (h_ / 2.f);
            float f = 1 - strength * std::min(1.f, (dx * dx + dy * dy) / 2);
            px_[idx(x, y)] = scale(px_[idx(x, y)], f);
        }
}

void Canvas::place(const Canvas& other, int x, int y) {
    for (int j = 0; j < other.h_; ++j)
        for (int i = 0; i < other.w_; ++i)
            if (!other.transparent_[other.idx(i, j)]) blend(x + i, y + j, other.get(i, j), 1);
}

void Canvas::set_transparent(int x, int y, bool t) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) transparent_[idx(x, y)] = t;
}

void Canvas::save(const std::string& path) const {
    // The Bayer offset t lies in ±0.46875 before rounding to a multiple of 8. For v = 0.5, 127.5/8
    // + 0.5 = 16.4375: the lowest offset gives 15·8 = 120, and the highest gives 16·8 = 128. v = 1
    // reaches 256 and is clamped to 255.
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const float step = 8;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    BITMAP* bmp = create_bitmap_ex(24, w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (transparent_[idx(x, y)]) {
                putpixel(bmp, x, y, makecol24(255, 0, 255));
                continue;
            }
            float t = (bayer[y & 3][x & 3] + 0.5f) / 16 - 0.5f;
            auto q = [&](float v) {
                float l = std::floor(clamp01(v) * 255 / step + 0.5f + t) * step;
                return static_cast<int>(std::min(255.f, std::max(0.f, l)));
            };
            Color c = px_[idx(x, y)];
            int r = q(c.r), g = q(c.g), b = q(c.b);
            // Quantised values are multiples of 8 or 255, so g = 8 is the nearest level to the
            // mask colour.
            if (r == 255 && g == 0 && b == 255) g = 8;  // the masking colour is reserved
            putpixel(bmp, x, y, makecol24(r, g, b));
        }
    // If the write fails, a message goes to stderr and the process exits with status 1.
    if (save_bitmap(path.c_str(), bmp, nullptr) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    destroy_bitmap(bmp);
}
