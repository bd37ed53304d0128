// Head-and-shoulders portraits, lit warm from the left like the rest of
// the island, against a dark ground. One description per person.

#include <cmath>

#include "elements.h"
#include "scenes.h"

namespace {

enum class Hair { short_cut, long_hair, bald, bun, cap, sou_wester };

struct Look {
    Color ground, skin, hair, coat;
    Hair style;
    bool beard;
    float age;    // 0 young .. 1 old: lines and grey
    float width;  // of the head, 1 = average
    bool collar;  // a pastor's white collar
    uint32_t seed;
};

const float W = kPortraitW, H = kPortraitH;

// Skin and cloth lit from the upper left, falling into shadow on the right.
Paint lit(Color base, float cx, float cy, float r) {
    return [=](float x, float y) {
        float d = ((x - cx) * 0.8f + (y - cy) * 0.4f) / r;
        return scale(base, 1.15f - 0.55f * std::max(-0.4f, std::min(1.2f, d + 0.3f)));
    };
}

void paint(Canvas& c, const Look& l) {
    c.wash(vgrad(scale(l.ground, 1.3f), scale(l.ground, 0.5f), 0, H));
    c.texture(box(0, 0, W, H), 0.25f, 20, l.seed);
    c.glow(40, 60, 200, rgb(255, 170, 90), 0.25f);
    const float cx = W / 2, hy = 118, hr = 52 * l.width;

    c.fill(polygon({{10, H}, {30, 222}, {80, 196}, {160, 196}, {210, 222}, {230, H}}),
           lit(l.coat, cx, 220, 120));
    c.texture(polygon({{10, H}, {30, 222}, {80, 196}, {160, 196}, {210, 222}, {230, H}}), 0.3f, 6,
              l.seed + 1);
    c.fill(box(cx - 22, 150, cx + 22, 206, 8), lit(scale(l.skin, 0.85f), cx, 170, 40));
    if (l.collar) c.fill(box(cx - 26, 196, cx + 26, 210, 5), rgb(236, 236, 228));
    if (l.style == Hair::long_hair)
        c.fill(ellipse(cx, hy + 20, hr * 1.12f, 80), lit(l.hair, cx, hy, 80));
    c.fill(ellipse(cx - hr, hy + 6, 9, 15), lit(l.skin, cx, hy, hr));
    c.fill(ellipse(cx + hr, hy + 6, 9, 15), lit(l.skin, cx, hy, hr));
    c.fill(ellipse(cx, hy, hr, 64), lit(l.skin, cx - 10, hy - 20, hr));
    c.texture(ellipse(cx, hy, hr, 64), 0.08f, 5, l.seed + 2);

    for (int s : {-1, 1}) {
        float ex = cx + s * 20 * l.width, ey = hy - 4;
        c.fill(ellipse(ex, ey, 9, 5), rgb(236, 226, 210));
        c.fill(ellipse(ex + 1, ey, 4, 4.5f), rgb(50, 60, 70));
        c.blend(int(ex - 1), int(ey - 2), rgb(255, 255, 255), 0.9f);
        c.fill(box(ex - 11, ey - 14 - l.age * 2, ex + 11, ey - 10 - l.age * 2, 2),
               scale(l.hair, 0.7f));
        if (l.age > 0.5f) c.fill(box(ex - 8, ey + 8, ex + 8, ey + 9), scale(l.skin, 0.7f), 0.6f);
    }
    c.fill(polygon({{cx - 3, hy - 2}, {cx + 9, hy + 24}, {cx - 6, hy + 26}}), scale(l.skin, 0.75f),
           0.8f);
    c.fill(ellipse(cx, hy + 38, 14, 3.5f), rgb(120, 60, 56));
    if (l.age > 0.3f)
        for (int s : {-1, 1})
            c.fill(box(cx + s * 20 - 1, hy + 26, cx + s * 20 + 1, hy + 40), scale(l.skin, 0.72f),
                   l.age * 0.6f);

    Color hair = lit(l.hair, cx, hy - 50, hr)(cx - 20, hy - 50);
    switch (l.style) {
        case Hair::short_cut:
        case Hair::long_hair:
        case Hair::bun:
            c.fill(polygon({{cx - hr - 4, hy + 4},
                            {cx - hr + 4, hy - 52},
                            {cx, hy - 70},
                            {cx + hr - 4, hy - 52},
                            {cx + hr + 4, hy + 4},
                            {cx + hr - 8, hy - 30},
                            {cx - hr + 8, hy - 30}}),
                   hair);
            if (l.style == Hair::bun) c.fill(ellipse(cx + 10, hy - 70, 24, 18), hair);
            break;
        case Hair::bald:
            c.fill(ellipse(cx - hr + 4, hy - 10, 8, 26), hair);
            c.fill(ellipse(cx + hr - 4, hy - 10, 8, 26), hair);
            c.glow(cx - 14, hy - 44, 30, rgb(255, 220, 180), 0.3f);
            break;
        case Hair::cap:
            c.fill(polygon({{cx - hr - 6, hy - 24},
                            {cx - hr, hy - 66},
                            {cx + hr, hy - 66},
                            {cx + hr + 6, hy - 24}}),
                   lit(rgb(50, 60, 90), cx, hy - 50, hr));
            c.fill(box(cx - hr - 8, hy - 30, cx + hr + 8, hy - 22, 3), rgb(30, 34, 50));
            break;
        case Hair::sou_wester:
            c.fill(polygon({{cx - hr - 28, hy - 14},
                            {cx - hr + 2, hy - 64},
                            {cx, hy - 76},
                            {cx + hr - 2, hy - 64},
                            {cx + hr + 28, hy - 14},
                            {cx, hy - 36}}),
                   lit(rgb(210, 170, 50), cx, hy - 50, hr));
            break;
    }
    if (l.beard)
        c.fill(polygon({{cx - hr + 2, hy + 6},
                        {cx - 20, hy + 58},
                        {cx, hy + 74},
                        {cx + 20, hy + 58},
                        {cx + hr - 2, hy + 6},
                        {cx + 14, hy + 30},
                        {cx, hy + 46},
                        {cx - 14, hy + 30}}),
               hair);
    c.vignette(0.45f);
}

Color greyed(Color hair, float age) { return mix(hair, rgb(200, 200, 196), age * age); }

}  // namespace

