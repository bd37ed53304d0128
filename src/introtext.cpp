#include "introtext.h"

#include <allegro.h>

#include <cstdio>

#include "datafile.h"

namespace {

std::string intro_value(const char* key) { return get_config_string(nullptr, key, ""); }

}  // namespace

void load_intro_file(const char* path) {
    // A file that cannot be read reads as an empty one.
    std::string bytes, problem;
    read_world_file(path, kLargestIntroFile, bytes, problem);
    load_intro_text(bytes);
}

void load_intro_text(const std::string& bytes) {
    // set_config_file would decode the file as UTF-8 and turn every Latin-1
    // umlaut into "^"; set_config_data takes the text as it stands, in the
    // 8-bit format the game runs in, so each byte comes back unchanged.
    set_config_data(bytes.data(), static_cast<int>(bytes.size()));
}

std::string intro_line(int page, int k) {
    char key[16];
    std::snprintf(key, sizeof key, "in%i", kIntroLinesPerPage * (page - 1) + k);
    return intro_value(key);
}

std::string intro_name_question() { return intro_value("nameask"); }
