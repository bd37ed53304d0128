/*
 * Draws the fixed screens of the game and saves each as a BMP under the world folder: two splash
 * screens, the title, nine menu button images, the frames of the place and conversation screens, a
 * continue arrow and icons in four sizes. paint_screens loads the glyph faces once and hands them
 * to the painters that draw text. Every painter makes its own Canvas, paints it back to front with
 * the shapes and scenes of elements.h, and saves it under a fixed relative path. No state passes
 * between painters except those faces, and each noise call uses a fixed seed.
 */
#include "screens.h"

#include <cmath>
#include <string>

#include "common/glyphs.h"
#include "elements.h"

namespace {

// Antialiased text with its top at y.
void text(Canvas& c, const GlyphFace& f, float x, float y, const std::string& s, Color col,
          float alpha = 1) {
    // Each byte is one glyph, and its coverage (0..255) scales the alpha. y is the top of the
    // line: a glyph's rows start at y + ascent − top, so mixed glyphs share one baseline.
    int pen = int(x);
    for (unsigned char ch : s) {
        Glyph g = f.glyph(ch);
        for (int j = 0; j < g.h; ++j)
            for (int i = 0; i < g.w; ++i)
                c.blend(pen + g.left + i, int(y) + f.ascent() - g.top + j, col,
                        alpha * g.coverage[size_t(j) * g.w + i] / 255.f);
        pen += g.advance;
    }
}

void centred(Canvas& c, const GlyphFace& f, float cx, float y, const std::string& s, Color col,
             float alpha = 1) {
    // Shifts left by half the string's measured width, so cx is the string's middle.
    text(c, f, cx - f.width(s) / 2.f, y, s, col, alpha);
}

// Text with a soft halo of light behind it.
void glowing(Canvas& c, const GlyphFace& f, float cx, float y, const std::string& s, Color col,
             Color halo) {
    // Three rings of radius 3, 2 and 1, each with eight copies 45° apart (0.785 ≈ π/4), at alpha
    // 0.12. The 24 copies overlap most near the strokes, so the halo is densest close to the text.
    // The sharp text goes on top last.
    for (int d = 3; d >= 1; --d)
        for (int k = 0; k < 8; ++k)
            centred(c, f, cx + d * std::cos(k * 0.785f), y + d * std::sin(k * 0.785f), s, halo,
                    0.12f);
    centred(c, f, cx, y, s, col);
}

// A raised frame: a brass rim with light on its upper left edge.
void frame(Canvas& c, float x0, float y0, float x1, float y1, float rim) {
    // An outer plate and an inner plate inset 2 px, grained, then a dark window inset rim − 2.
    // With rim 12, about 10 px of brass shows. The grain seed is fixed, so every frame shares it.
    c.fill(box(x0, y0, x1, y1, 4), vgrad(rgb(200, 160, 90), rgb(90, 62, 28), y0, y1));
    c.fill(box(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 3),
           vgrad(rgb(120, 90, 48), rgb(60, 40, 20), y0, y1));
    c.texture(box(x0, y0, x1, y1), 0.2f, 3, 900);
    c.fill(box(x0 + rim - 2, y0 + rim - 2, x1 - rim + 2, y1 - rim + 2, 2), rgb(30, 20, 10));
}

void stone_ground(Canvas& c, uint32_t seed) {
    // A dark gradient with coarse grain, the backdrop of both in-game screens.
    c.wash(vgrad(rgb(38, 42, 52), rgb(16, 18, 24), 0, c.h()));
    c.texture(box(0, 0, c.w(), c.h()), 0.35f, 14, seed);
}

void night_coast(Canvas& c, float horizon, bool lit, uint32_t seed) {
    // Every height comes from the horizon, so the same scene serves the 70 px emblem and the
    // full-size title. The headland sits on the right from 0.6 to the full width, with the
    // lighthouse on it, and the fog drawn last veils the band 60 px above and below the horizon.
    night_sky(c, horizon, seed);
    clouds(c, 20, horizon - 40, rgb(60, 66, 84), 0.5f, seed + 1);
    moon(c, c.w() * 0.2f, horizon * 0.3f, horizon * 0.06f);
    sea(c, horizon, seed + 2);
    ridge(c, horizon - 30, horizon * 0.4f, 0.005f, rgb(34, 38, 44), rgb(12, 14, 18), seed + 3,
          c.w() * 0.6f, c.w());
    lighthouse(c, c.w() * 0.8f, horizon - 50, horizon * 0.45f, lit);
    fog(c, horizon - 60, horizon + 60, 0.35f, seed + 4);
}

void splash_brel(const std::string& world, const GlyphFace& big, const GlyphFace& small) {
    // The sea at 300 is drawn after the sun disc (centre 250, radius 110), so it hides the disc's
    // lower part. The dark overlay then deepens everything below the horizon.
    Canvas c(800, 600);
    c.wash(vgrad(rgb(6, 8, 14), rgb(24, 28, 40), 0, 600));
    c.glow(400, 250, 260, rgb(60, 80, 120), 0.6f);
    c.fill(ellipse(400, 250, 110, 110), vgrad(rgb(250, 200, 120), rgb(200, 90, 50), 140, 360));
    sea(c, 300, 501);
    c.fill(box(0, 300, 800, 600), vgrad(rgb(0, 0, 0), rgb(6, 8, 14), 300, 600), 0.55f);
    // Two dark polygons mirrored about x = 400, one for each value of s, meeting in the middle.
    for (int s : {-1, 1})
        c.fill(polygon({{400, 232},
                        {400 + s * 40.f, 206},
                        {400 + s * 90.f, 214},
                        {400 + s * 44.f, 222},
                        {400, 244}}),
               rgb(20, 16, 20));
    glowing(c, big, 400, 390, "Werkstatt am Deich", rgb(240, 220, 180), rgb(255, 170, 80));
    centred(c, small, 400, 460, "Spiele aus Salz, Wind und Licht", rgb(150, 160, 180));
    c.vignette(0.5f);
    c.save(world + "/gfx/splash/brel.bmp");
}

void splash_pres(const std::string& world, const GlyphFace& big) {
    Canvas c(800, 600);
    // A text-only screen: the gradient and the fog band behind a single glowing line.
    c.wash(vgrad(rgb(10, 12, 20), rgb(40, 50, 64), 0, 600));
    fog(c, 200, 520, 0.45f, 511);
    glowing(c, big, 400, 270, "pr\xe4sentiert", rgb(236, 226, 200), rgb(120, 150, 200));
    c.vignette(0.6f);
    c.save(world + "/gfx/splash/pres.bmp");
}

void title(const std::string& world, const GlyphFace& huge, const GlyphFace& small) {
    // The foreground ridge across the full width at 520 lies over the boat's lower part and the
    // near sea.
    Canvas c(800, 600);
    night_coast(c, 380, true, 521);
    boat(c, 250, 420, 1.6f, rgb(50, 40, 36));
    ridge(c, 520, 60, 0.004f, rgb(30, 34, 30), rgb(10, 12, 10), 526, 0, 800);
    glowing(c, huge, 400, 40, "Das Licht", rgb(250, 226, 170), rgb(255, 150, 60));
    glowing(c, huge, 400, 120, "von M\xf6wenstein", rgb(250, 226, 170), rgb(255, 150, 60));
    centred(c, small, 400, 215, "Ein Abenteuer an der Nordsee, anno 1787", rgb(200, 200, 210));
    c.vignette(0.4f);
    c.save(world + "/gfx/splash/title.bmp");
}

// Local to this file's anonymous namespace, so it does not clash with the Look of the portraits.
enum class Look { normal, hover, pressed };

void button(const std::string& path, const GlyphFace& f, const std::string& label, Look look) {
    const int w = 144, h = 42;
    Canvas c(w, h);
    // The edge pixels are mixed with the washed title they are drawn on.
    c.wash(solid(rgb(200, 200, 196)));
    // Scales both gradients of the plate: pressed darkens to 0.7, hover brightens to 1.25.
    float lift = look == Look::pressed ? 0.7f : look == Look::hover ? 1.25f : 1.f;
    Shape plate = box(0.5f, 0.5f, w - 0.5f, h - 0.5f, 12);
    c.fill(plate, vgrad(scale(rgb(200, 160, 90), lift), scale(rgb(90, 60, 28), lift), 0, h));
    c.fill(box(3, 3, w - 3, h - 3, 10),
           vgrad(scale(rgb(70, 46, 30), lift), scale(rgb(30, 20, 14), lift), 0, h));
    c.texture(box(3, 3, w - 3, h - 3, 10), 0.25f, 5, 531);
    // The pressed label sits 2 px lower, so the button looks pushed in.
    int dy = look == Look::pressed ? 2 : 0;
    if (look == Look::hover) c.glow(w / 2.f, h / 2.f, 70, rgb(255, 160, 60), 0.35f);
    // (h − height)/2 centres the line's full height in the 42 px button.
    centred(c, f, w / 2.f, (h - f.height()) / 2.f + dy, label,
            look == Look::hover ? rgb(255, 236, 180) : rgb(226, 206, 160));
    // Each pixel whose centre lies outside the rounded plate becomes transparent, so only the
    // plate shows. Its edge pixels keep the pale wash mixed in by the antialiasing.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.set_transparent(x, y, plate.dist(x + 0.5f, y + 0.5f) > 0);
    c.save(path);
}

void buttons(const std::string& world, const GlyphFace& f) {
    // Three kinds by three looks gives nine files, named kind_state.bmp: off, on and click.
    const std::pair<const char*, const char*> kinds[] = {
        {"stbtn", "Spielen"}, {"optbtn", "Optionen"}, {"endbtn", "Beenden"}};
    const std::pair<const char*, Look> looks[] = {
        {"off", Look::normal}, {"on", Look::hover}, {"click", Look::pressed}};
    for (const auto& [file, label] : kinds)
        for (const auto& [suffix, look] : looks)
            button(world + "/gfx/menue/" + file + "_" + suffix + ".bmp", f, label, look);
}

void compass_rose(Canvas& c, float cx, float cy) {
    // Each ring is a band about 1.5 px wide: the max of the ring's distance and the negated inner
    // distance is inside the ring but outside the inner ellipse.
    c.fill(ellipse(cx, cy, 80, 76), vgrad(rgb(30, 36, 50), rgb(12, 14, 20), cy - 76, cy + 76));
    for (float r : {78.f, 74.f}) {
        Shape ring = ellipse(cx, cy, r, r * 0.95f);
        Shape inner = ellipse(cx, cy, r - 1.5f, r * 0.95f - 1.5f);
        c.fill(
            Shape{ring.x0, ring.y0, ring.x1, ring.y1,
                  [=](float x, float y) { return std::max(ring.dist(x, y), -inner.dist(x, y)); }},
            hue::brass, 0.8f);
    }
    // Four arms 90° apart (1.5708 ≈ π/2). Each reaches 70 px along x and 66 along y, to match the
    // ellipse's 80 × 76.
    for (int k = 0; k < 4; ++k) {
        float a = k * 1.5708f, ca = std::cos(a), sa = std::sin(a);
        c.fill(polygon({{cx + ca * 70, cy + sa * 66},
                        {cx - sa * 8, cy + ca * 8},
                        {cx - ca * 6, cy - sa * 6},
                        {cx + sa * 8, cy - ca * 8}}),
               rgb(70, 60, 44), 0.5f);
    }
    c.glow(cx, cy, 60, rgb(80, 100, 140), 0.2f);
}

void guibg(const std::string& world) {
    // The dark window from (24,25) to (584,365) is 560 × 340, the size of kPlaceW × kPlaceH. Below
    // it is the parchment sheet for the text, on the right the compass panel and the emblem panel,
    // and at the foot a bar from y = 520.
    Canvas c(800, 600);
    stone_ground(c, 541);
    frame(c, 12, 13, 596, 369, 12);
    c.fill(box(24, 25, 584, 365), vgrad(rgb(14, 16, 22), rgb(6, 6, 10), 25, 365));
    Shape sheet = box(12, 371, 596, 517, 6);
    c.fill(sheet, vgrad(hue::parchment, rgb(204, 180, 130), 371, 517));
    c.texture(sheet, 0.12f, 18, 542);
    c.fill(box(12, 371, 596, 374), rgb(150, 120, 80), 0.6f);
    frame(c, 602, 13, 790, 181, 6);
    c.fill(box(608, 19, 784, 175), rgb(12, 14, 20));
    compass_rose(c, 696, 100);
    frame(c, 602, 185, 790, 517, 6);
    c.fill(box(608, 191, 784, 511), vgrad(rgb(26, 30, 40), rgb(10, 12, 16), 191, 511));
    c.fill(box(614, 226, 778, 227), hue::brass, 0.5f);
    c.fill(box(614, 326, 778, 327), hue::brass, 0.5f);
    // The emblem is painted on its own 164 × 110 canvas and placed into the right-hand panel.
    Canvas emblem(164, 110);
    night_coast(emblem, 70, true, 543);
    c.place(emblem, 614, 396);
    c.fill(box(0, 520, 800, 600), vgrad(rgb(16, 14, 14), rgb(4, 4, 6), 520, 600));
    c.fill(box(0, 520, 800, 521), hue::brass, 0.7f);
    c.save(world + "/gfx/ingame/guibg.bmp");
}

void convbg(const std::string& world) {
    // The left window from (35,35) to (275,315) is 240 × 280, the portrait size kPortraitW ×
    // kPortraitH. The right frame holds an unlit coastal view of 454 × 280.
    Canvas c(800, 600);
    stone_ground(c, 551);
    frame(c, 23, 23, 287, 327, 12);
    c.fill(box(35, 35, 275, 315), rgb(10, 10, 14));
    frame(c, 299, 23, 777, 327, 12);
    Canvas view(454, 280);
    night_coast(view, 190, false, 552);
    c.place(view, 311, 35);
    c.fill(box(23, 331, 777, 593, 8), vgrad(rgb(20, 22, 30), rgb(8, 8, 12), 331, 593));
    c.texture(box(23, 331, 777, 593, 8), 0.2f, 10, 553);
    c.fill(box(23, 331, 777, 332), hue::brass, 0.6f);
    c.save(world + "/gfx/ingame/convbg.bmp");
}

void continue_arrow(const std::string& world) {
    // A 48 × 40 tile: a narrow frame with rim 4, a dark field with a lamp glow, and an arrow
    // pointing right.
    Canvas c(48, 40);
    frame(c, 0, 0, 48, 40, 4);
    c.fill(box(4, 4, 44, 36), rgb(14, 14, 20));
    c.glow(24, 20, 26, hue::lamp, 0.4f);
    c.fill(polygon({{14, 10}, {36, 20}, {14, 30}, {19, 20}}),
           vgrad(rgb(255, 220, 150), rgb(200, 130, 50), 10, 30));
    c.save(world + "/gfx/ingame/susparr.bmp");
}

// The same picture at every size the desktop asks for, drawn at that size
// rather than scaled, so that small icons stay sharp.
void icon(const std::string& path, int size) {
    // u is one unit of a 64 px design, so every shape scales with the size. At 256, u = 4 and the
    // sea starts at 192.
    float u = size / 64.0f;
    Canvas c(size, size);
    c.wash(vgrad(hue::sky_top, hue::sky_low, 0, size));
    c.fill(box(0, 48 * u, size, size), vgrad(hue::sea_far, hue::sea_near, 48 * u, size));
    lighthouse(c, 32 * u, 56 * u, 40 * u, true);
    c.save(path);
}

void icons(const std::string& world) {
    // The 64 px icon is saved without a size suffix; the other sizes carry theirs in the file
    // name.
    icon(world + "/gfx/icon.bmp", 64);
    for (int size : {48, 128, 256})
        icon(world + "/gfx/icon-" + std::to_string(size) + ".bmp", size);
}

}  // namespace

void paint_screens(const std::string& world, const std::string& blackletter_face,
                   const std::string& readable_face) {
    // Three sizes of the blackletter face for titles and buttons, and one readable face for
    // subtitles.
    GlyphFace huge(blackletter_face, 84, false), big(blackletter_face, 60, false);
    GlyphFace label(blackletter_face, 28, false), small(readable_face, 18, false);
    // Each painter writes its own file from its own canvas, so the order of these calls does not
    // change the output.
    splash_brel(world, big, small);
    splash_pres(world, big);
    title(world, huge, small);
    buttons(world, label);
    guibg(world);
    convbg(world);
    continue_arrow(world);
    icons(world);
}
