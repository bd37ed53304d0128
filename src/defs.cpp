/*
 * Holds the shared screen, background and font pointers, and loaders that end the program instead
 * of returning null, so callers never need to check a result; use_intextfont keeps one loaded font
 * between calls.
 */
#include "defs.h"

#include <cstdlib>

#include "picturecache.h"
#include "worldfiles.h"

BITMAP* DoubleBuffer = nullptr;
BITMAP* bg = nullptr;
FONT* intextfont = nullptr;

void fail_missing_file(const char* path) {
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    std::string message = std::string("Konnte Datei nicht laden: ") + path;
    allegro_message("%s", message.c_str());
    exit(1);
}

BITMAP* require_bitmap(const char* path) {
    BITMAP* b = picture_copy(path);
    if (!b) fail_missing_file(path);
    return b;
}

FONT* require_font(const char* path) {
    FONT* f = load_picture_font(path);
    if (!f) fail_missing_file(path);
    return f;
}

void use_intextfont(const char* path) {
    static std::string loaded_from;
    static FONT* loaded = nullptr;
    // "./font/x.pcx" and "font/x.pcx" name the same file.
    std::string same = path;
    if (same.compare(0, 2, "./") == 0) same.erase(0, 2);
    // The font is kept only while intextfont is still the font loaded here and the path matches
    // once a leading "./" is dropped: "./font/a.pcx" after "font/a.pcx" returns at once.
    if (intextfont && intextfont == loaded && loaded_from == same) return;
    // Only the font this function loaded is destroyed; a font that other code put into intextfont
    // is left alone.
    if (loaded && loaded == intextfont) destroy_font(loaded);
    intextfont = require_font(path);
    loaded = intextfont;
    loaded_from = same;
}

void fail_missing_datafile(const char* message) {
    textout_ex(screen, font, message, 400, 300, makecol(255, 255, 255), -1);
    exit(1);
}
