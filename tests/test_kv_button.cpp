/*
 * Tests a mouse-driven button that takes one of three looks (hover, pressed, normal) and a click
 * state from the mouse position and left button. It draws the picture of its look, starts a sound
 * when the look changes, and can replace the caller's pictures and sounds with copies of its own.
 * Each test starts the library through the fixture and builds a 40x20 button at (100, 50) from a
 * Looks set. It places the mouse by writing the library's mouse globals, then calls poll,
 * draw_button and is_clicked in the order a menu does. Table tests force a start state and check
 * one call; sequence tests run whole frames and record which frames report a click.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kv_button.h"
#include "support.h"

// A copy that cannot be made is provoked with an impossible bitmap size;
// under AddressSanitizer the allocation must then fail as it does in the
// plain build instead of ending the test.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace {

// The button of these tests: 40x20 at (100, 50), its normal picture blue
// with the first ten columns in the masking colour.
const int kX = 100, kY = 50, kW = 40, kH = 20;
// The three picture colours differ, so one pixel at the picture's centre tells which look was
// drawn. Pink is the masking colour painted into the normal picture, red is the bounding-box
// frame, and black is a cleared target.
const ts::Rgb kHoverColour{0, 200, 0};
const ts::Rgb kPressedColour{200, 200, 0};
const ts::Rgb kNormalColour{0, 0, 200};
const ts::Rgb kPink{255, 0, 255};
const ts::Rgb kBlack{0, 0, 0};
const ts::Rgb kRed{255, 0, 0};

struct Point {
    int x, y;
};
// kVisible lies at column 20, row 10 of the picture, past the ten masked columns, so it is opaque
// in every look. kOutside is well clear of the rectangle 100..140 by 50..70.
const Point kVisible{kX + 20, kY + 10};
const Point kHole{kX + 5, kY + 10};  // inside the rectangle, on a masking pixel
const Point kOutside{300, 300};

// The sound capture is set up only on the first call in the process, while start_allegro runs for
// every test through SetUp. The static directory lives until the process ends, so the capture file
// keeps a place to go.
void start() {
    static ts::TempDir sound_dir;
    static bool started = false;
    if (!started) ts::capture_sound(sound_dir.file("sound.raw"));
    started = true;
    ts::start_allegro(false);
}

// Returns a new bitmap filled with one colour; the caller destroys it, as Looks does in its
// destructor.
BITMAP* solid(int w, int h, ts::Rgb c) {
    BITMAP* b = create_bitmap(w, h);
    clear_to_color(b, makecol(c.r, c.g, c.b));
    return b;
}

// A plain 16-bit mono sample of one second, loud enough to be heard.
SAMPLE* tone() {
    // 22050 frames at 22050 Hz make the one second. The value switches every 25 frames between two
    // levels set symmetrically about 0x8000, the middle of the unsigned 16-bit range, which gives
    // a square wave of 22050 / 50 = 441 cycles a second.
    SAMPLE* s = create_sample(16, FALSE, 22050, 22050);
    auto* data = static_cast<unsigned short*>(s->data);
    for (unsigned long i = 0; i < s->len; ++i)
        data[i] = (i % 50 < 25) ? 0x8000 + 6000 : 0x8000 - 6000;
    return s;
}

// Writes the library's mouse globals directly, so the button's tests see this position without
// moving a real mouse; down sets only the left button's bit.
void set_mouse(Point p, bool down) {
    mouse_x = p.x;
    mouse_y = p.y;
    mouse_b = down ? 1 : 0;
}

// The caller's pictures and sounds of one button, alive as long as the test.
struct Looks {
    // Every picture has the button's full size, which is why initialize sets the bounds to 0..kW
    // and 0..kH.
    BITMAP* hover = solid(kW, kH, kHoverColour);
    BITMAP* pressed = solid(kW, kH, kPressedColour);
    BITMAP* normal = solid(kW, kH, kNormalColour);
    SAMPLE* hover_snd = nullptr;
    SAMPLE* pressed_snd = nullptr;
    SAMPLE* normal_snd = nullptr;

    // Only the normal picture gets its columns 0 to 9 in the masking colour. Without with_sounds
    // the three samples stay null.
    explicit Looks(bool with_sounds = false) {
        rectfill(normal, 0, 0, 9, kH - 1, makecol(255, 0, 255));
        if (with_sounds) {
            hover_snd = tone();
            pressed_snd = tone();
            normal_snd = tone();
        }
    }
    // Frees what Looks made, including a sample a test assigned later. The button must leave these
    // alone unless it owns them, which TheDestructorFreesOnlyWhatTheButtonOwns checks.
    ~Looks() {
        for (BITMAP* b : {hover, pressed, normal}) destroy_bitmap(b);
        for (SAMPLE* s : {hover_snd, pressed_snd, normal_snd})
            if (s) destroy_sample(s);
    }
    // Builds a fresh button on the shared pictures and sounds, placed at (kX, kY). The button
    // borrows them, so the Looks must outlive it; each test declares its Looks before its buttons.
    std::unique_ptr<kv_button> button(int pixel_exact, int fire_while_held) const {
        auto b = std::make_unique<kv_button>();
        b->initialize(hover, pressed, normal, hover_snd, pressed_snd, normal_snd, pixel_exact,
                      fire_while_held);
        b->set_coords(kX, kY);
        return b;
    }
};

// Each test starts the library and puts the mouse outside with the button up, so a new button's
// first poll sees neither a hover nor a press left over from the test before.
class KvButton : public ::testing::Test {
  protected:
    void SetUp() override {
        start();
        set_mouse(kOutside, false);
    }
};

// Besides the start values, sound_state begins at the normal look, so a first poll that finds the
// normal look starts no sound; ASoundStartsWhenTheLookChanges relies on this.
TEST_F(KvButton, InitializeSetsTheDocumentedStart) {
    Looks looks;
    kv_button b;
    EXPECT_EQ(b.owns_resources, FALSE);
    b.initialize(looks.hover, looks.pressed, looks.normal, nullptr, nullptr, nullptr, 1, 0);
    EXPECT_EQ(b.look_state, kv_button::LOOK_NORMAL);
    EXPECT_EQ(b.click_state, kv_button::CLICK_UNARMED);
    EXPECT_EQ(b.sound_state, kv_button::LOOK_NORMAL);
    EXPECT_EQ(b.bound_right, kW);
    EXPECT_EQ(b.bound_bottom, kH);
    EXPECT_EQ(b.active, TRUE);
    EXPECT_EQ(b.masking_color, makecol(255, 0, 255));
    EXPECT_EQ(b.get_sound_volume(), 255);
    EXPECT_EQ(b.get_sound_panning(), 127);
    EXPECT_EQ(b.owns_resources, FALSE);
}

// Frames of the menu's order: poll, draw, is_clicked.
struct Frame {
    Point at;
    bool down;
};

// One call of poll or is_clicked from a given click state.
struct Transition {
    const char* what;
    bool by_poll;  // else is_clicked
    int from;
    Point at;
    bool down;
    int pixel_exact;
    int fire_while_held;
    int to;
    int result;  // of is_clicked
};

const int U = kv_button::CLICK_UNARMED, A = kv_button::CLICK_ARMED, H = kv_button::CLICK_HELD;

// With fire_while_held, is_clicked reports TRUE whenever the mouse is down inside the rectangle
// and leaves the state as it was. A normal click needs armed, then a press inside (held), then a
// release inside. Pixel-exactness counts only where the mouse is released or merely hovers; a
// press over a hole still counts by the rectangle. poll unarms an armed button whose mouse is off
// the rectangle, or over a hole when pixel-exact. A held button keeps its state under poll.
const Transition kTransitions[] = {
    {"unarmed, inside, up: arms", false, U, kVisible, false, 0, 0, A, FALSE},
    {"armed, inside, up: stays armed", false, A, kVisible, false, 0, 0, A, FALSE},
    {"unarmed, inside, down: no press counted", false, U, kVisible, true, 0, 0, U, FALSE},
    {"unarmed, inside, down, fire while held", false, U, kVisible, true, 0, 1, U, TRUE},
    {"armed, inside, down: held", false, A, kVisible, true, 0, 0, H, FALSE},
    {"armed, inside, down, fire while held: no change", false, A, kVisible, true, 0, 1, A, TRUE},
    {"held, inside, down: stays held", false, H, kVisible, true, 0, 0, H, FALSE},
    {"held, inside, down, fire while held", false, H, kVisible, true, 0, 1, H, TRUE},
    {"held, inside, up: the click", false, H, kVisible, false, 0, 0, A, TRUE},
    {"held, up over a hole, rectangle test", false, H, kHole, false, 0, 0, A, TRUE},
    {"held, up over a hole, pixel-exact", false, H, kHole, false, 1, 0, A, FALSE},
    {"held, up over a picture pixel, pixel-exact", false, H, kVisible, false, 1, 0, A, TRUE},
    {"armed, down over a hole, pixel-exact: the rectangle counts", false, A, kHole, true, 1, 0, H,
     FALSE},
    {"unarmed, down over a hole, fire while held", false, U, kHole, true, 1, 1, U, TRUE},
    {"held, outside, up: unarmed", false, H, kOutside, false, 0, 0, U, FALSE},
    {"armed, outside, up: unarmed", false, A, kOutside, false, 0, 0, U, FALSE},
    {"held, outside, down: unchanged", false, H, kOutside, true, 0, 0, H, FALSE},
    {"armed, outside, down: unchanged", false, A, kOutside, true, 0, 0, A, FALSE},
    {"outside, down, fire while held", false, A, kOutside, true, 0, 1, A, FALSE},
    {"poll, armed, outside", true, A, kOutside, false, 0, 0, U, 0},
    {"poll, armed, over a hole, pixel-exact", true, A, kHole, false, 1, 0, U, 0},
    {"poll, armed, over a hole, rectangle test", true, A, kHole, false, 0, 0, A, 0},
    {"poll, held, outside", true, H, kOutside, true, 0, 0, H, 0},
    {"poll, held, outside, up", true, H, kOutside, false, 0, 0, H, 0},
    {"poll, armed, inside", true, A, kVisible, true, 0, 0, A, 0},
};

// Each row gets a fresh button with its click_state forced to the row's start, so the rows do not
// depend on one another. Only the is_clicked rows check a result.
TEST_F(KvButton, ClickStateTransitions) {
    Looks looks;
    for (const Transition& t : kTransitions) {
        auto b = looks.button(t.pixel_exact, t.fire_while_held);
        b->click_state = t.from;
        set_mouse(t.at, t.down);
        if (t.by_poll) {
            b->poll();
        } else {
            EXPECT_EQ(b->is_clicked(), t.result) << t.what;
        }
        EXPECT_EQ(b->click_state, t.to) << t.what;
    }
}

struct Sequence {
    const char* what;
    int pixel_exact;
    int fire_while_held;
    std::vector<Frame> frames;
    std::vector<int> clicked;  // the frames whose is_clicked says yes
};

// Frames count from 0. In the first sequence, frame 1 arms, frame 2 holds and frame 4 is the
// release that clicks. A press begun outside never arms, and a release outside unarms. Moving off
// and back while still down keeps the held state, so the fourth sequence clicks at frame 4. In the
// last sequence, frame 1 fires because a held mouse counts by the rectangle even over a hole. The
// release in frame 3 gives no click, since the state stayed unarmed.
const std::vector<Sequence> kSequences = {
    {"press and release over the button",
     0,
     0,
     {{kOutside, false},
      {kVisible, false},
      {kVisible, true},
      {kVisible, true},
      {kVisible, false},
      {kVisible, false}},
     {4}},
    {"press elsewhere, move on, release",
     0,
     0,
     {{kOutside, true}, {kVisible, true}, {kVisible, false}},
     {}},
    {"press over it, release elsewhere",
     0,
     0,
     {{kVisible, false}, {kVisible, true}, {kOutside, true}, {kOutside, false}, {kVisible, false}},
     {}},
    {"press over it, move off and back, release",
     0,
     0,
     {{kVisible, false}, {kVisible, true}, {kOutside, true}, {kVisible, true}, {kVisible, false}},
     {4}},
    {"pixel-exact: press over a hole, release over the picture",
     1,
     0,
     {{kHole, false}, {kHole, true}, {kVisible, true}, {kVisible, false}},
     {}},
    {"pixel-exact: press over the picture, release over a hole",
     1,
     0,
     {{kVisible, false}, {kVisible, true}, {kHole, true}, {kHole, false}},
     {}},
    {"pixel-exact: press and release over the picture",
     1,
     0,
     {{kVisible, false}, {kVisible, true}, {kVisible, false}},
     {2}},
    {"fire while held: every held frame",
     1,
     1,
     {{kOutside, true}, {kHole, true}, {kVisible, true}, {kVisible, false}},
     {1, 2}},
};

// Each frame calls poll, draw_button and is_clicked on an off-screen target, so is_clicked sees
// the state that poll just left. Each sequence gets a fresh button.
TEST_F(KvButton, ClicksOverFrames) {
    Looks looks;
    BITMAP* target = create_bitmap(SCREEN_W, SCREEN_H);
    for (const Sequence& s : kSequences) {
        auto b = looks.button(s.pixel_exact, s.fire_while_held);
        std::vector<int> clicked;
        for (size_t i = 0; i < s.frames.size(); ++i) {
            set_mouse(s.frames[i].at, s.frames[i].down);
            b->poll();
            b->draw_button(target);
            if (b->is_clicked()) clicked.push_back(static_cast<int>(i));
        }
        EXPECT_EQ(clicked, s.clicked) << s.what;
    }
    destroy_bitmap(target);
}

// The rectangle test excludes both edges. With x from 100 and width 40, x 100 and 140 are outside
// while 101 and 139 are inside; likewise y 50 and 70 are outside while 51 and 69 are inside.
TEST_F(KvButton, RectangleEdgesAreStrict) {
    Looks looks;
    auto b = looks.button(0, 0);
    struct Case {
        Point at;
        int over;
    };
    const Case cases[] = {
        {{kX, kY + 10}, FALSE},         {{kX + 1, kY + 10}, TRUE},
        {{kX + kW - 1, kY + 10}, TRUE}, {{kX + kW, kY + 10}, FALSE},
        {{kX + 20, kY}, FALSE},         {{kX + 20, kY + 1}, TRUE},
        {{kX + 20, kY + kH - 1}, TRUE}, {{kX + 20, kY + kH}, FALSE},
        {{kX + 5, kY + 10}, TRUE},  // a masking pixel counts for the rectangle
    };
    for (const Case& c : cases) {
        set_mouse(c.at, false);
        EXPECT_EQ(b->is_mouse_over(), c.over) << c.at.x << "," << c.at.y;
    }
}

// With the rectangle test, set_bounds stores the offsets as given, and the rectangle now reaches
// left of the picture. (95, 55) lies strictly between 100 - 10 and 100 + 5 across, and between 50
// + 2 and 50 + 8 down. For pixel_exact 1 or 2 the call changes nothing.
TEST_F(KvButton, BoundsMoveTheRectangleUnlessPixelExact) {
    Looks looks;
    auto plain = looks.button(0, 0);
    plain->set_bounds(-10, 5, 2, 8);
    EXPECT_EQ(plain->bound_left, -10);
    EXPECT_EQ(plain->bound_right, 5);
    EXPECT_EQ(plain->bound_top, 2);
    EXPECT_EQ(plain->bound_bottom, 8);
    set_mouse({kX - 5, kY + 5}, false);
    EXPECT_EQ(plain->is_mouse_over(), TRUE);

    for (int pixel_exact : {1, 2}) {
        auto locked = looks.button(pixel_exact, 0);
        locked->set_bounds(-10, 5, 2, 8);
        EXPECT_EQ(locked->bound_left, 0);
        EXPECT_EQ(locked->bound_right, kW);
        EXPECT_EQ(locked->bound_top, 0);
        EXPECT_EQ(locked->bound_bottom, kH);
    }
}

// Only a pixel_exact of exactly 1 makes a hole count as off the button. The same press over a hole
// gives the normal look with 1 and the pressed look with 0, and hovering there gives hover with 2.
// The centre pixel confirms that draw_button uses the look poll chose.
TEST_F(KvButton, PollPicksTheLook) {
    Looks looks;
    struct Case {
        Point at;
        bool down;
        int pixel_exact;
        int look;
        ts::Rgb drawn;  // at the picture's centre
    };
    const int HV = kv_button::LOOK_HOVER, PR = kv_button::LOOK_PRESSED, NO = kv_button::LOOK_NORMAL;
    const Case cases[] = {
        {kVisible, false, 1, HV, kHoverColour},  {kVisible, true, 1, PR, kPressedColour},
        {kOutside, false, 1, NO, kNormalColour}, {kOutside, true, 1, NO, kNormalColour},
        {kHole, true, 1, NO, kNormalColour},     {kHole, true, 0, PR, kPressedColour},
        {kHole, false, 2, HV, kHoverColour},  // only 1 means pixel-exact
    };
    BITMAP* target = create_bitmap(SCREEN_W, SCREEN_H);
    for (const Case& c : cases) {
        auto b = looks.button(c.pixel_exact, 0);
        set_mouse(c.at, c.down);
        b->poll();
        EXPECT_EQ(b->look_state, c.look) << c.at.x << " down " << c.down;
        clear_bitmap(target);
        b->draw_button(target);
        EXPECT_EQ(ts::pixel(target, kX + 20, kY + 10), c.drawn) << c.at.x << " down " << c.down;
    }
    destroy_bitmap(target);
}

// The masked columns leave (kX + 5, kY + 5) black on the cleared target. With the frame on, red
// lies on the corners and the bottom edge one pixel beyond the picture's last row and column. The
// picture's own last pixel stays blue, and the point just past the frame stays black.
TEST_F(KvButton, DrawsWithHolesAndTheRedFrame) {
    Looks looks;
    auto b = looks.button(1, 0);
    BITMAP* target = create_bitmap(SCREEN_W, SCREEN_H);
    clear_bitmap(target);
    b->draw_button(target);
    EXPECT_EQ(ts::pixel(target, kX + 5, kY + 5), kBlack) << "masking pixels are not drawn";
    EXPECT_EQ(ts::pixel(target, kX + kW - 1, kY + kH - 1), kNormalColour);
    EXPECT_FALSE(ts::any_pixel(target, 0, 0, SCREEN_W - 1, SCREEN_H - 1, kRed));

    b->set_show_bounding_box(1);
    b->draw_button(target);
    for (Point p : {Point{kX, kY}, Point{kX + kW, kY}, Point{kX, kY + kH}, Point{kX + kW, kY + kH},
                    Point{kX + 20, kY + kH}})
        EXPECT_EQ(ts::pixel(target, p.x, p.y), kRed) << p.x << "," << p.y;
    EXPECT_EQ(ts::pixel(target, kX + kW - 1, kY + kH - 1), kNormalColour);
    EXPECT_EQ(ts::pixel(target, kX + kW + 1, kY + kH + 1), kBlack);

    // The frame shows also when the look has no picture.
    clear_bitmap(target);
    // Removing the hover picture and polling over the button selects a look with no picture. The
    // red corner and the black centre show that the frame is still drawn without it.
    b->hover_bitmap = nullptr;
    set_mouse(kVisible, false);
    b->poll();
    b->draw_button(target);
    EXPECT_EQ(ts::pixel(target, kX, kY), kRed);
    EXPECT_EQ(ts::pixel(target, kX + 20, kY + 10), kBlack);
    destroy_bitmap(target);
}

// The button first reaches hover and armed. After set_active(0), no press, leave or press outside
// changes either state or yields a click, even with fire_while_held. The target shows neither
// frame nor hover picture.
TEST_F(KvButton, AnInactiveButtonDoesNothing) {
    Looks looks;
    auto b = looks.button(0, 1);
    b->set_show_bounding_box(1);
    set_mouse(kVisible, false);
    b->poll();
    ASSERT_EQ(b->is_clicked(), FALSE);
    ASSERT_EQ(b->look_state, kv_button::LOOK_HOVER);
    ASSERT_EQ(b->click_state, kv_button::CLICK_ARMED);

    b->set_active(0);
    BITMAP* target = create_bitmap(SCREEN_W, SCREEN_H);
    clear_bitmap(target);
    for (Frame f : {Frame{kVisible, true}, Frame{kOutside, false}, Frame{kOutside, true}}) {
        set_mouse(f.at, f.down);
        b->poll();
        EXPECT_EQ(b->is_clicked(), FALSE);
        b->draw_button(target);
        EXPECT_EQ(b->look_state, kv_button::LOOK_HOVER);
        EXPECT_EQ(b->click_state, kv_button::CLICK_ARMED);
    }
    EXPECT_FALSE(ts::any_pixel(target, 0, 0, SCREEN_W - 1, SCREEN_H - 1, kRed));
    EXPECT_FALSE(ts::any_pixel(target, kX, kY, kX + kW, kY + kH, kHoverColour));
    destroy_bitmap(target);
}

// Volume and panning are each clamped to 0..255, so 300 becomes 255 and -1 becomes 0.
// set_masking_color clamps each component the same way before makecol.
TEST_F(KvButton, SettersClampToTheByteRange) {
    Looks looks;
    auto b = looks.button(0, 0);
    struct Case {
        int in, stored;
    };
    for (Case c : {Case{300, 255}, Case{-1, 0}, Case{0, 0}, Case{255, 255}, Case{100, 100}}) {
        b->set_sound_volume(c.in);
        EXPECT_EQ(b->get_sound_volume(), c.stored) << c.in;
        b->set_sound_panning(c.in);
        EXPECT_EQ(b->get_sound_panning(), c.stored) << c.in;
    }
    b->set_masking_color(300, -1, 128);
    EXPECT_EQ(b->masking_color, makecol(255, 0, 128));
}

// The samples that play on the driver's voices now.
std::set<SAMPLE*> playing() {
    std::set<SAMPLE*> samples;
    for (int v = 0; v < digi_driver->voices; ++v)
        if (SAMPLE* s = voice_check(v)) samples.insert(s);
    return samples;
}

// Returns the first voice playing s, or -1 if none does.
int voice_of(SAMPLE* s) {
    for (int v = 0; v < digi_driver->voices; ++v)
        if (voice_check(v) == s) return v;
    return -1;
}

// Each expected set holds exactly the sample of the look the poll chose. The hover and pressed
// sounds therefore do not sound together, and the fourth step, still pressed, shows the pressed
// sound alone. Over a hole, the pixel-exact button falls back to the normal look and its sound.
TEST_F(KvButton, ASoundStartsWhenTheLookChanges) {
    ASSERT_GT(digi_driver->voices, 0) << "the sound goes to a capture file, with real voices";
    Looks looks(true);
    auto b = looks.button(1, 0);
    using Set = std::set<SAMPLE*>;
    struct Step {
        Point at;
        bool down;
        Set sounding;
    };
    const std::vector<Step> steps = {
        {kOutside, false, {}},  // the first look is the normal one: no sound
        {kVisible, false, {looks.hover_snd}},
        {kVisible, true, {looks.pressed_snd}},
        {kVisible, true, {looks.pressed_snd}},
        {kVisible, false, {looks.hover_snd}},
        {kHole, false, {looks.normal_snd}},
        {kVisible, false, {looks.hover_snd}},
        {kOutside, false, {looks.normal_snd}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        set_mouse(steps[i].at, steps[i].down);
        b->poll();
        EXPECT_EQ(playing(), steps[i].sounding) << "step " << i;
    }

    // Staying in one look does not start its sound again.
    stop_sample(looks.normal_snd);
    b->poll();
    EXPECT_EQ(playing(), Set{});

    // The clamped values reach the voice of the next sound to start: a volume of 300 plays at 255,
    // and a panning of -5 plays at 0.
    b->set_sound_volume(300);
    b->set_sound_panning(-5);
    set_mouse(kVisible, false);
    b->poll();
    int voice = voice_of(looks.hover_snd);
    ASSERT_GE(voice, 0);
    EXPECT_EQ(voice_get_pan(voice), 0);
    EXPECT_EQ(voice_get_volume(voice), 255);
    b->stop_sounds();
    EXPECT_EQ(playing(), Set{});
}

TEST_F(KvButton, DefaultPanningIs127) {
    Looks looks(true);
    auto b = looks.button(0, 0);
    set_mouse(kVisible, false);
    b->poll();
    int voice = voice_of(looks.hover_snd);
    ASSERT_GE(voice, 0);
    EXPECT_EQ(voice_get_pan(voice), 127);
    b->stop_sounds();
}

// internalize replaces each borrowed picture and each non-null sample with a copy and sets
// owns_resources; null samples stay null. Of the two checked pixels, one lies in the masked
// columns and one in the coloured part.
TEST_F(KvButton, InternalizeMakesCopiesOfItsOwn) {
    Looks looks;
    looks.pressed_snd = tone();
    kv_button b;
    b.initialize(looks.hover, looks.pressed, looks.normal, nullptr, looks.pressed_snd, nullptr, 1,
                 0);
    ASSERT_EQ(b.internalize(), TRUE);
    EXPECT_EQ(b.owns_resources, TRUE);
    for (auto [copy, original] :
         {std::pair{b.hover_bitmap, looks.hover}, std::pair{b.pressed_bitmap, looks.pressed},
          std::pair{b.normal_bitmap, looks.normal}}) {
        ASSERT_NE(copy, original);
        EXPECT_EQ(copy->w, original->w);
        EXPECT_EQ(copy->h, original->h);
        EXPECT_EQ(ts::pixel(copy, 5, 5), ts::pixel(original, 5, 5));
        EXPECT_EQ(ts::pixel(copy, 30, 15), ts::pixel(original, 30, 15));
    }
    EXPECT_EQ(b.hover_sample, nullptr);
    EXPECT_EQ(b.normal_sample, nullptr);
    ASSERT_NE(b.pressed_sample, looks.pressed_snd);

    // Changing the originals afterwards leaves the copies alone.
    clear_to_color(looks.normal, makecol(1, 2, 3));
    static_cast<unsigned short*>(looks.pressed_snd->data)[7] = 0x1234;
    EXPECT_EQ(ts::pixel(b.normal_bitmap, 5, 5), kPink);
    EXPECT_EQ(ts::pixel(b.normal_bitmap, 30, 15), kNormalColour);
    EXPECT_NE(static_cast<unsigned short*>(b.pressed_sample->data)[7], 0x1234);

    // A second call copies nothing again.
    BITMAP* copy = b.normal_bitmap;
    EXPECT_EQ(b.internalize(), TRUE);
    EXPECT_EQ(b.normal_bitmap, copy);
}

// The data is compared over len times bytes per frame; for example, 1001 frames of 16-bit stereo
// make 4004 bytes. The pattern i * 7 + 1 wraps modulo 256, so neighbouring bytes differ.
TEST_F(KvButton, SampleCopiesHoldAllTheData) {
    struct Case {
        int bits, stereo, bytes_per_frame;
    };
    const int len = 1001;
    for (Case c : {Case{8, FALSE, 1}, Case{8, TRUE, 2}, Case{16, FALSE, 2}, Case{16, TRUE, 4}}) {
        SAMPLE* original = create_sample(c.bits, c.stereo, 11025, len);
        auto* bytes = static_cast<unsigned char*>(original->data);
        const size_t size = static_cast<size_t>(len) * c.bytes_per_frame;
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
        BITMAP* normal = create_bitmap(4, 4);
        {
            // The inner scope destroys the button, and with it the copy it owns, before the
            // original sample and the picture are freed.
            kv_button b;
            b.initialize(nullptr, nullptr, normal, original, nullptr, nullptr, 0, 0);
            ASSERT_EQ(b.internalize(), TRUE);
            SAMPLE* copy = b.hover_sample;
            ASSERT_NE(copy, original);
            EXPECT_EQ(copy->bits, c.bits);
            EXPECT_EQ(copy->stereo, c.stereo);
            EXPECT_EQ(copy->freq, 11025);
            EXPECT_EQ(copy->len, static_cast<unsigned long>(len));
            EXPECT_EQ(std::memcmp(copy->data, original->data, size), 0)
                << c.bits << " bits, stereo " << c.stereo;
        }
        destroy_bitmap(normal);
        destroy_sample(original);
    }
}

// A width of -1 makes the pressed copy fail after the hover copy succeeded. internalize then
// returns FALSE, owns_resources stays FALSE, the hover slot keeps its copy and the later slots
// keep the caller's pictures.
TEST_F(KvButton, AFailedCopyLeavesTheCallersResources) {
    Looks looks;
    kv_button b;
    b.initialize(looks.hover, looks.pressed, looks.normal, nullptr, nullptr, nullptr, 1, 0);
    // No bitmap can be made of a negative width.
    const int width = looks.pressed->w;
    looks.pressed->w = -1;
    EXPECT_EQ(b.internalize(), FALSE);
    // The width goes back before Looks destroys the bitmap.
    looks.pressed->w = width;
    EXPECT_EQ(b.owns_resources, FALSE);
    EXPECT_NE(b.hover_bitmap, looks.hover) << "copied before the failure";
    EXPECT_EQ(b.pressed_bitmap, looks.pressed);
    EXPECT_EQ(b.normal_bitmap, looks.normal);
    // The button frees nothing now, not even the copy it made; it is ours.
    destroy_bitmap(b.hover_bitmap);
    // The caller's picture goes back into the slot, so the button's destructor, which owns
    // nothing, meets only what Looks frees.
    b.hover_bitmap = looks.hover;
}

TEST_F(KvButton, TheDestructorFreesOnlyWhatTheButtonOwns) {
    Looks looks(true);
    { auto lent = looks.button(1, 0); }
    // The caller's pictures and sounds are still whole (AddressSanitizer
    // would report a use after free).
    EXPECT_EQ(ts::pixel(looks.normal, 30, 15), kNormalColour);
    EXPECT_EQ(looks.hover_snd->len, 22050UL);
    {
        auto owning = looks.button(1, 0);
        ASSERT_EQ(owning->internalize(), TRUE);
    }
    // The copies are gone with the button (the leak checker of the
    // sanitizer build would report them), the originals are still here.
    EXPECT_EQ(ts::pixel(looks.pressed, 30, 15), kPressedColour);
    EXPECT_EQ(looks.normal_snd->len, 22050UL);
}

}  // namespace
