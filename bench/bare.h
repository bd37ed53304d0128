#ifndef ABENTEUER_BENCH_BARE_H
#define ABENTEUER_BENCH_BARE_H

// The baselines: what each screen and lookup of the game is made of, written
// out plainly with the library and the standard streams, with none of the
// game's own code. The game is held to these.

#include <allegro.h>

#include <fstream>
#include <string>

// One frame of a fade without the wait for the retrace: clear, blend the
// picture into the black, copy to the screen.
void bare_fade_frame(BITMAP* frame, BITMAP* picture, int alpha);

// The title menu's pictures and a buffer of its own.
struct BareMenu {
    BITMAP* buffer;
    BITMAP* title;
    BITMAP* looks[3][3];  // per button, from the top: hover, normal, pressed
};
BareMenu bare_load_menu();
void bare_release_menu(BareMenu& menu);
// One frame of the title menu with nobody clicking: each button's look
// picked from the mouse, the washed title, the buttons, the pointer, the
// hints, the copy to the screen.
void bare_menu_frame(const BareMenu& menu);

// A location's record as the level file gives it.
struct BareRecord {
    std::string name, description, picture;
    std::string exits[6];  // north, east, south, west, up, down
    std::string people[3];
};

// From the top of the file, line by line, up to the line "<name>"; false
// when there is none.
bool bare_find_line(std::ifstream& in, const std::string& line);
// The lookup: the header, the description up to "*", ten pairs of a label
// word and a value.
bool bare_lookup(std::ifstream& in, const std::string& name, BareRecord& record);

// What a location-screen redraw loads (the font, a screen-sized buffer and
// the background), and gives back at its end.
struct BareScreen {
    FONT* font;
    BITMAP* buffer;
    BITMAP* bg;
};
BareScreen bare_load_screen();
void bare_release_screen(BareScreen& screen);
// The screen's elements composed on the buffer and copied to the screen;
// the player is a new one called player_name.
void bare_compose_screen(const BareScreen& loaded, const BareRecord& record, BITMAP* picture,
                         const std::string& player_name);
// A whole redraw: load, compose, copy, release.
void bare_redraw(const BareRecord& record, BITMAP* picture, const std::string& player_name);

// A move: the lookup, the location's picture loaded in place of the last
// one (held in picture), and a redraw.
void bare_move(std::ifstream& in, const std::string& target, BareRecord& record, BITMAP*& picture,
               const std::string& player_name);

// A whole conversation with its fades; the pages are turned by keys already
// in the key buffer.
void bare_conversation(std::ifstream& in, const std::string& person);

#endif
