/*
 * Writes a pause as one tab-separated line (mark, prompt number, escaped name, escaped place) and
 * reads it back only when every field checks out. Escaping keeps tabs and line breaks out of the
 * fields, so fields_of can split on tabs alone.
 */
#include "savedgame.h"

#include <cstdio>
#include <vector>

#include "datafile.h"
#include "levelfile.h"

namespace {

// The first word tells a saved game from any other text; the number, its
// form, should it ever change.
const char* const kMark = "Abenteuer-Spielstand 1";
const char* const kLevelFile = "./data/level.dat";
const char* const kNoSavedGame = "Das ist kein Spielstand dieses Spiels.";

// The world's bytes in printable ASCII: a tab, a line break or a byte of
// Latin-1 cannot break the line or a page's text.
std::string escaped(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        // Space, '%' and bytes outside printable ASCII become %XX in capital hex; a tab, for
        // example, becomes %09.
        if (c > 0x20 && c < 0x7f && c != '%') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// Only capital hex digits are read, matching what escaped writes, so "%fc" is refused.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool unescaped(const std::string& text, std::string& bytes) {
    bytes.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // A '%' needs two characters after it: "a%4" fails here, while "a%41" gives "aA".
        if (i + 2 >= text.size()) return false;
        const int high = hex_digit(text[i + 1]), low = hex_digit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

// The fields between tabs, empty ones too.
std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

bool place_exists(const std::string& place) {
    DataFile level;
    if (!open_datafile(level, kLevelFile)) return false;
    LocationRecord record;
    return read_location_record(level, place, record);
}

}  // namespace

std::string saved_game(const TextGamePause& pause) {
    return std::string(kMark) + "\t" + std::to_string(static_cast<int>(pause.at)) + "\t" +
           escaped(pause.name) + "\t" + escaped(pause.place);
}

bool resume_game(const std::string& saved, TextGamePause& pause, std::string& problem) {
    const std::vector<std::string> fields = fields_of(saved);
    TextGamePause read;
    // Only a single digit from 1 to 3 passes, so the cast below sees no other value. A line with
    // extra tabs has more than four fields and fails.
    const bool well_formed = fields.size() == 4 && fields[0] == kMark && fields[1].size() == 1 &&
                             fields[1][0] >= '1' && fields[1][0] <= '3' &&
                             unescaped(fields[2], read.name) && unescaped(fields[3], read.place);
    if (!well_formed) {
        problem = kNoSavedGame;
        return false;
    }
    read.at = static_cast<TextGamePause::At>(fields[1][0] - '0');
    // A pause at the name prompt has no place yet, so only the other prompts are checked against
    // the level file. pause is left untouched on any failure.
    if (read.at != TextGamePause::At::name && !place_exists(read.place)) {
        problem = "Diese Welt hat den Ort \"" + read.place +
                  "\" nicht mehr, an dem der Spielstand steht.";
        return false;
    }
    pause = read;
    return true;
}
