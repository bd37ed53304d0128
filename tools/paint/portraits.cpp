// Head-and-shoulders portraits, lit warm from the left like the rest of
// the island, against a dark ground. One description per person.

#include <algorithm>
#include <cmath>

#include "elements.h"
#include "portrait_parts.h"
#include "scenes.h"

namespace {

// A fine line of the face.
void stroke_line(Canvas& c, Pt a, Pt b, Color col, float alpha) {
    // Builds a thin quad around the segment a→b: the unit normal (-dy, dx)/len is scaled to 0.7
    // and added on one side and taken away on the other, so the line is about 1.4 px wide. For
    // a=(0,0) and b=(10,0) the corners are (0,0.7), (10,0.7), (10,-0.7) and (0,-0.7). Flooring len
    // at 1e-3 keeps the division finite when a and b coincide, and the quad then collapses to a
    // point.
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::max(1e-3f, std::hypot(dx, dy));
    const float nx = -dy / len * 0.7f, ny = dx / len * 0.7f;
    c.fill(polygon({{a.x + nx, a.y + ny},
                    {b.x + nx, b.y + ny},
                    {b.x - nx, b.y - ny},
                    {a.x - nx, a.y - ny}}),
           col, alpha);
}

// Read by hair(): short_cut, long_hair and bun share one outline there, and face() also draws
// long_hair as a mass behind the head.
enum class Hair { short_cut, long_hair, bald, bun, cap, sou_wester, wig, braids, piled };
// Drawn by hat() after the hair, so every kind but none lies over it.
enum class Hat { none, tricorne, hunting, slouch, round, knit, mob_cap, headscarf, hood };
// At most one neckwear per person, chosen in neck_piece() and drawn over the coat and neck.
enum class Neck { none, stock, jabot, scarf, kerchief, fichu, shawl, apron, open_shirt, neckline };
// Marks of a face or a trade, any number of them at once.
enum Mark : unsigned {
    // Each mark owns its own bit, so a person's marks combine with | and are tested with & in
    // marks() and neck_piece(). All seventeen bits fit in an unsigned.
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
    kSling = 1 << 16,
};

// What the people of the grown world wear beyond the first eight's plain
// coats. Its defaults add nothing, so those eight stay as they were.
struct Dress {
    Hat hat = Hat::none;
    Neck neck = Neck::none;
    unsigned marks = 0;
    // The trim is only seen where a hat, neckwear, lapels or hairstyle passes it on, so its black
    // default shows nothing by itself.
    Color trim = rgb(0, 0, 0);  // hat band, ribbons, waistcoat, scarf
    // In brow() the inner end of each brow moves down by 5·mood and the outer end up by 2·mood. At
    // 1 the inner ends sink 5 px, and at -1 they rise 5 px.
    float mood = 0;             // the brows: -1 worried .. 1 grim
    // shoulders() scales the coat's x coordinates by this, and body() makes the neck 22·(0.5 +
    // 0.5·shoulders) px wide on each side: 22 at 1 and 24.2 at 1.2.
    float shoulders = 1;        // 1 = average, also the neck's width
    Color eyes = rgb(50, 60, 70);
};

// What makes a face this person's: its shape, eyes, nose and mouth, and
// what the years did to it. The defaults are an average face.
struct Features {
    // The person table fills these by position, so reordering the fields would shift every value
    // onto another feature. Trailing fields left out of an initializer keep the defaults here: a
    // list of eleven numbers leaves fat and gaunt at 0.
    float chin = 1;    // from the eyes down to the chin, 1 = average
    float jaw = 1;     // width at the chin: below 1 pointed, above broad
    float square = 0;  // 0 a round jaw .. 1 a square one
    float eye = 1;     // size of the eyes
    float gap = 1;     // between the eyes
    float nose = 1;    // length of the nose
    float nose_w = 1;  // its width
    float hook = 0;    // a bump on the bridge
    float mouth = 1;   // width of the mouth
    float lips = 1;    // fullness of the lips
    float brows = 1;   // thickness of the brows
    float fat = 0;     // jowls and a double chin
    float gaunt = 0;   // hollow cheeks
};

// The tables initialise the first ten fields by position, in declaration order. The dress and face
// default to the plain look unless person() replaces them.
struct Look {
    Color ground, skin, hair, coat;
    Hair style;
    bool beard;
    float age;    // 0 young .. 1 old: lines and grey
    float width;  // of the head, 1 = average
    bool collar;  // a pastor's white collar
    // The base of every noise pattern of a portrait. Each layer adds its own offset (+1 coat, +2
    // skin, +3 neckwear, +4 headwear, +5 stubble and freckles, +6 soot), so the layers get
    // distinct seeds.
    uint32_t seed;
    Dress dress = {};
    Features face = {};
};

// Float copies of the portrait size (240×280), so the geometry below stays in float.
const float W = kPortraitW, H = kPortraitH;

// The coat's outline, its shoulders spread or narrowed about the middle.
Shape shoulders(float cx, float spread) {
    // The outline is laid out around x = 120, half of W, and its bottom two points sit on the
    // lower edge. Spread moves each x away from cx or towards it: with spread 1.2 and cx 120, the
    // shoulder at x=80 moves to 120 − 40·1.2 = 72.
    std::vector<Pt> pts = {{10, H}, {30, 222}, {80, 196}, {160, 196}, {210, 222}, {230, H}};
    for (Pt& p : pts) p.x = cx + (p.x - cx) * spread;
    return polygon(pts);
}

// Lapels go down first, so whichever neckwear the switch picks lies over them.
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
    // The neck grows with the shoulders at half the rate, so broad men get thick necks without the
    // neck reaching the shoulder line.
    const float spread = l.dress.shoulders, neck = 22 * (0.5f + 0.5f * spread);
    // The coat shape is built twice, once for the fill and once for its texture.
    c.fill(shoulders(cx, spread), lit(l.coat, cx, 220, 120));
    c.texture(shoulders(cx, spread), 0.3f, 6, l.seed + 1);
    // The neck box runs from 150 down to 206, below the coat's top at 196. Drawn after the coat,
    // it covers the coat's upper edge so no gap opens between head and body.
    c.fill(box(cx - neck, 150, cx + neck, 206, 8), lit(scale(l.skin, 0.85f), cx, 170, 40));
    // The pastor's collar lies over the foot of the neck and under any neckwear.
    if (l.collar) c.fill(box(cx - 26, 196, cx + 26, 210, 5), rgb(236, 236, 228));
    neck_piece(c, l, cx);
}

