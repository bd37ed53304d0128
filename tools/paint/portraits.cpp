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
    kGlasses = 1 << 0,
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
    kWrinkles = 1 << 15,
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
            knit_cap(c, h, rgb(120, 92, 50));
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
    if (m & kWrinkles) wrinkles(c, h, l.skin);
    if (m & kSweat) sweat(c, h);
    if (m & kLids) lids(c, h, l.skin, 20 * l.width);
    if (m & kTalking) talking(c, h);
    if (m & kSmirk) smirk(c, h, l.skin);
    if (m & kMoustache) moustache(c, h, lit(l.hair, h.cx, h.hy, h.hr)(h.cx - 20, h.hy));
    if (m & kFringeBeard) fringe_beard(c, h, l.hair);
    if (m & kGlasses) glasses(c, h, hue::brass);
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

// One of the grown world's people: a plain look and what is worn over it.
Look dressed(Look l, Dress d) {
    l.dress = d;
    return l;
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
        // The grown world's people.
        {"kuno", dressed({rgb(30, 46, 60), rgb(206, 150, 120), rgb(110, 100, 90), rgb(40, 48, 70),
                          Hair::short_cut, false, 0.9f, 1.0f, false, 9},
                         {Hat::knit, Neck::scarf, kFringeBeard | kPipe | kWrinkles,
                          rgb(120, 120, 110), -0.3f})},
        {"tjark",
         dressed({rgb(84, 56, 36), rgb(220, 170, 140), rgb(160, 80, 40), rgb(90, 76, 56),
                  Hair::short_cut, false, 0.3f, 0.9f, false, 10},
                 {Hat::none, Neck::kerchief, kStubble | kSweat, rgb(190, 150, 60), -1, 0.92f})},
        {"lotte", dressed({rgb(50, 64, 72), rgb(240, 196, 164), rgb(200, 150, 80), rgb(120, 70, 60),
                           Hair::braids, false, 0.0f, 0.82f, false, 11},
                          {Hat::none, Neck::fichu, kFreckles | kRouge, rgb(60, 90, 160), 0, 0.8f,
                           rgb(60, 100, 150)})},
        {"harm", dressed({rgb(36, 30, 26), rgb(214, 156, 122), rgb(40, 32, 26), rgb(70, 60, 44),
                          Hair::short_cut, false, 0.35f, 1.15f, false, 12},
                         {Hat::none, Neck::open_shirt, kStubble | kScar, rgb(0, 0, 0), 1, 1.2f})},
        {"quast", dressed({rgb(58, 44, 54), rgb(236, 204, 184), rgb(190, 186, 180), rgb(70, 40, 56),
                           Hair::short_cut, false, 0.45f, 1.05f, false, 13},
                          {Hat::none, Neck::stock, kGlasses | kSmirk | kLapels, rgb(170, 150, 100),
                           0, 0.95f})},
        {"eike", dressed({rgb(90, 40, 20), rgb(220, 160, 120), rgb(70, 44, 26), rgb(170, 150, 120),
                          Hair::short_cut, false, 0.4f, 1.1f, false, 14},
                         {Hat::none, Neck::apron, kSoot | kMoustache, rgb(100, 64, 36), 0, 1.15f})},
        {"klaas", dressed({rgb(42, 46, 54), rgb(200, 170, 150), rgb(90, 84, 76), rgb(44, 42, 40),
                           Hair::short_cut, false, 0.7f, 0.85f, false, 15},
                          {Hat::slouch, Neck::none, kStubble | kSpade, rgb(80, 80, 76), 0.3f})},
        {"wiebke",
         dressed({rgb(70, 56, 40), rgb(236, 190, 160), rgb(130, 90, 60), rgb(60, 70, 100),
                  Hair::short_cut, false, 0.55f, 1.1f, false, 16},
                 {Hat::mob_cap, Neck::fichu, kRouge | kTalking, rgb(150, 60, 70), -0.2f, 1.05f})},
        {"frauke", dressed({rgb(58, 52, 30), rgb(226, 176, 140), rgb(220, 190, 110),
                            rgb(150, 140, 120), Hair::short_cut, false, 0.35f, 0.92f, false, 17},
                           {Hat::headscarf, Neck::shawl, 0, rgb(110, 100, 84)})},
        {"jasper", dressed({rgb(30, 36, 52), rgb(232, 200, 176), rgb(40, 34, 30), rgb(88, 70, 50),
                            Hair::short_cut, false, 0.05f, 0.82f, false, 18},
                           {Hat::none, Neck::open_shirt, kLids, rgb(0, 0, 0), -0.8f, 0.82f})},
        {"severin", dressed({rgb(120, 100, 110), rgb(226, 186, 160), rgb(200, 196, 190),
                             rgb(24, 26, 36), Hair::short_cut, false, 0.55f, 0.95f, false, 19},
                            {Hat::tricorne, Neck::stock, kLapels, rgb(180, 180, 186), 0.3f})},
        {"veit", dressed({rgb(56, 40, 24), rgb(214, 170, 140), rgb(50, 40, 30), rgb(44, 74, 44),
                          Hair::short_cut, false, 0.4f, 0.95f, false, 20},
                         {Hat::hunting, Neck::kerchief, kLids | kMoustache | kLapels,
                          rgb(30, 40, 26), 0.7f, 1, rgb(120, 150, 160)})},
        {"amalie", dressed({rgb(40, 56, 48), rgb(240, 208, 190), rgb(120, 74, 44), rgb(60, 90, 110),
                            Hair::piled, false, 0.2f, 0.9f, false, 21},
                           {Hat::none, Neck::neckline, kRouge, rgb(40, 70, 120), -0.4f, 0.9f})},
        {"casimir", dressed({rgb(70, 30, 30), rgb(234, 196, 176), rgb(236, 232, 226),
                             rgb(130, 30, 40), Hair::wig, false, 0.4f, 1.0f, false, 22},
                            {Hat::none, Neck::jabot, kLapels, rgb(200, 170, 90), 0.5f, 1.05f,
                             rgb(70, 80, 100)})},
        {"ubbo", dressed({rgb(58, 40, 54), rgb(200, 150, 110), rgb(100, 70, 40), rgb(76, 64, 44),
                          Hair::short_cut, true, 0.6f, 1.05f, false, 23},
                         {Hat::round, Neck::scarf, 0, rgb(130, 60, 40), 0.2f, 1.1f})},
        {"wenke", dressed({rgb(36, 44, 30), rgb(214, 176, 150), rgb(120, 110, 100), rgb(60, 50, 40),
                           Hair::short_cut, false, 0.95f, 0.9f, false, 24},
                          {Hat::hood, Neck::none, kWrinkles, rgb(70, 74, 50), -0.2f, 0.95f})},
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
