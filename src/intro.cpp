#include "intro.h"

#include <cstdio>

#include "defs.h"
#include "effects.h"
#include "keyboardInput.h"
#include "worldfiles.h"

namespace {

const int kPages = 10;
const int kLinesPerPage = 5;

const char* intro_value(const char* key) { return get_config_string(nullptr, key, ""); }

void show_page(int page) {
    const int white = makecol(255, 255, 255);
    for (int k = 1; k <= kLinesPerPage; ++k) {
        char line_key[16];
        std::snprintf(line_key, sizeof line_key, "in%i", kLinesPerPage * (page - 1) + k);
        textout_ex(DoubleBuffer, intextfont, intro_value(line_key), 50, 75 * k, white, -1);
    }
    highcolor_fade_in(DoubleBuffer, 7);
    rest(1000);
    highcolor_fade_out(7);
    clear_bitmap(DoubleBuffer);
}

}  // namespace

void load_intro_file(const char* path) {
    // Fifty short lines and a question; anything near this size is not an
    // intro, and is not worth the memory.
    const std::size_t kLargestIntro = 1u << 20;
    std::string bytes, problem;
    read_world_file(path, kLargestIntro, bytes, problem);
    load_intro_text(bytes);
}

void load_intro_text(const std::string& bytes) {
    // set_config_file would decode the file as UTF-8 and turn every Latin-1
    // umlaut into "^"; set_config_data takes the text as it stands, in the
    // 8-bit format the game runs in, so each byte comes back unchanged.
    set_config_data(bytes.data(), static_cast<int>(bytes.size()));
}

std::string showintro() {
    std::string name;
    load_intro_file("./data/intro.ini");
    use_intextfont("font/oldenglish.pcx");
    clear_bitmap(DoubleBuffer);
    for (int page = 1; page <= kPages; ++page) show_page(page);

    const int white = makecol(255, 255, 255);
    textout_ex(DoubleBuffer, intextfont, intro_value("nameask"), 40, 250, white, -1);
    textout_ex(DoubleBuffer, intextfont, "Eingabe: ", 20, 470, white, -1);
    highcolor_fade_in(DoubleBuffer, 30);
    name = eingabe(470, 170, 1, white, intextfont);
    return name;
}