// Level brows, or brows drawn together (grim) or raised inside (worried).
void brow(Canvas& c, const Look& l, float ex, float ey, int side) {
    // The brow rises 2 px with full age, and its height is t·2 = 4·brows px. Side is -1 for the
    // left eye, so inner = ex + 11 is the end towards the nose. Age also lowers the outer end by
    // up to 3 px, for drooping brows.
    const float top = ey - 14 - l.age * 2, m = l.dress.mood, t = 2 * l.face.brows;
    const Color col = scale(l.hair, 0.7f);
    const float inner = ex - side * 11, outer = ex + side * 11;
    c.fill(polygon({{inner, top + m * 5},
                    {outer, top - m * 2 + l.age * 3},
                    {outer, top + t * 2 - m * 2 + l.age * 3},
                    {inner, top + t * 2 + m * 5}}),
           col);
}

// The outline of the face: a round brow and cheeks, below them a jaw that
// narrows to a point, keeps its width, or squares off.
Shape face_shape(float cx, float hy, float hr, const Features& f) {
    // The bounding box reaches 66 above the eye line and 64·chin + 2 below it. Its half-width uses
    // max(1, jaw) so that a jaw wider than the head still fits, plus 2 px of margin.
    const float below = 64 * f.chin, wide = hr * std::max(1.f, f.jaw) + 2;
    return {cx - wide, hy - 66, cx + wide, hy + below + 2, [=](float x, float y) {
                // t is 0 above the eye line and grows to 1 at the chin, so the brow and cheeks
                // keep a fixed oval while the jaw takes its width and squareness from t.
                const float t = std::max(0.f, (y - hy) / below);
                // rx moves from hr at the eyes to hr·jaw at the chin. ry is 64 above hy and
                // 64·chin below it, so only the lower half stretches with the chin.
                const float rx = hr * (1 + (f.jaw - 1) * t), ry = y < hy ? 64 : below;
                // The superellipse exponent goes from 2, a plain ellipse, up to 6 at the chin when
                // square is 1, which flattens the jaw's corners.
                const float p = 2 + 4 * f.square * t;
                const float nx = std::fabs(x - cx) / rx, ny = std::fabs(y - hy) / ry;
                // An approximate signed distance: the normalised superellipse radius minus 1,
                // scaled by the smaller radius. It is negative inside and 0 on the outline. At
                // (cx, hy + below), nx = 0 and ny = 1, so the chin lies exactly on the outline.
                return (std::pow(std::pow(nx, p) + std::pow(ny, p), 1 / p) - 1) * std::min(rx, ry);
            }};
}

