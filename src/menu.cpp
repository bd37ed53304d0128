#include "menu.h"

#include <array>

#include "defs.h"
#include "effects.h"
#include "game.h"
#include "kv_button.h"
#include "worldfiles.h"

namespace {

const char* const kTitlePath = "./gfx/splash/title.bmp";
const char* const kMusicPath = "./sound/music/journey_01.wav";

// The three buttons from top to bottom, each with its hint beside it.
struct ButtonLayout {
    const char* hover_path;
    const char* normal_path;
    const char* pressed_path;
    int y;
    const char* hint;
    int hint_y;
};

const std::array<ButtonLayout, 3> kLayout = {{
    {"./gfx/menue/stbtn_on.bmp", "./gfx/menue/stbtn_off.bmp", "./gfx/menue/stbtn_click.bmp", 400,
     "<-- Klicken Sie hier um das Spiel zu starten!", 420},
    {"./gfx/menue/optbtn_on.bmp", "./gfx/menue/optbtn_off.bmp", "./gfx/menue/optbtn_click.bmp", 450,
     "<-- Klicken Sie hier um Einstellungen zu veraendern!", 470},
    {"./gfx/menue/endbtn_on.bmp", "./gfx/menue/endbtn_off.bmp", "./gfx/menue/endbtn_click.bmp", 500,
     "<-- Klicken Sie hier um das Spiel zu Beenden!", 520},
}};

const int kButtonX = 100;
const int kFadeStep = 7;

}  // namespace

TitleMenu::TitleMenu() : lent() {
    buffer = create_bitmap(SCREEN_W, SCREEN_H);
    DoubleBuffer = buffer;
    title = require_bitmap(kTitlePath);
    // Without its music the menu is silent; the game goes on.
    music = load_sound(kMusicPath);
    std::array<Pictures, 3> loaded;
    for (size_t i = 0; i < kLayout.size(); ++i) {
        loaded[i].hover = require_bitmap(kLayout[i].hover_path);
        loaded[i].normal = require_bitmap(kLayout[i].normal_path);
        loaded[i].pressed = require_bitmap(kLayout[i].pressed_path);
    }
    for (kv_button*& b : buttons) b = new kv_button();
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Pictures& p = loaded[i];
        buttons[i]->initialize(p.hover, p.pressed, p.normal, nullptr, nullptr, nullptr, 1, 0);
        if (!buttons[i]->internalize()) lent[i] = p;
        buttons[i]->set_coords(kButtonX, kLayout[i].y);
    }
    for (size_t i = 0; i < loaded.size(); ++i) {
        if (lent[i].normal) continue;
        destroy_bitmap(loaded[i].hover);
        destroy_bitmap(loaded[i].normal);
        destroy_bitmap(loaded[i].pressed);
    }
    // Centred: the music belongs to both speakers.
    if (music) play_sample(music, 255, 128, 1000, 1);
}

TitleMenu::~TitleMenu() {
    for (kv_button* b : buttons) delete b;
    for (const Pictures& p : lent) {
        if (!p.normal) continue;
        destroy_bitmap(p.hover);
        destroy_bitmap(p.normal);
        destroy_bitmap(p.pressed);
    }
    destroy_bitmap(title);
    if (music) destroy_sample(music);
    if (buffer) {
        if (DoubleBuffer == buffer) DoubleBuffer = nullptr;
        destroy_bitmap(buffer);
    }
}

void TitleMenu::run() {
    // Unpaced: every pass composes and shows a whole frame.
    while (frame()) {
    }
}

bool TitleMenu::frame() {
    for (kv_button* b : buttons) b->poll();
    compose();
    Choice choice = clicked();
    if (choice == END) return false;
    if (choice == START) {
        if (music) stop_sample(music);
        game();
    } else if (choice == OPTIONS) {
        options();
    }
    blit(DoubleBuffer, screen, 0, 0, 0, 0, screen->w, screen->h);
    return true;
}

void TitleMenu::compose() {
    take_over_buffer();
    blit(title, DoubleBuffer, 0, 0, 0, 0, title->w, title->h);
    set_trans_blender(0, 0, 0, 128);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(DoubleBuffer, 0, 0, 800, 600, makecol(255, 255, 255));
    solid_mode();
    for (kv_button* b : buttons) b->draw_button(DoubleBuffer);
    draw_pointer();
    // After the pointer, so that the hints cover it.
    for (const ButtonLayout& l : kLayout)
        textout_ex(DoubleBuffer, font, l.hint, 250, l.hint_y, makecol(0, 0, 0), -1);
}

void TitleMenu::take_over_buffer() {
    // A game leaves its own screen bitmap as DoubleBuffer and never frees
    // it. The menu takes it over: the bitmap it held before (its first
    // buffer, or an earlier game's) is used by nobody now.
    if (DoubleBuffer != buffer) {
        destroy_bitmap(buffer);
        buffer = DoubleBuffer;
    }
}

void TitleMenu::draw_pointer() {
    // Drawn into the frame here, never left to the library (show_mouse):
    // its timer thread draws the pointer whenever the mouse moves, into the
    // bitmap this thread is composing, and both turn that bitmap's clipping
    // off and back on around their drawing. Crossed, they left it off, and
    // the next frame's wash was drawn a row past the bitmap's end.
    // remove_mouse leaves mouse_sprite pointing at a freed picture.
    if (!mouse_driver || !mouse_sprite) return;
    draw_sprite(DoubleBuffer, mouse_sprite, mouse_x - mouse_x_focus, mouse_y - mouse_y_focus);
}

TitleMenu::Choice TitleMenu::clicked() {
    // Only the first button that reports a click is asked in this frame.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->is_clicked()) return static_cast<Choice>(i);
    return NONE;
}

void showsplash() {
    BITMAP* brel = require_bitmap("./gfx/splash/brel.bmp");
    BITMAP* title = require_bitmap(kTitlePath);
    BITMAP* pres = require_bitmap("./gfx/splash/pres.bmp");
    rest(750);
    highcolor_fade_in(brel, kFadeStep);
    highcolor_fade_out(kFadeStep);
    highcolor_fade_in(pres, kFadeStep);
    highcolor_fade_out(kFadeStep);
    highcolor_fade_in(title, kFadeStep);
    rest(4000);
    destroy_bitmap(brel);
    destroy_bitmap(title);
    destroy_bitmap(pres);
}

void menu() {
    TitleMenu title_menu;
    title_menu.run();
}
