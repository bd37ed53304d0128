#include "intro.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "defs.h"
#include "effects.h"
#include "keyboardInput.h"

namespace {

const int kPages = 10;
const int kLinesPerPage = 5;

// The library's configuration reader takes its text as UTF-8, while the
// intro file is Latin-1 like every other data file: each byte from 0x80
// on becomes its two-byte UTF-8 form, so that it comes back unchanged.
std::string latin1_to_utf8(const std::string& latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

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
    // A missing file reads as an empty one: every line empty.
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text = latin1_to_utf8(bytes);
    set_config_data(text.data(), static_cast<int>(text.size()));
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