void eyes(Canvas& c, const Look& l, float cx, float hy) {
    const Features& f = l.face;
    for (int s : {-1, 1}) {
        // With width and gap at 1 and cx = 120 the eyes sit at x = 100 and 140. marks() passes the
        // same 20·width·gap to lids(), so the two must change together.
        const float ex = cx + s * 20 * l.width * f.gap, ey = hy - 4, e = f.eye;
        // Sockets sink with the years and with hunger.
        c.fill(ellipse(ex, ey, 13 * e, 9 * e), scale(l.skin, 0.82f), 0.3f + 0.4f * l.age);
        // The white narrows by up to 25 % with age, and the iris below by up to 20 %.
        c.fill(ellipse(ex, ey, 9 * e, 5 * e * (1 - 0.25f * l.age)), rgb(236, 226, 210));
        // The iris and pupil sit 1 px to the right in both eyes, so both look the same way.
        c.fill(ellipse(ex + 1, ey, 4 * e, 4.5f * e * (1 - 0.2f * l.age)), l.dress.eyes);
        c.fill(ellipse(ex + 1, ey, 1.8f * e, 2 * e), rgb(14, 12, 12));
        // A single near-white pixel as the catch-light, placed up and to the left of the pupil
        // like the scene's light.
        c.blend(int(ex - 1), int(ey - 2), rgb(255, 255, 255), 0.9f);
        // The upper lid, heavier with age.
        c.fill(cut(ellipse(ex, ey - 1, 10 * e, 6 * e),
                   ellipse(ex, ey + 1.5f + 2 * l.age, 10 * e, 5 * e)),
               scale(l.skin, 0.6f), 0.8f);
        // The brow is drawn after the lid, so it is never hidden by it.
        brow(c, l, ex, ey, s);
        // Bags appear only past age 0.4, and their alpha grows with age from about 0.32 up to 0.8.
        if (l.age > 0.4f)  // bags under the eyes
            c.fill(cut(ellipse(ex, ey + 7, 9 * e, 4), ellipse(ex, ey + 5, 9 * e, 4)),
                   scale(l.skin, 0.68f), l.age * 0.8f);
    }
}

void nose(Canvas& c, const Look& l, float cx, float hy) {
    const Features& f = l.face;
    // The tip lies 24·nose below the eye line, and the bridge point is pushed right by 5·hook to
    // make the bump. The nostrils sit 5·nose_w px to each side of the tip.
    const float tip = hy + 24 * f.nose, w = f.nose_w;
    c.fill(polygon({{cx - 3, hy - 2},
                    {cx + 2 + 5 * f.hook, hy + 10 * f.nose},
                    {cx + 9 * w, tip},
                    {cx - 6 * w, tip + 2}}),
           scale(l.skin, 0.75f), 0.8f);
    // The ball of the nose is lit from a point up and to the left of the tip, for the light from
    // the left.
    c.fill(ellipse(cx - 1, tip - 1, 7 * w, 4.5f), lit(l.skin, cx - 6, tip - 6, 12));
    for (int s : {-1, 1}) c.fill(ellipse(cx + s * 5 * w, tip + 1, 2.2f * w, 1.4f), rgb(90, 50, 44));
}

void mouth(Canvas& c, const Look& l, float cx, float hy) {
    const Features& f = l.face;
    // The half-width is 14·mouth. The lip's half-height thins with age to 60 % at 1: 3.5 at age 0
    // becomes 2.1 at age 1.
    const float w = 14 * f.mouth, lip = 3.5f * f.lips * (1 - 0.4f * l.age);
    c.fill(ellipse(cx, hy + 38, w, lip), rgb(120, 60, 56));
    // A dark 1 px band along hy+38 parts the lips across their full width.
    c.fill(box(cx - w, hy + 37.5f, cx + w, hy + 38.5f), rgb(70, 34, 32), 0.8f);
    // Past age 0.6, a short line runs 4 px out and 6 px down from each corner.
    if (l.age > 0.6f)  // the corners fall with the years
        for (int s : {-1, 1})
            stroke_line(c, {cx + s * w, hy + 38}, {cx + s * (w + 4), hy + 44}, scale(l.skin, 0.6f),
                        l.age * 0.7f);
}

