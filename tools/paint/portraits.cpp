// Head-and-shoulders portraits, lit warm from the left like the rest of
// the island, against a dark ground. One description per person.

#include <cmath>

#include "elements.h"
#include "portrait_parts.h"
#include "scenes.h"

namespace {

enum class Hair { short_cut, long_hair, bald, bun, cap, sou_wester, wig, braids, piled };
enum class Hat { none, tricorne, hunting, slouch, round, knit, mob_cap, headscarf, hood };
enum class Neck { none, stock, jabot, scarf, kerchief, fichu, shawl, apron, open_shirt, neckline };
// Marks of a face or a trade, any number of them at once.
enum Mark : unsigned {
    kSpectacles = 1 << 0,
    kPipe = 1 << 1,
    kSoot = 1 << 2,
    kFreckles = 1 << 3,
    kRouge = 1 << 4,
    kStubble = 1 << 5,
    kMoustache = 1 << 6,
    kFringeBeard = 1 << 7,
    kSweat = 1 << 8,
    kScar = 1 << 9,
    kLids = 1 << 10,
    kTalking = 1 << 11,
    kSmirk = 1 << 12,
    kSpade = 1 << 13,
    kLapels = 1 << 14,
};

// What the people of the grown world wear beyond the first eight's plain
// coats. Its defaults add nothing, so those eight stay as they were.
struct Dress {
    Hat hat = Hat::none;
    Neck neck = Neck::none;
    unsigned marks = 0;
    Color trim = rgb(0, 0, 0);  // hat band, ribbons, waistcoat, scarf
    float mood = 0;             // the brows: -1 worried .. 1 grim
    float shoulders = 1;        // 1 = average, also the neck's width
    Color eyes = rgb(50, 60, 70);
};

struct Look {
    Color ground, skin, hair, coat;
    Hair style;
    bool beard;
    float age;    // 0 young .. 1 old: lines and grey
    float width;  // of the head, 1 = average
    bool collar;  // a pastor's white collar
    uint32_t seed;
    Dress dress = {};
};

const float W = kPortraitW, H = kPortraitH;

// The coat's outline, its shoulders spread or narrowed about the middle.
Shape shoulders(float cx, float spread) {
    std::vector<Pt> pts = {{10, H}, {30, 222}, {80, 196}, {160, 196}, {210, 222}, {230, H}};
    for (Pt& p : pts) p.x = cx + (p.x - cx) * spread;
    return polygon(pts);
}

void neck_piece(Canvas& c, const Look& l, float cx) {
    const Dress& d = l.dress;
    if (d.marks & kLapels) lapels(c, cx, l.coat, d.trim);
    switch (d.neck) {
        case Neck::none:
            break;
        case Neck::stock:
            stock(c, cx);
            break;
        case Neck::jabot:
            jabot(c, cx);
            break;
        case Neck::scarf:
            scarf(c, cx, d.trim, l.seed + 3);
            break;
        case Neck::kerchief:
            kerchief(c, cx, d.trim);
            break;
        case Neck::fichu:
            fichu(c, cx);
            break;
        case Neck::shawl:
            shawl(c, cx, d.trim, l.seed + 3);
            break;
        case Neck::apron:
            leather_apron(c, cx, d.trim, l.seed + 3);
            break;
        case Neck::open_shirt:
            open_shirt(c, cx, l.skin);
            break;
        case Neck::neckline:
            neckline(c, cx, l.skin, d.trim);
            break;
    }
}

void body(Canvas& c, const Look& l, float cx) {
    const float spread = l.dress.shoulders, neck = 22 * (0.5f + 0.5f * spread);
    c.fill(shoulders(cx, spread), lit(l.coat, cx, 220, 120));
    c.texture(shoulders(cx, spread), 0.3f, 6, l.seed + 1);
    c.fill(box(cx - neck, 150, cx + neck, 206, 8), lit(scale(l.skin, 0.85f), cx, 170, 40));
    if (l.collar) c.fill(box(cx - 26, 196, cx + 26, 210, 5), rgb(236, 236, 228));
    neck_piece(c, l, cx);
}

// Level brows, or brows drawn together (grim) or raised inside (worried).
void brow(Canvas& c, const Look& l, float ex, float ey, int side) {
    const float top = ey - 14 - l.age * 2, m = l.dress.mood;
    const Color col = scale(l.hair, 0.7f);
    if (m == 0) {
        c.fill(box(ex - 11, top, ex + 11, ey - 10 - l.age * 2, 2), col);
        return;
    }
    const float inner = ex - side * 11, outer = ex + side * 11;
    c.fill(polygon({{inner, top + m * 5},
                    {outer, top - m * 2},
                    {outer, top + 4 - m * 2},
                    {inner, top + 4 + m * 5}}),
           col);
}

void face(Canvas& c, const Look& l, float cx, float hy, float hr) {
    if (l.style == Hair::long_hair)
        c.fill(ellipse(cx, hy + 20, hr * 1.12f, 80), lit(l.hair, cx, hy, 80));
    c.fill(ellipse(cx - hr, hy + 6, 9, 15), lit(l.skin, cx, hy, hr));
    c.fill(ellipse(cx + hr, hy + 6, 9, 15), lit(l.skin, cx, hy, hr));
    c.fill(ellipse(cx, hy, hr, 64), lit(l.skin, cx - 10, hy - 20, hr));
    c.texture(ellipse(cx, hy, hr, 64), 0.08f, 5, l.seed + 2);

    for (int s : {-1, 1}) {
        float ex = cx + s * 20 * l.width, ey = hy - 4;
        c.fill(ellipse(ex, ey, 9, 5), rgb(236, 226, 210));
        c.fill(ellipse(ex + 1, ey, 4, 4.5f), l.dress.eyes);
        c.blend(int(ex - 1), int(ey - 2), rgb(255, 255, 255), 0.9f);
        brow(c, l, ex, ey, s);
        if (l.age > 0.5f) c.fill(box(ex - 8, ey + 8, ex + 8, ey + 9), scale(l.skin, 0.7f), 0.6f);
    }
    c.fill(polygon({{cx - 3, hy - 2}, {cx + 9, hy + 24}, {cx - 6, hy + 26}}), scale(l.skin, 0.75f),
           0.8f);
    c.fill(ellipse(cx, hy + 38, 14, 3.5f), rgb(120, 60, 56));
    if (l.age > 0.3f)
        for (int s : {-1, 1})
            c.fill(box(cx + s * 20 - 1, hy + 26, cx + s * 20 + 1, hy + 40), scale(l.skin, 0.72f),
                   l.age * 0.6f);
}

void hair(Canvas& c, const Look& l, float cx, float hy, float hr) {
    Color hair = lit(l.hair, cx, hy - 50, hr)(cx - 20, hy - 50);
    const Head head{cx, hy, hr};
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
        case Hair::wig:
            powdered_wig(c, head, l.hair, rgb(16, 14, 16));
            break;
        case Hair::braids:
            braids(c, head, l.hair, l.dress.trim);
            break;
        case Hair::piled:
            piled_hair(c, head, l.hair, l.dress.trim);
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
}

void hat(Canvas& c, const Look& l, Head h) {
    const Color t = l.dress.trim;
    switch (l.dress.hat) {
        case Hat::none:
            break;
        case Hat::tricorne:
            tricorne(c, h, rgb(26, 24, 28), t);
            break;
        case Hat::hunting:
            hunting_hat(c, h, rgb(50, 66, 40), t);
            break;
        case Hat::slouch:
            slouch_hat(c, h, rgb(34, 30, 28));
            break;
        case Hat::round:
            round_hat(c, h, rgb(76, 60, 40));
            break;
        case Hat::knit:
            knit_cap(c, h, rgb(130, 40, 34));
            break;
        case Hat::mob_cap:
            mob_cap(c, h, t);
            break;
        case Hat::headscarf:
            headscarf(c, h, rgb(160, 50, 40), l.seed + 4);
            break;
        case Hat::hood:
            hood(c, h, t, l.seed + 4);
            break;
    }
}

// The marks of a face, in the order they lie on one another.
void marks(Canvas& c, const Look& l, Head h) {
    const unsigned m = l.dress.marks;
    if (m & kStubble) stubble(c, h, l.hair, l.seed + 5);
    if (m & kFreckles) freckles(c, h, l.skin, l.seed + 5);
    if (m & kRouge) rouge(c, h);
    if (m & kSoot) soot(c, h, l.seed + 6);
    if (m & kScar) scar(c, h, l.skin);
    if (m & kSweat) sweat(c, h);
    if (m & kLids) lids(c, h, l.skin, 20 * l.width);
    if (m & kTalking) talking(c, h);
    if (m & kSmirk) smirk(c, h, l.skin);
    if (m & kMoustache) moustache(c, h, lit(l.hair, h.cx, h.hy, h.hr)(h.cx - 20, h.hy));
    if (m & kFringeBeard) fringe_beard(c, h, l.hair);
    if (m & kSpectacles) spectacles(c, h, hue::brass);
    if (m & kPipe) pipe(c, h);
    if (m & kSpade) spade(c);
}

void paint(Canvas& c, const Look& l) {
    c.wash(vgrad(scale(l.ground, 1.3f), scale(l.ground, 0.5f), 0, H));
    c.texture(box(0, 0, W, H), 0.25f, 20, l.seed);
    c.glow(40, 60, 200, rgb(255, 170, 90), 0.25f);
    const float cx = W / 2, hy = 118, hr = 52 * l.width;
    body(c, l, cx);
    face(c, l, cx, hy, hr);
    hair(c, l, cx, hy, hr);
    hat(c, l, {cx, hy, hr});
    marks(c, l, {cx, hy, hr});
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