const std::vector<std::pair<std::string, Painter>>& portrait_painters() {
    static const std::vector<std::pair<std::string, Look>> looks = {
        {"player",
         {rgb(40, 50, 70), rgb(230, 186, 150), rgb(90, 60, 34), rgb(60, 70, 60), Hair::short_cut,
          false, 0.1f, 0.95f, false, 1}},
        {"hanna",
         {rgb(40, 60, 70), rgb(226, 170, 130), rgb(150, 80, 40), rgb(60, 80, 100), Hair::sou_wester,
          false, 0.35f, 0.95f, false, 2}},
        {"bodo",
         {rgb(70, 44, 30), rgb(230, 160, 130), rgb(60, 40, 30), rgb(120, 40, 36), Hair::bald, true,
          0.4f, 1.2f, false, 3}},
        {"greta",
         {rgb(50, 40, 50), rgb(220, 180, 160), rgb(120, 110, 100), rgb(70, 50, 70), Hair::bun,
          false, 0.95f, 0.9f, false, 4}},
        {"matthis",
         {rgb(40, 50, 60), rgb(220, 170, 130), rgb(200, 170, 90), rgb(40, 50, 80), Hair::cap, false,
          0.05f, 0.95f, false, 5}},
        {"anselm",
         {rgb(30, 30, 40), rgb(236, 200, 176), rgb(50, 44, 40), rgb(26, 26, 30), Hair::short_cut,
          false, 0.6f, 0.9f, true, 6}},
        {"ole",
         {rgb(50, 60, 40), rgb(240, 190, 150), rgb(220, 190, 110), rgb(110, 90, 50),
          Hair::short_cut, false, 0.0f, 0.85f, false, 7}},
        {"jorin",
         {rgb(20, 40, 44), rgb(200, 160, 130), rgb(90, 80, 70), rgb(50, 54, 40), Hair::long_hair,
          true, 0.85f, 1.0f, false, 8}},
    };
    static std::vector<std::pair<std::string, Painter>> all;
    if (all.empty())
        for (const auto& [name, look] : looks)
            all.emplace_back(name, [l = look](Canvas& c) mutable {
                l.hair = greyed(l.hair, l.age);
                paint(c, l);
            });
    return all;
}