// What the years leave: lines from nose to mouth, across the brow, down the
// cheeks; jowls on the fat, hollows on the gaunt.
void years(Canvas& c, const Look& l, float cx, float hy, float hr) {
    const Features& f = l.face;
    const Color line = scale(l.skin, 0.66f);
    // Each hollow is clipped to the face: the max of the two distances keeps the part inside both,
    // and adding 3 to the face's distance keeps the hollow 3 px clear of the outline.
    if (f.gaunt > 0)
        for (int s : {-1, 1}) {
            Shape hollow = ellipse(cx + s * hr * 0.6f, hy + 24, 11, 17);
            // face_shape is rebuilt for each side here, and again for the fat below.
            const auto inside = face_shape(cx, hy, hr, f).dist, own = hollow.dist;
            hollow.dist = [=](float x, float y) { return std::max(own(x, y), inside(x, y) + 3); };
            c.fill(hollow, scale(l.skin, 0.72f), f.gaunt * 0.5f);
        }
    // Jowls and a double-chin line near the chin line (hy + 62·chin), their alpha set by fat, so 0
    // draws nothing and 1 is fully opaque.
    if (f.fat > 0) {
        c.fill(cut(ellipse(cx, hy + 62 * f.chin, 30 * f.jaw, 10), face_shape(cx, hy, hr, f)),
               lit(l.skin, cx - 10, hy, hr), f.fat);
        c.fill(
            box(cx - 24 * f.jaw, hy + 62 * f.chin + 6, cx + 24 * f.jaw, hy + 62 * f.chin + 7.5f, 1),
            line, f.fat * 0.8f);
    }
    // Lines from nose to mouth past age 0.3. Forehead lines past 0.5, each 6 px higher and 3 px
    // shorter at each end than the last, with alpha (age − 0.4)·0.9: faint at 0.5 (0.09), and 0.54
    // at 1. Cheek lines past 0.75.
    if (l.age > 0.3f)
        for (int s : {-1, 1})
            stroke_line(c, {cx + s * 11, hy + 22}, {cx + s * (15 * f.mouth + 4), hy + 40}, line,
                        l.age * 0.8f);
    if (l.age > 0.5f)
        for (int i = 0; i < 3; ++i) {
            const float y = hy - 34 - i * 6;
            stroke_line(c, {cx - 22 + i * 3, y + 1}, {cx + 22 - i * 3, y + 1}, line,
                        (l.age - 0.4f) * 0.9f);
        }
    if (l.age > 0.75f)
        for (int s : {-1, 1})
            stroke_line(c, {cx + s * hr * 0.72f, hy + 10}, {cx + s * hr * 0.62f, hy + 44}, line,
                        l.age * 0.5f);
}

// Painting order is back to front: long hair behind the head, the ears, the face with its texture,
// the features, then the marks of age. hair() later covers the top of the head.
void face(Canvas& c, const Look& l, float cx, float hy, float hr) {
    if (l.style == Hair::long_hair)
        c.fill(ellipse(cx, hy + 20, hr * 1.12f, 80), lit(l.hair, cx, hy, 80));
    // The ears sit on the head's edge at ±hr, and the face drawn next covers their inner half.
    c.fill(ellipse(cx - hr, hy + 6, 9, 15), lit(l.skin, cx, hy, hr));
    c.fill(ellipse(cx + hr, hy + 6, 9, 15), lit(l.skin, cx, hy, hr));
    const Shape shape = face_shape(cx, hy, hr, l.face);
    c.fill(shape, lit(l.skin, cx - 10, hy - 20, hr));
    // Skin texture strengthens with age, from 0.05 to 0.09.
    c.texture(shape, 0.05f + 0.04f * l.age, 5, l.seed + 2);
    eyes(c, l, cx, hy);
    nose(c, l, cx, hy);
    mouth(c, l, cx, hy);
    years(c, l, cx, hy, hr);
}

