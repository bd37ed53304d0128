#ifndef WORLDGEN_ELEMENTS_H
#define WORLDGEN_ELEMENTS_H

// The pieces the island's pictures are made of: a stormy night sky, the
// sea, land silhouettes, the lighthouse, houses, boats, stone, caves and
// the warm lantern light that every scene is lit by.

#include "canvas.h"

namespace hue {
const Color sky_top = rgb(14, 20, 38), sky_low = rgb(70, 84, 104);
const Color sea_far = rgb(40, 58, 72), sea_near = rgb(10, 22, 30);
const Color rock = rgb(52, 50, 54), rock_dark = rgb(20, 20, 26);
const Color grass = rgb(46, 58, 40), wood = rgb(78, 54, 34), stone = rgb(92, 88, 84);
const Color lamp = rgb(255, 184, 90), lamp_red = rgb(255, 60, 40), sea_light = rgb(90, 220, 200);
const Color parchment = rgb(226, 206, 160), ink = rgb(40, 28, 18), brass = rgb(196, 150, 70);
}  // namespace hue

void night_sky(Canvas& c, float horizon, uint32_t seed);
void clouds(Canvas& c, float y0, float y1, Color tint, float density, uint32_t seed);
// Where the moon stands behind the clouds: a glow, never a clear disc.
void moon(Canvas& c, float x, float y, float r);
void sea(Canvas& c, float horizon, uint32_t seed);
// Land whose top edge wanders around base by amp; filled to the bottom.
void ridge(Canvas& c, float base, float amp, float freq, Color top, Color bottom, uint32_t seed,
           float x0 = -1, float x1 = 1e9f);
void lighthouse(Canvas& c, float x, float base, float height, bool lit);
void house(Canvas& c, float x, float base, float w, float h, Color wall, bool lit, uint32_t seed);
// A fishing boat under a small sail.
void boat(Canvas& c, float x, float y, float s, Color hull);
// A rowing boat, its oars shipped.
void rowing_boat(Canvas& c, float x, float y, float s, Color hull);
void lantern(Canvas& c, float x, float y, float s, Color light);
void stone_wall(Canvas& c, float x0, float y0, float x1, float y1, Color base, float bw, float bh,
                uint32_t seed);
// Rock all around, an opening in the middle: the frame of a cave scene.
void cave_frame(Canvas& c, float open_x, float open_y, float rx, float ry, Color rock,
                uint32_t seed);
void fog(Canvas& c, float y0, float y1, float strength, uint32_t seed);
void rain(Canvas& c, float strength, uint32_t seed);
// Flecks of spume blown up from the breakers.
void spray(Canvas& c, float strength, uint32_t seed);
// Fog over the whole scene, thicker towards the ground.
void haze(Canvas& c, float strength, uint32_t seed);
// The night's weather as the place's text tells it, 0 (none) to 1 each;
// laid over an outdoor scene once everything else is painted.
struct Weather {
    float rain = 0, fog = 0, spray = 0;
};
void weather(Canvas& c, const Weather& w, uint32_t seed);
// Paints what is inside a shape on a canvas of its own, which starts as a
// copy of the picture there, and shows the result only inside the shape.
void inside(Canvas& c, const Shape& s, const std::function<void(Canvas&)>& paint);
// The stormy night outside as seen through an opening of a room (a pane, an
// open door, a hole in the roof): cloud torn by the wind and the weather,
// shown only inside the opening. Below sea_at (a fraction of the opening's
// height, 1 for none) lies the sea; land, if given, is painted on the view
// (in its own coordinates) before the weather.
void storm_view(Canvas& c, const Shape& opening, const Weather& w, uint32_t seed, float sea_at = 1,
                const std::function<void(Canvas&)>& land = {});
void barrel(Canvas& c, float x, float base, float w, float h);
void crate(Canvas& c, float x, float base, float s, uint32_t seed);
void water_surface(Canvas& c, float y0, float y1, Color deep, Color light, uint32_t seed);

// The village, the church, the manor and the moor.

// A standing person seen from afar: coat, head and hair (or cap, or hat).
void figure(Canvas& c, float x, float base, float h, Color coat, Color hair);
// The same person sitting, knees to the right, on a seat whose top is at
// seat; h is the height he would stand.
void seated_figure(Canvas& c, float x, float seat, float h, Color coat, Color hair);
// Who a painted ancestor is.
enum class Sitter { gentleman, lady, boy };
// A painted ancestor from the waist down to the bottom of the canvas, the
// head of half-width r at (x, y): a gentleman under a full-bottomed periwig
// with a white cravat, a lady with a lace collar, a boy with his dog.
void sitter(Canvas& c, float x, float y, float r, Sitter who, Color coat);
// A horse's head and neck over a stall door, facing right (or left).
void horse_head(Canvas& c, float x, float y, float s, Color coat, bool facing_left);
// A leafless tree, its branches forking from the trunk.
void bare_tree(Canvas& c, float x, float base, float h, Color bark, uint32_t seed);
void grave_cross(Canvas& c, float x, float base, float s, Color wood);
void candle(Canvas& c, float x, float base, float s);
// A sheet or an open book lying on a table: paper with lines of ink.
void writing(Canvas& c, float x0, float y0, float x1, float y1, int lines, uint32_t seed);
// An open fire or a bed of coals, glowing on everything around.
void flames(Canvas& c, float x, float base, float w, float h, uint32_t seed);
// A window of small panes with the storm's night behind it.
void night_window(Canvas& c, float x0, float y0, float x1, float y1, const Weather& w,
                  uint32_t seed);
// A gilt frame round a dark painting, or round nothing where it was sold;
// returns the painting's canvas.
Shape picture_frame(Canvas& c, float x0, float y0, float x1, float y1, Color inside);
// The Hallwarths' arms: a white gull over a blue wave on a shield.
void coat_of_arms(Canvas& c, float x, float y, float s);
// The manor house: a long two-storey front under a hipped roof.
void manor(Canvas& c, float x, float base, float w, float h, int lit_window);
// Flat moorland to the bottom, with dark pools of bog water.
void moor(Canvas& c, float horizon, uint32_t seed);
// Pale will-o'-the-wisps hovering over the moor.
void wisp(Canvas& c, float x, float y, float s);
// The night sky, its clouds and (if r > 0) the moon: how every scene
// under the open sky begins.
struct MoonAt {
    float x, y, r;
};
void moonlit_sky(Canvas& c, float horizon, MoonAt m, Color cloud, uint32_t seed);
// Shelves of books, rows of coloured spines from y0 down.
void bookshelf(Canvas& c, float x0, float x1, float y0, int rows, float row_h, uint32_t seed);
void plaster_wall(Canvas& c, float x0, float y0, float x1, float y1, Color base, uint32_t seed);

#endif
