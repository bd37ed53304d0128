/*
 * Declares a clickable picture whose look (hover, pressed or normal) picks one of three bitmaps
 * and one of three samples, and whose click_state tracks the left button across frames. The title
 * menu gives each button its pictures with initialize, places it with set_coords, and then, every
 * frame, calls poll before draw_button and is_clicked. All state sits in public int and pointer
 * fields.
 */
#ifndef ABENTEUER_KV_BUTTON_H
#define ABENTEUER_KV_BUTTON_H

#include <allegro.h>

// A clickable picture with normal, hover and pressed looks. Reads the
// pointer straight from mouse_x, mouse_y and mouse_b; answers with TRUE (-1)
// and FALSE (0).
class kv_button {
  public:
    // Values of look_state and sound_state.
    static constexpr int LOOK_HOVER = 0;
    // LOOK_PRESSED and LOOK_NORMAL follow LOOK_HOVER at 0; the same three values serve for
    // sound_state.
    static constexpr int LOOK_PRESSED = 1;
    static constexpr int LOOK_NORMAL = 2;
    // Values of click_state.
    static constexpr int CLICK_HELD = 0;
    // CLICK_UNARMED is 3, not 2; compare against these names rather than against counted values.
    static constexpr int CLICK_ARMED = 1;
    static constexpr int CLICK_UNARMED = 3;

    kv_button();
    ~kv_button();
    // Copying is deleted, so the bitmap and sample pointers are never duplicated into a second
    // button.
    kv_button(const kv_button&) = delete;
    kv_button& operator=(const kv_button&) = delete;

    // The title menu passes 1 for pixelexact and 0 for firewhileheld, and null for all three
    // samples.
    void initialize(BITMAP* hover, BITMAP* pressed, BITMAP* normal, SAMPLE* hover_snd,
                    SAMPLE* pressed_snd, SAMPLE* normal_snd, int pixelexact, int firewhileheld);
    // A zero result means the button could not take its own copies; the title menu then keeps the
    // loaded bitmaps alive as long as the button.
    int internalize();
    int internalize_bitmap(BITMAP*& bmp);
    int internalize_sample(SAMPLE*& smp);

    void set_bounds(int left, int right, int top, int bottom);
    void set_masking_color(int r, int g, int b);
    void set_show_bounding_box(int flag);
    void set_sound_volume(int volume);
    int get_sound_volume();
    void set_sound_panning(int pan);
    int get_sound_panning();
    void stop_sounds();
    void set_active(int flag);
    void set_coords(int x, int y);
    int get_x_coord();
    int get_y_coord();

    void poll();
    int is_mouse_over();
    int is_clicked();
    void draw_button(BITMAP* target);

    template <typename T>
    void validate(T& value, T min, T max) {
        if (value < min)
            value = min;
        else if (value > max)
            value = max;
    }

    BITMAP* hover_bitmap;
    BITMAP* pressed_bitmap;
    BITMAP* normal_bitmap;
    SAMPLE* hover_sample;
    SAMPLE* pressed_sample;
    SAMPLE* normal_sample;
    int x_coord;
    int y_coord;
    int look_state;
    int bound_left;
    int bound_right;
    int bound_top;
    int bound_bottom;
    int active;
    int masking_color;
    int sound_volume;
    int sound_panning;
    int show_bounding_box;
    int click_state;
    int sound_state;
    int pixel_exact;
    int fire_while_held;
    int owns_resources;

  private:
    int left_button_down();
    int pixel_hit();
    void change_sound(int look);
    BITMAP* look_bitmap();
    SAMPLE* look_sample(int look);
};

#endif