void hair(Canvas& c, const Look& l, float cx, float hy, float hr) {
    // lit() yields a paint that is sampled here at one point, giving one flat colour. The outline
    // styles, the bald tufts and the beard all use it, while the wig, braids and piled styles take
    // the raw l.hair.
    Color hair = lit(l.hair, cx, hy - 50, hr)(cx - 20, hy - 50);
    const Head head{cx, hy, hr};
    switch (l.style) {
        case Hair::short_cut:
        case Hair::long_hair:
        case Hair::bun:
            // The polygon runs from ear to crown to ear, then back in along a hairline at hy-30,
            // so the forehead below the hairline stays bare.
            c.fill(polygon({{cx - hr - 4, hy + 4},
                            {cx - hr + 4, hy - 52},
                            {cx, hy - 70},
                            {cx + hr - 4, hy - 52},
                            {cx + hr + 4, hy + 4},
                            {cx + hr - 8, hy - 30},
                            {cx - hr + 8, hy - 30}}),
                   hair);
            // The bun sits a little right of centre on the crown.
            if (l.style == Hair::bun) c.fill(ellipse(cx + 10, hy - 70, 24, 18), hair);
            break;
        // Bald heads keep tufts over the ears and get a warm glow on the left of the scalp.
        case Hair::bald:
            c.fill(ellipse(cx - hr + 4, hy - 10, 8, 26), hair);
            c.fill(ellipse(cx + hr - 4, hy - 10, 8, 26), hair);
            c.glow(cx - 14, hy - 44, 30, rgb(255, 220, 180), 0.3f);
            break;
        // The cap and the sou'wester have fixed colours and ignore the hair colour. They replace
        // the hair rather than covering it.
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
    // The beard scales with the chin so it follows the jaw. The inner three points carve a gap up
    // to hy+46 so the mouth stays visible.
    if (l.beard)
        c.fill(polygon({{cx - hr + 2, hy + 6},
                        {cx - 20, hy + 58 * l.face.chin},
                        {cx, hy + 74 * l.face.chin},
                        {cx + 20, hy + 58 * l.face.chin},
                        {cx + hr - 2, hy + 6},
                        {cx + 14, hy + 30},
                        {cx, hy + 46},
                        {cx - 14, hy + 30}}),
               hair);
}

// Each hat kind has a fixed colour. The tricorne, hunting hat, mob cap and hood also take the
// trim, and the headscarf and hood take their own seed.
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
    // Later marks lie over earlier ones: skin marks first, then lids, mouth and moustache, then
    // glasses and pipe over the face, and the spade and sling last.
    const unsigned m = l.dress.marks;
    if (m & kStubble) stubble(c, h, l.hair, l.seed + 5);
    if (m & kFreckles) freckles(c, h, l.skin, l.seed + 5);
    if (m & kRouge) rouge(c, h);
    if (m & kSoot) soot(c, h, l.seed + 6);
    if (m & kScar) scar(c, h, l.skin);
    if (m & kWrinkles) wrinkles(c, h, l.skin);
    if (m & kSweat) sweat(c, h);
    // The same eye spacing as in eyes(), so the lids land on the eyes.
    if (m & kLids) lids(c, h, l.skin, 20 * l.width * l.face.gap);
    if (m & kTalking) talking(c, h);
    if (m & kSmirk) smirk(c, h, l.skin);
    // Sampled at one point like the hair in hair(), so the moustache has one flat colour.
    if (m & kMoustache) moustache(c, h, lit(l.hair, h.cx, h.hy, h.hr)(h.cx - 20, h.hy));
    if (m & kFringeBeard) fringe_beard(c, h, l.hair);
    if (m & kGlasses) glasses(c, h, hue::brass);
    if (m & kPipe) pipe(c, h);
    // The spade and sling take no head, so they do not move with its size.
    if (m & kSpade) spade(c);
    if (m & kSling) sling(c, h.cx);
}

void paint(Canvas& c, const Look& l) {
    // The ground runs from 1.3 times its colour at the top to half of it at the bottom. The warm
    // glow at the upper left is the light source that the lit() calls assume.
    c.wash(vgrad(scale(l.ground, 1.3f), scale(l.ground, 0.5f), 0, H));
    c.texture(box(0, 0, W, H), 0.25f, 20, l.seed);
    c.glow(40, 60, 200, rgb(255, 170, 90), 0.25f);
    // The head's centre is fixed at (120, 118), and its radius scales with width: 1.2 gives hr =
    // 62.4.
    const float cx = W / 2, hy = 118, hr = 52 * l.width;
    body(c, l, cx);
    face(c, l, cx, hy, hr);
    hair(c, l, cx, hy, hr);
    hat(c, l, {cx, hy, hr});
    marks(c, l, {cx, hy, hr});
    // The vignette comes last so it darkens the edges of everything drawn before it.
    c.vignette(0.45f);
}

// A person: the plain look, what is worn over it, and the face's own
// features.
Look person(Look l, Dress d, Features f = {}) {
    // The look is taken by value, so the caller's copy is left as it was.
    l.dress = d;
    l.face = f;
    return l;
}

// Mixes towards light grey by the square of age, so greying starts late: age 0.5 gives 25 %, and
// 0.9 gives 81 %.
Color greyed(Color hair, float age) { return mix(hair, rgb(200, 200, 196), age * age); }

// Greta and Wenke, the old sisters of the legend, share one face: the
// Moorkate's text says they can be taken one for the other.
const Features kSisters = {1.08f, 0.62f, 0,    0.85f, 0.95f, 1.2f, 0.9f,
                           0.6f,  0.8f,  0.6f, 0.7f,  0,     0.7f};
// The plain look both sisters share, with the same seed, so their noise patterns match as well.
// sister() replaces only the ground and the coat.
const Look kSister = {rgb(50, 40, 50),
                      rgb(214, 178, 156),
                      rgb(150, 146, 140),
                      rgb(70, 50, 70),
                      Hair::bun,
                      false,
                      0.97f,
                      0.88f,
                      false,
                      4};

