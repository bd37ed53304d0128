#include "targets.h"

#include <allegro.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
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

namespace {

// Lines of at most width characters (UTF-8 counted by its characters) with
// no control character but the line feed and, in the sets that have them,
// no C1 control either.
void check_lines(const std::string& text, size_t width, bool utf8, bool latin1) {
    size_t column = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            column = 0;
            continue;
        }
        check(c >= 0x20 && c != 0x7f);
        check(!latin1 || c < 0x80 || c >= 0xa0);
        check(!utf8 || c != 0xc2 || i + 1 == text.size() ||
              static_cast<unsigned char>(text[i + 1]) >= 0xa0);
        if (!utf8 || (c & 0xc0) != 0x80) ++column;
        check(width == 0 || column <= width);
    }
}

// The game with the options a player may give, chosen by the input's last
// byte: the terminal's character set, a terminal or not, a width.
void fuzz_text_game_with_options(const std::string& input) {
    static const Charset utf8("UTF-8"), latin1("ISO-8859-1"), ascii("ANSI_X3.4-1968");
    const auto pick = static_cast<unsigned char>(input.empty() ? 0 : input.back());
    const Charset* sets[] = {&utf8, &latin1, &ascii};
    const Charset& charset = *sets[pick % 3];
    const bool interactive = (pick & 4) != 0;
    const size_t width = pick >> 3;
    std::istringstream in(input);
    std::ostringstream out, err, transcript;
    std::function<size_t()> columns;
    if (width > 0) columns = [width] { return width; };
    const int status = play_text_game({in, out, err, charset, interactive, &transcript, columns});
    check(status == 0 && err.str().empty());
    check_lines(transcript.str(), width, &charset == &utf8, &charset == &latin1);
    // At a terminal the prompt's line goes on with what the player types.
    check_lines(out.str(), interactive ? 0 : width, &charset == &utf8, &charset == &latin1);
    check(interactive || transcript.str() == out.str());
}

}  // namespace

void fuzz_text_game(const uint8_t* data, size_t size) {
    static const Charset charset("UTF-8");
    char here[PATH_MAX];
    check(getcwd(here, sizeof here) != nullptr);
    check(chdir(ABENTEUER_WORLD_DIR) == 0);
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = play_text_game({in, out, err, charset, false});
    fuzz_text_game_with_options(input);
    check(chdir(here) == 0);
    // The shipped world is whole: the game ends only by its input.
    check(status == 0 && err.str().empty());
    // No line makes more than a place and two whole conversations: the
    // output grows with the input, never on its own.
    check(out.str().size() <= (size + 1) * 20000);
}
