#include "targets.h"

#include <allegro.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "introfile.h"
#include "introtext.h"
#include "levelfile.h"
#include "peoplefile.h"
#include "textgame.h"
#include "textfuncs.h"
#include "worldfiles.h"

namespace {

// Splits the input into the name (its first line) and the file (the rest).
void split(const uint8_t* data, size_t size, std::string& name, std::string& file) {
    const std::string all(reinterpret_cast<const char*>(data), size);
    const size_t feed = all.find('\n');
    name = all.substr(0, feed);
    file = feed == std::string::npos ? std::string() : all.substr(feed + 1);
}

// A finding the fuzzer must report even where no sanitizer would.
void check(bool holds) {
    if (!holds) std::abort();
}

// Allegro without a screen, in the game's colour depth, and a canvas.
BITMAP* canvas() {
    static BITMAP* bitmap = [] {
        set_uformat(U_ASCII);
        install_allegro(SYSTEM_NONE, &errno, atexit);
        set_color_depth(32);
        return create_bitmap(200, 100);
    }();
    return bitmap;
}

std::string bytes_of(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace

void fuzz_people_file(const uint8_t* data, size_t size) {
    std::string name, file;
    split(data, size, name, file);
    std::istringstream in(file);
    const bool found = find_person(in, name);
    // The search starts from the top whatever the last read left behind.
    check(find_person(in, name) == found);
    if (!found) return;
    read_portrait_path(in);
    std::string npctext, playertext;
    // Every pair consumes at least its two "*", so a conversation that
    // outlasts the file's bytes would never end.
    size_t pairs = 0;
    while (read_page_pair(in, npctext, playertext) == PageRead::pair) check(++pairs <= file.size());
}

void fuzz_level_file(const uint8_t* data, size_t size) {
    std::string name, file;
    split(data, size, name, file);
    std::istringstream in(file);
    const std::string start = read_start_location(in);
    LocationRecord first, second;
    const bool found = read_location_record(in, name, first);
    read_location_record(in, start, second);
    LocationRecord again;
    check(read_location_record(in, name, again) == found);
    if (found)
        check(again.description == first.description && again.npcname[2] == first.npcname[2]);
}

void fuzz_text(const uint8_t* data, size_t size) {
    const std::string text = bytes_of(data, size);
    ml_textout(canvas(), font, text.c_str(), 5, -20, makecol(255, 255, 255), -1);
}

void fuzz_bmp(const uint8_t* data, size_t size) {
    canvas();
    const std::string bytes = bytes_of(data, size);
    if (!check_bmp(bytes).problem.empty()) return;
    BITMAP* picture = decode_bmp(bytes);
    // What passed the check is what the decoder reads: the size it claimed.
    check(picture && picture->w == static_cast<int>(data[18] | data[19] << 8) &&
          picture->h == static_cast<int>(data[22] | data[23] << 8));
    blit(picture, canvas(), 0, 0, 0, 0, picture->w, picture->h);
    destroy_bitmap(picture);
}

void fuzz_pcx_font(const uint8_t* data, size_t size) {
    canvas();
    const std::string bytes = bytes_of(data, size);
    if (!check_pcx(bytes).problem.empty()) return;
    FONT* f = decode_pcx_font(bytes);
    if (!f) return;
    // Every character the game may draw, in lines like the intro's.
    char all[225];
    for (int c = 32; c < 256; ++c) all[c - 32] = static_cast<char>(c);
    all[224] = 0;
    textout_ex(canvas(), f, all, -3, 5, makecol(255, 255, 255), -1);
    check(text_height(f) >= 0 && text_length(f, all) >= 0);
    // A page as long as a world's may be, in lines and in one line: their
    // positions add up past what an int holds in a tall or a wide font.
    static const std::string lines(std::size_t{1} << 20, '\n');
    static const std::string line(std::size_t{1} << 20, ' ');
    ml_textout(canvas(), f, lines.c_str(), 40, 335, makecol(255, 255, 255), -1);
    ml_textout(canvas(), f, line.c_str(), 40, 335, makecol(255, 255, 255), -1);
    destroy_font(f);
}

void fuzz_wav(const uint8_t* data, size_t size) {
    canvas();
    const std::string bytes = bytes_of(data, size);
    if (!check_wav(bytes).problem.empty()) return;
    SAMPLE* sample = decode_wav(bytes);
    check(sample && sample->len > 0);
    destroy_sample(sample);
}

void fuzz_intro(const uint8_t* data, size_t size) {
    canvas();
    const IntroText text = load_intro_text(bytes_of(data, size));
    for (int page = 1; page <= kIntroPages; ++page)
        for (int k = 1; k <= kIntroLinesPerPage; ++k)
            ml_textout(canvas(), font, text.line(page, k).c_str(), 0, 0, 0, -1);
    ml_textout(canvas(), font, text.question().c_str(), 0, 0, 0, -1);
}

void fuzz_intro_readers(const uint8_t* data, size_t size) {
    canvas();
    const std::string bytes = bytes_of(data, size);
    check(read_intro_text(bytes) == load_intro_text(bytes));
}

void fuzz_text_game(const uint8_t* data, size_t size) {
    static const Charset charset("UTF-8");
    char here[PATH_MAX];
    check(getcwd(here, sizeof here) != nullptr);
    check(chdir(ABENTEUER_WORLD_DIR) == 0);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    const int status = play_text_game({in, out, err, charset, false});
    check(chdir(here) == 0);
    // The shipped world is whole: the game ends only by its input.
    check(status == 0 && err.str().empty());
    // No line makes more than a place and two whole conversations: the
    // output grows with the input, never on its own.
    check(out.str().size() <= (size + 1) * 20000);
}