// The shawl takes its wool colour from the trim. The mood, shoulders and eye colour are the same
// for both.
Look sister(Color ground, Color coat, Color shawl_wool) {
    Look l = kSister;
    l.ground = ground;
    l.coat = coat;
    return person(l, {Hat::none, Neck::shawl, kWrinkles, shawl_wool, -0.2f, 0.9f, rgb(70, 90, 80)},
                  kSisters);
}

}  // namespace

// Returns each portrait's name paired with its painter. Each person is a Look, a Dress and
// Features given by position, in the field orders above. A shorter initializer keeps the defaults:
// a dress that stops after mood keeps shoulders 1 and the default eye colour.
const std::vector<std::pair<std::string, Painter>>& portrait_painters() {
    // Who they are (docs/story.md) decides their faces: the old lined and
    // grey, the young smooth; families alike (Frauke and her son Ole, the
    // Junker and his sister); the fat round, the hungry hollow.
    static const std::vector<std::pair<std::string, Look>> looks = {
        {"player", person({rgb(40, 50, 70), rgb(230, 186, 150), rgb(90, 60, 34), rgb(60, 70, 60),
                           Hair::short_cut, false, 0.1f, 0.95f, false, 1},
                          {}, {1, 0.85f, 0, 1.05f, 1, 0.95f, 0.9f, 0, 0.9f, 1.1f})},
        // A fisherwoman of sixty: grey hair pinned up, a face the weather
        // has tanned and lined, a strong jaw; oilskin and a wool scarf.
        {"hanna", person({rgb(40, 60, 70), rgb(206, 156, 120), rgb(176, 172, 166),
                          rgb(120, 106, 56), Hair::bun, false, 0.75f, 1.0f, false, 2},
                         {Hat::none, Neck::scarf, kWrinkles, rgb(60, 80, 110), -0.3f, 1.05f,
                          rgb(70, 100, 120)},
                         {1.02f, 1.05f, 0.6f, 0.85f, 1.05f, 1.05f, 1.1f, 0, 1.05f, 0.7f, 1.1f})},
        {"bodo", person({rgb(70, 44, 30), rgb(230, 160, 130), rgb(60, 40, 30), rgb(120, 40, 36),
                         Hair::bald, true, 0.45f, 1.2f, false, 3},
                        {Hat::none, Neck::none, 0, rgb(0, 0, 0), 0, 1.2f, rgb(70, 60, 50)},
                        {1.1f, 1.25f, 0.2f, 0.75f, 0.9f, 0.9f, 1.4f, 0, 1.2f, 1.3f, 1.2f, 0.9f})},
        {"greta", sister(rgb(64, 42, 36), rgb(70, 50, 70), rgb(120, 50, 44))},
        // The sailor of the Berta von Bremen, his arm in a sling.
        {"matthis", person({rgb(40, 50, 60), rgb(220, 170, 130), rgb(200, 170, 90), rgb(40, 50, 80),
                            Hair::cap, false, 0.05f, 0.95f, false, 5},
                           {Hat::none, Neck::none, kSling | kStubble, rgb(0, 0, 0), -0.5f, 1,
                            rgb(60, 100, 140)},
                           {0.95f, 1.1f, 0.3f, 1.1f, 1.05f, 0.9f, 1.2f, 0, 1.1f, 1.1f, 0.9f})},
        {"anselm",
         person({rgb(30, 30, 40), rgb(236, 200, 176), rgb(70, 60, 54), rgb(26, 26, 30),
                 Hair::short_cut, false, 0.6f, 0.86f, true, 6},
                {Hat::none, Neck::none, 0, rgb(0, 0, 0), -0.7f, 0.9f, rgb(80, 90, 110)},
                {1.2f, 0.75f, 0, 0.95f, 0.95f, 1.25f, 0.85f, 0, 0.8f, 0.7f, 0.9f, 0, 0.4f})},
        // A shepherd boy of ten, Frauke's son: her fair hair and her nose.
        {"ole",
         person({rgb(50, 60, 40), rgb(240, 190, 150), rgb(224, 192, 110), rgb(110, 90, 50),
                 Hair::short_cut, false, 0.0f, 0.9f, false, 7},
                {Hat::none, Neck::none, kFreckles, rgb(0, 0, 0), -0.3f, 0.78f, rgb(70, 110, 150)},
                {0.82f, 0.9f, 0, 1.25f, 1.0f, 0.75f, 0.85f, 0, 0.8f, 1.1f, 0.7f})},
        // Four nights on a ledge in the cave: grey, unshaven and hollow.
        {"jorin",
         person({rgb(20, 40, 44), rgb(190, 156, 132), rgb(150, 144, 134), rgb(50, 54, 40),
                 Hair::long_hair, true, 0.8f, 1.0f, false, 8},
                {Hat::none, Neck::none, kWrinkles, rgb(0, 0, 0), -0.6f, 1, rgb(80, 100, 110)},
                {1.05f, 0.9f, 0.2f, 0.95f, 1, 1.1f, 1.1f, 0.3f, 1, 0.7f, 1.3f, 0, 0.8f})},
        {"kuno", person({rgb(30, 46, 60), rgb(206, 150, 120), rgb(110, 100, 90), rgb(40, 48, 70),
                         Hair::short_cut, false, 0.9f, 1.0f, false, 9},
                        {Hat::knit, Neck::scarf, kFringeBeard | kPipe | kWrinkles,
                         rgb(120, 120, 110), -0.3f},
                        {1, 1.0f, 0.3f, 0.8f, 1, 1.2f, 1.3f, 0.2f, 1, 0.6f, 1.3f})},
        {"tjark", person({rgb(84, 56, 36), rgb(220, 170, 140), rgb(160, 80, 40), rgb(90, 76, 56),
                          Hair::short_cut, false, 0.3f, 0.84f, false, 10},
                         {Hat::none, Neck::kerchief, kStubble | kSweat, rgb(190, 150, 60), -1,
                          0.92f, rgb(90, 110, 80)},
                         {1.2f, 0.7f, 0, 1.15f, 0.92f, 1.15f, 0.8f, 0, 0.8f, 0.8f, 0.8f, 0, 0.3f})},
        {"lotte", person({rgb(50, 64, 72), rgb(240, 196, 164), rgb(200, 150, 80), rgb(120, 70, 60),
                          Hair::braids, false, 0.0f, 0.82f, false, 11},
                         {Hat::none, Neck::fichu, kFreckles | kRouge, rgb(60, 90, 160), 0, 0.8f,
                          rgb(60, 100, 150)},
                         {0.8f, 0.85f, 0, 1.25f, 0.95f, 0.7f, 0.8f, 0, 0.75f, 1.2f, 0.6f})},
        {"harm", person({rgb(36, 30, 26), rgb(214, 156, 122), rgb(40, 32, 26), rgb(70, 60, 44),
                         Hair::short_cut, false, 0.35f, 1.15f, false, 12},
                        {Hat::none, Neck::open_shirt, kStubble | kScar, rgb(0, 0, 0), 1, 1.2f},
                        {1.1f, 1.3f, 1.0f, 0.7f, 0.85f, 0.9f, 1.4f, 0.1f, 1.1f, 0.9f, 1.5f})},
        {"quast",
         person({rgb(58, 44, 54), rgb(236, 204, 184), rgb(190, 186, 180), rgb(70, 40, 56),
                 Hair::short_cut, false, 0.45f, 1.05f, false, 13},
                {Hat::none, Neck::stock, kGlasses | kSmirk | kLapels, rgb(170, 150, 100), 0, 0.95f},
                {0.95f, 1.1f, 0, 0.8f, 0.9f, 0.9f, 0.8f, 0, 0.7f, 0.8f, 0.6f, 0.5f})},
        {"eike", person({rgb(90, 40, 20), rgb(220, 160, 120), rgb(70, 44, 26), rgb(170, 150, 120),
                         Hair::short_cut, false, 0.4f, 1.1f, false, 14},
                        {Hat::none, Neck::apron, kSoot | kMoustache, rgb(100, 64, 36), 0, 1.15f},
                        {1, 1.15f, 0.5f, 1.05f, 1.05f, 1.1f, 1.35f, 0, 1.1f, 1.1f, 1.2f})},
        // The gravedigger: a long, lined face and a crooked back.
        {"klaas",
         person({rgb(42, 46, 54), rgb(200, 170, 150), rgb(90, 84, 76), rgb(44, 42, 40),
                 Hair::short_cut, false, 0.75f, 0.85f, false, 15},
                {Hat::slouch, Neck::none, kStubble | kSpade, rgb(80, 80, 76), 0.3f},
                {1.3f, 0.8f, 0.2f, 0.85f, 0.9f, 1.3f, 1.0f, 0.5f, 0.9f, 0.6f, 1.2f, 0, 0.7f})},
        {"wiebke",
         person({rgb(70, 56, 40), rgb(236, 190, 160), rgb(130, 90, 60), rgb(60, 70, 100),
                 Hair::short_cut, false, 0.55f, 1.1f, false, 16},
                {Hat::mob_cap, Neck::fichu, kRouge | kTalking, rgb(150, 60, 70), -0.2f, 1.05f},
                {0.95f, 1.15f, 0, 1.05f, 1, 0.85f, 1.1f, 0, 1.1f, 1.1f, 0.9f, 0.6f})},
        {"frauke",
         person({rgb(58, 52, 30), rgb(226, 176, 140), rgb(224, 192, 110), rgb(150, 140, 120),
                 Hair::short_cut, false, 0.35f, 0.92f, false, 17},
                {Hat::headscarf, Neck::shawl, 0, rgb(110, 100, 84), -0.2f, 1, rgb(70, 110, 150)},
                {1.05f, 0.85f, 0, 1.05f, 1.0f, 0.8f, 0.85f, 0, 0.9f, 0.9f, 0.8f})},
        {"jasper", person({rgb(30, 36, 52), rgb(232, 200, 176), rgb(40, 34, 30), rgb(88, 70, 50),
                           Hair::short_cut, false, 0.05f, 0.82f, false, 18},
                          {Hat::none, Neck::open_shirt, kLids, rgb(0, 0, 0), -0.8f, 0.82f},
                          {1.12f, 0.78f, 0, 1.0f, 0.95f, 1.05f, 0.9f, 0, 0.85f, 0.9f, 0.8f})},
        // The Amtmann carries his Dreispitz under his arm: bare-headed,
        // his own grey hair tied back.
        {"severin",
         person({rgb(120, 100, 110), rgb(226, 186, 160), rgb(200, 196, 190), rgb(24, 26, 36),
                 Hair::wig, false, 0.55f, 0.95f, false, 19},
                {Hat::none, Neck::stock, kLapels, rgb(60, 60, 70), 0.2f, 1, rgb(90, 100, 90)},
                {1.05f, 1.1f, 0.8f, 0.95f, 1, 1.1f, 1.05f, 0.3f, 1, 0.8f, 1.1f})},
        {"veit",
         person({rgb(56, 40, 24), rgb(214, 170, 140), rgb(50, 40, 30), rgb(44, 74, 44),
                 Hair::short_cut, false, 0.4f, 0.92f, false, 20},
                {Hat::hunting, Neck::kerchief, kLids | kMoustache | kLapels, rgb(30, 40, 26), 0.7f,
                 1, rgb(120, 150, 160)},
                {1.15f, 0.8f, 0.6f, 0.85f, 0.9f, 1.15f, 0.85f, 0.9f, 0.8f, 0.6f, 0.9f, 0, 0.4f})},
        // In a dark, carefully mended dress; her brother's nose and eyes.
        {"amalie",
         person({rgb(40, 56, 48), rgb(240, 208, 190), rgb(120, 74, 44), rgb(36, 32, 46),
                 Hair::piled, false, 0.25f, 0.88f, false, 21},
                {Hat::none, Neck::neckline, 0, rgb(90, 80, 100), -0.4f, 0.9f, rgb(70, 80, 100)},
                {1.05f, 0.75f, 0, 1.05f, 1, 1.05f, 0.8f, 0.4f, 0.85f, 1.0f, 0.8f})},
        {"casimir",
         person({rgb(70, 30, 30), rgb(234, 196, 176), rgb(236, 232, 226), rgb(130, 30, 40),
                 Hair::wig, false, 0.4f, 1.0f, false, 22},
                {Hat::none, Neck::jabot, kLapels, rgb(200, 170, 90), 0.5f, 1.05f, rgb(70, 80, 100)},
                {1.15f, 0.85f, 0.2f, 0.9f, 0.95f, 1.15f, 0.85f, 0.7f, 0.8f, 0.7f, 0.9f, 0.2f})},
        {"ubbo", person({rgb(58, 40, 54), rgb(200, 150, 110), rgb(100, 70, 40), rgb(76, 64, 44),
                         Hair::short_cut, true, 0.6f, 1.08f, false, 23},
                        {Hat::round, Neck::scarf, 0, rgb(130, 60, 40), 0.2f, 1.1f},
                        {1.0f, 1.2f, 0.7f, 0.85f, 1.05f, 1.0f, 1.3f, 0, 1.0f, 0.9f, 1.4f})},
        {"wenke", sister(rgb(36, 44, 30), rgb(60, 50, 40), rgb(70, 74, 50))},
    };
    // Filled on the first call from the looks table above, and handed back as it is on later
    // calls.
    static std::vector<std::pair<std::string, Painter>> all;
    if (all.empty())
        for (const auto& [name, look] : looks)
            all.emplace_back(name, [l = look](Canvas& c) mutable {
                l.hair = greyed(l.hair, l.age);
                paint(c, l);
            });
    return all;
}
