/*
 * A mouse button with three looks, normal, hover and pressed, each with an optional picture and
 * sample. initialize must come before any other call, since it sets the state and sizes the hit
 * rectangle from the normal picture. Each frame, poll updates the look and sound, is_clicked runs
 * the press-and-release state machine and draw_button draws the current look. internalize swaps
 * lent pictures and samples for copies, which the destructor then frees.
 */
#include "kv_button.h"

#include <cstring>
#include <initializer_list>

// Only what the menu relies on before initialize: no pictures, no samples,
// nothing owned. initialize sets all the rest.
kv_button::kv_button()
    : hover_bitmap(nullptr),
      pressed_bitmap(nullptr),
      normal_bitmap(nullptr),
      hover_sample(nullptr),
      pressed_sample(nullptr),
      normal_sample(nullptr),
      x_coord(0),
      y_coord(0),
      bound_left(0),
      bound_right(0),
      bound_top(0),
      bound_bottom(0),
      owns_resources(FALSE) {}

kv_button::~kv_button() {
    // Pictures and sounds that were only lent to the button stay the caller's.
    if (!owns_resources) return;
    for (BITMAP* b : {hover_bitmap, pressed_bitmap, normal_bitmap})
        if (b) destroy_bitmap(b);
    for (SAMPLE* s : {hover_sample, pressed_sample, normal_sample})
        if (s) destroy_sample(s);
}

void kv_button::initialize(BITMAP* hover, BITMAP* pressed, BITMAP* normal, SAMPLE* hover_snd,
                           SAMPLE* pressed_snd, SAMPLE* normal_snd, int pixelexact,
                           int firewhileheld) {
    hover_bitmap = hover;
    pressed_bitmap = pressed;
    normal_bitmap = normal;
    hover_sample = hover_snd;
    pressed_sample = pressed_snd;
    normal_sample = normal_snd;
    x_coord = 0;
    y_coord = 0;
    look_state = LOOK_NORMAL;
    bound_left = 0;
    // The hit rectangle is taken from the normal picture, so normal must not be null.
    bound_right = normal->w;
    bound_top = 0;
    bound_bottom = normal->h;
    active = TRUE;
    // In pixel-exact mode, pixels of this colour in the normal picture do not count as hits.
    masking_color = makecol(255, 0, 255);
    sound_volume = 255;
    sound_panning = 127;
    show_bounding_box = 0;
    click_state = CLICK_UNARMED;
    sound_state = LOOK_NORMAL;
    pixel_exact = pixelexact;
    fire_while_held = firewhileheld;
}

int kv_button::internalize() {
    // A second call copies nothing again.
    if (owns_resources == TRUE) return TRUE;
    for (BITMAP** b : {&hover_bitmap, &pressed_bitmap, &normal_bitmap})
        if (!internalize_bitmap(*b)) return FALSE;
    for (SAMPLE** s : {&hover_sample, &normal_sample, &pressed_sample})
        if (!internalize_sample(*s)) return FALSE;
    owns_resources = TRUE;
    return TRUE;
}

int kv_button::internalize_bitmap(BITMAP*& bmp) {
    if (!bmp) return TRUE;
    BITMAP* copy = create_bitmap(bmp->w, bmp->h);
    if (!copy) return FALSE;
    blit(bmp, copy, 0, 0, 0, 0, bmp->w, bmp->h);
    // Only the button's pointer moves to the copy; the lent original stays with the caller.
    bmp = copy;
    return TRUE;
}

int kv_button::internalize_sample(SAMPLE*& smp) {
    if (!smp) return TRUE;
    SAMPLE* copy = create_sample(smp->bits, smp->stereo, smp->freq, smp->len);
    if (!copy) return FALSE;
    // Frames times bytes per sample times channels: 1000 frames of 16-bit stereo give 1000 * 2 * 2
    // = 4000 bytes.
    size_t bytes = static_cast<size_t>(smp->len) * (smp->bits == 8 ? 1 : 2) * (smp->stereo ? 2 : 1);
    std::memcpy(copy->data, smp->data, bytes);
    smp = copy;
    return TRUE;
}

void kv_button::set_bounds(int left, int right, int top, int bottom) {
    // A pixel-exact button keeps the rectangle of its normal picture.
    if (pixel_exact) return;
    bound_left = left;
    bound_right = right;
    bound_top = top;
    bound_bottom = bottom;
}

void kv_button::set_masking_color(int r, int g, int b) {
    validate(r, 0, 255);
    validate(g, 0, 255);
    validate(b, 0, 255);
    masking_color = makecol(r, g, b);
}

void kv_button::set_show_bounding_box(int flag) { show_bounding_box = flag; }

void kv_button::set_sound_volume(int volume) {
    validate(volume, 0, 255);
    sound_volume = volume;
}

int kv_button::get_sound_volume() { return sound_volume; }

