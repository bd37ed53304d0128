#include "targets.h"

#include <allegro.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <sstream>
#include <string>

#include "levelfile.h"
#include "peoplefile.h"
#include "textgame.h"
#include "textfuncs.h"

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
    static BITMAP* canvas = [] {
        set_uformat(U_ASCII);
        install_allegro(SYSTEM_NONE, &errno, atexit);
        set_color_depth(32);
        return create_bitmap(200, 100);
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    ml_textout(canvas, font, text.c_str(), 5, -20, makecol(255, 255, 255), -1);
}

void fuzz_text_game(const uint8_t* data, size_t size) {
    static const Charset charset("UTF-8");
    static const bool prepared = (prepare_text_library(), true);
    check(prepared);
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
