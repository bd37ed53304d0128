/*
 * Starts the library and devices, then runs one game: the intro yields the player's name, then the
 * player, npc and location are built, and commands are read until Escape or the story ends.
 */
#include "game.h"

#include <cstdlib>
#include <memory>

#include "defs.h"
#include "intro.h"
#include "locations.h"
#include "parser.h"
#include "wesen.h"

namespace {

[[noreturn]] void fail_setup(const char* text) {
    allegro_message("%s", text);
    exit(-1);
}

}  // namespace

void init() {
    // The 8-bit text format is chosen before the library starts, so strings pass through as plain
    // bytes.
    set_uformat(U_ASCII);
    // Without any display the library cannot start, and a graphics mode
    // requested after that would crash instead of failing.
    if (allegro_init() != 0) {
        fail_setup("Die Grafik konnte nicht gestartet werden: kein Bildschirm gefunden.\n");
    }
    set_color_depth(32);
    if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 800, 600, 0, 0) != 0) fail_setup(allegro_error);
    install_timer();
    install_keyboard();
    install_mouse();
    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) != 0) fail_setup(allegro_error);
}

void deinit() { clear_keybuf(); }

void fail_out_of_memory() {
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    fail_setup("Zu wenig Speicher: das Spiel endet.\n");
}

void game() {
    // hero and people are declared before here, so they are destroyed after it; the location only
    // receives their raw pointers.
    auto people = std::make_unique<npc>();
    auto hero = std::make_unique<player>(showintro());
    auto here = std::make_unique<location>(hero.get(), people.get());
    while (!key[KEY_ESC] && !here->story_over()) GetInput(here.get());
    clear_bitmap(DoubleBuffer);
}

void options() {}