void kv_button::set_sound_panning(int pan) {
    validate(pan, 0, 255);
    sound_panning = pan;
}

int kv_button::get_sound_panning() { return sound_panning; }

void kv_button::stop_sounds() {
    for (SAMPLE* s : {hover_sample, pressed_sample, normal_sample})
        if (s) stop_sample(s);
}

void kv_button::set_active(int flag) { active = flag; }

void kv_button::set_coords(int x, int y) {
    x_coord = x;
    y_coord = y;
}

int kv_button::get_x_coord() { return x_coord; }

int kv_button::get_y_coord() { return y_coord; }

void kv_button::poll() {
    if (!active) return;
    // Pixel-exact buttons also need the pixel of the normal picture under the mouse to differ from
    // the masking colour.
    int over = is_mouse_over() && (pixel_exact != 1 || pixel_hit());
    if (over && left_button_down()) {
        look_state = LOOK_PRESSED;
        change_sound(LOOK_PRESSED);
    } else if (over) {
        look_state = LOOK_HOVER;
        change_sound(LOOK_HOVER);
    } else {
        look_state = LOOK_NORMAL;
        // A press that began over the button may still come back and click.
        if (click_state != CLICK_HELD) click_state = CLICK_UNARMED;
        change_sound(LOOK_NORMAL);
    }
}

// With x_coord 100 and bounds 0 to 50, mouse_x 101 to 149 counts as over, while 100 and 150 do
// not.
int kv_button::is_mouse_over() {
    // Strict on both sides: the first column and row of the rectangle are
    // outside, its right and bottom edges inside.
    if (x_coord + bound_left < mouse_x && mouse_x < x_coord + bound_right &&
        y_coord + bound_top < mouse_y && mouse_y < y_coord + bound_bottom)
        return TRUE;
    return FALSE;
}

// A click is a press and a release while armed over the button. A mouse that is up over the button
// arms it, a press then holds, and the release returns TRUE once and re-arms. A press made while
// unarmed never becomes held, so its release gives no click.
int kv_button::is_clicked() {
    if (!active) return FALSE;
    if (!is_mouse_over()) {
        // Leaving the button with the mouse up drops any arming.
        if (!left_button_down()) click_state = CLICK_UNARMED;
        return FALSE;
    }
    if (!left_button_down() && click_state == CLICK_UNARMED) click_state = CLICK_ARMED;
    // With fire_while_held 1, every call while the button is held down over it returns TRUE,
    // whatever the state.
    if (left_button_down() && fire_while_held == 1) return TRUE;
    if (left_button_down() && click_state != CLICK_UNARMED) {
        click_state = CLICK_HELD;
        return FALSE;
    }
    if (!left_button_down() && click_state == CLICK_HELD) {
        click_state = CLICK_ARMED;
        // In pixel-exact mode the release must also land on a pixel that is not the masking
        // colour.
        if (pixel_exact == 1 && !pixel_hit()) return FALSE;
        return TRUE;
    }
    return FALSE;
}

void kv_button::draw_button(BITMAP* target) {
    if (!active) return;
    BITMAP* look = look_bitmap();
    if (look) {
        acquire_screen();
        draw_sprite(target, look, x_coord, y_coord);
        release_screen();
    }
    // A red outline of the rectangle exactly as is_mouse_over tests it.
    if (show_bounding_box)
        rect(target, x_coord + bound_left, y_coord + bound_top, x_coord + bound_right,
             y_coord + bound_bottom, makecol(255, 0, 0));
}

// The mouse values are read afresh at every test: Allegro's driver may
// change them between two reads.
int kv_button::left_button_down() { return (mouse_b & 1) ? TRUE : FALSE; }

int kv_button::pixel_hit() {
    // Always the normal picture, whatever look is shown.
    int colour = getpixel(normal_bitmap, mouse_x - x_coord, mouse_y - y_coord);
    return colour != masking_color ? TRUE : FALSE;
}

void kv_button::change_sound(int look) {
    // Only a change of look stops and starts sounds, so a sample plays once per transition instead
    // of restarting on every poll.
    if (sound_state == look) return;
    sound_state = look;
    stop_sounds();
    SAMPLE* s = look_sample(look);
    // Frequency 1000 plays the sample at its normal speed, and loop 0 plays it once.
    if (s) play_sample(s, sound_volume, sound_panning, 1000, 0);
}

BITMAP* kv_button::look_bitmap() {
    switch (look_state) {
        case LOOK_PRESSED:
            return pressed_bitmap;
        case LOOK_HOVER:
            return hover_bitmap;
        default:
            return normal_bitmap;
    }
}

SAMPLE* kv_button::look_sample(int look) {
    switch (look) {
        case LOOK_PRESSED:
            return pressed_sample;
        case LOOK_HOVER:
            return hover_sample;
        default:
            return normal_sample;
    }
}
