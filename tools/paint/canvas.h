#ifndef WORLDGEN_CANVAS_H
#define WORLDGEN_CANVAS_H

// A small painting surface in floating-point colour: soft-edged shapes,
// gradients, light, noise textures, and a dithered save to a 24-bit BMP.
// Every picture of the world is painted on one of these, so they share
// one look. Nothing here is random: noise and scatter come from seeds.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Color {
    float r = 0, g = 0, b = 0;
};
Color rgb(int r, int g, int b);
Color mix(Color a, Color b, float t);
Color scale(Color c, float f);

// Deterministic pseudo-random numbers (xorshift).
class Rng {
  public:
    explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 1) {}
    float next();  // 0..1
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }

  private:
    uint32_t s_;
};

// Smooth value noise, 0..1, and its fractal sum over octaves.
float noise(float x, float y, uint32_t seed);
float fbm(float x, float y, int octaves, uint32_t seed);

struct Pt {
    float x, y;
};

// A region given by its signed distance (negative inside) and bounds.
struct Shape {
    float x0, y0, x1, y1;
    std::function<float(float, float)> dist;
};
Shape ellipse(float cx, float cy, float rx, float ry);
Shape box(float x0, float y0, float x1, float y1, float radius = 0);
Shape polygon(std::vector<Pt> pts);

using Paint = std::function<Color(float, float)>;
Paint solid(Color c);
// Vertical gradient from c0 at y0 to c1 at y1.
Paint vgrad(Color c0, Color c1, float y0, float y1);

class Canvas {
  public:
    Canvas(int w, int h);
    int w() const { return w_; }
    int h() const { return h_; }
    Color get(int x, int y) const { return px_[idx(x, y)]; }
    void blend(int x, int y, Color c, float alpha);

    void fill(const Shape& s, const Paint& p, float alpha = 1);
    void fill(const Shape& s, Color c, float alpha = 1) { fill(s, solid(c), alpha); }
    // Every pixel, from a paint.
    void wash(const Paint& p, float alpha = 1);
    // Light added around a point, fading to nothing at radius.
    void glow(float cx, float cy, float radius, Color c, float strength);
    // Darkens or lightens the pixels of a shape with fractal noise.
    void texture(const Shape& s, float amount, float cell, uint32_t seed);
    // Darkens towards the edges.
    void vignette(float strength);
    // Copies another canvas in at (x, y).
    void place(const Canvas& other, int x, int y);
    // Marks pixels that are to be written as the masking colour.
    void set_transparent(int x, int y, bool t);

    // Writes a 24-bit BMP, ordered-dithered to 32 levels a channel;
    // transparent pixels become exactly (255, 0, 255).
    void save(const std::string& path) const;

  private:
    size_t idx(int x, int y) const { return static_cast<size_t>(y) * w_ + x; }
    int w_, h_;
    std::vector<Color> px_;
    std::vector<bool> transparent_;
};

#endif
