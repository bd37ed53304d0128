#include "savedgame.h"

#include <cstdio>
#include <vector>

#include "datafile.h"
#include "levelfile.h"
#include "story.h"

namespace {

const char* const kFirstWord = "abenteuer-spielstand-1";
const char* const kWaits[] = {"nichts", "name", "befehl", "wen"};
const char* const kLevelFile = "./data/level.dat";
const char* const kPeopleFile = "./data/npc.dat";
const char* const kNoSavedGame = "Das ist kein gespeicherter Spielstand.";
const char* const kNoWorld = "Die Welt dieses Spielstands ist nicht lesbar.";

bool kept_as_is(unsigned char c) { return c > ' ' && c < 0x7f && c != '%' && c != '|' && c != ','; }

std::string escaped(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (kept_as_is(c)) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// False when the text holds a byte that escaped() never writes as it is,
// or a broken escape.
bool unescaped(const std::string& text, std::string& bytes) {
    bytes.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c != '%') {
            if (!kept_as_is(c)) return false;
            bytes += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return false;
        const int high = hex_digit(text[i + 1]), low = hex_digit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

bool read_waits(const std::string& word, TextGamePause::At& at) {
    for (int i = 0; i < 4; ++i)
        if (word == kWaits[i]) {
            at = static_cast<TextGamePause::At>(i);
            return true;
        }
    return false;
}

// The saved game's parts without the world: false when it is none.
bool read_parts(const std::string& saved, TextGamePause& pause) {
    const std::vector<std::string> parts = split(saved, '|');
    if (parts.size() != 5 || parts[0] != kFirstWord || !read_waits(parts[1], pause.at) ||
        !unescaped(parts[2], pause.name) || !unescaped(parts[3], pause.place))
        return false;
    pause.marks.clear();
    if (parts[4].empty()) return true;
    for (const std::string& part : split(parts[4], ',')) {
        std::string mark;
        if (!unescaped(part, mark) || mark.empty()) return false;
        pause.marks.insert(mark);
    }
    return true;
}

bool world_has_all(const TextGamePause& pause, std::string& problem) {
    DataFile level, people;
    if (!open_datafile(level, kLevelFile) || !open_datafile(people, kPeopleFile)) {
        problem = kNoWorld;
        return false;
    }
    const bool at_a_place =
        pause.at == TextGamePause::At::command || pause.at == TextGamePause::At::whom;
    LocationRecord record;
    if (at_a_place && !read_location_record(level, pause.place, record)) {
        problem = "Den Ort \"" + pause.place + "\" gibt es in dieser Welt nicht mehr.";
        return false;
    }
    const Marks known = marks_of_world(level, people);
    for (const std::string& mark : pause.marks)
        if (!known.count(mark)) {
            problem = "Die Marke \"" + mark + "\" gibt es in dieser Welt nicht mehr.";
            return false;
        }
    return true;
}

}  // namespace

std::string saved_game(const TextGamePause& pause) {
    std::string marks;
    for (const std::string& mark : pause.marks) marks += (marks.empty() ? "" : ",") + escaped(mark);
    return std::string(kFirstWord) + "|" + kWaits[static_cast<int>(pause.at)] + "|" +
           escaped(pause.name) + "|" + escaped(pause.place) + "|" + marks;
}

bool resume_game(const std::string& saved, TextGamePause& pause, std::string& problem) {
    TextGamePause read;
    if (!read_parts(saved, read)) {
        problem = kNoSavedGame;
        return false;
    }
    if (!world_has_all(read, problem)) return false;
    pause = read;
    return true;
}
