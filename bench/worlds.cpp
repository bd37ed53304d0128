/*
 * Provides the worlds the benchmarks load: shipped_world names the folder fixed at build, and
 * generated_world builds a temporary folder once for each (locations, people) pair. The folder
 * holds a level file and a people file written in the shipped formats, plus symlinks to the
 * shipped gfx and font folders. The text comes from a fixed word list through mt19937 generators
 * with fixed seeds, and the picture lists are sorted, so repeated runs of one build write the same
 * bytes. While writing, the code stores the names of the last records and the byte offsets of
 * their headers in GeneratedWorld. A static Folders object owns every world and removes its folder
 * when the program ends.
 */
#include "worlds.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

const std::string& shipped_world() {
    // Initialized once, on the first call, from ABENTEUER_WORLD_DIR.
    static const std::string dir = ABENTEUER_WORLD_DIR;
    return dir;
}

namespace {

// Words of the shipped descriptions and conversations, umlauts in Latin-1.
const char* const kWords[] = {"Ein",
                              "morscher",
                              "Bootssteg",
                              "glitschig",
                              "von",
                              "Tang",
                              "und",
                              "Regen",
                              "Hinter",
                              "dir",
                              "schlagen",
                              "die",
                              "Wellen",
                              "gegen",
                              "Pf\xe4hle",
                              "vor",
                              "ragt",
                              "Insel",
                              "grau",
                              "aus",
                              "dem",
                              "Nebel",
                              "Im",
                              "Norden",
                              "leuchten",
                              "ein",
                              "paar",
                              "Fenster",
                              "am",
                              "Hafen",
                              "Sonst",
                              "gibt",
                              "es",
                              "hier",
                              "nur",
                              "dein",
                              "B\xfcndel",
                              "M\xf6wen",
                              "\xfc"
                              "ber",
                              "lachen",
                              "Netze",
                              "trocknen",
                              "auf",
                              "Gestellen",
                              "riecht",
                              "nach",
                              "Teer",
                              "Salz",
                              "Laterne",
                              "Gasse",
                              "hinauf",
                              "ins",
                              "Dorf",
                              "Osten",
                              "beginnt",
                              "Strand",
                              "S\xfc"
                              "den",
                              "liegt",
                              "Klippen",
                              "Wind",
                              "heult",
                              "\xfc"
                              "ber",
                              "Felsen",
                              "alte",
                              "Kapelle",
                              "Glocke",
                              "schweigt",
                              "seit",
                              "Jahren",
                              "Treppe"};
// Adjacent literals such as "\xfc" "ber" join into one entry, so this counts words, not pieces.
// The split keeps the hex escape from absorbing the letters that follow it, since a hex escape
// takes every hex digit after it.
const int kWordCount = sizeof(kWords) / sizeof(kWords[0]);

// A line of about the width of the shipped ones.
std::string text_line(std::mt19937& rng) {
    std::uniform_int_distribution<int> word(0, kWordCount - 1);
    // Each line aims at 48 to 64 characters, both ends included.
    std::uniform_int_distribution<int> width(48, 64);
    const std::string::size_type target = width(rng);
    std::string line = kWords[word(rng)];
    while (line.size() < target) line += std::string(" ") + kWords[word(rng)];
    return line;
}

std::string text_lines(std::mt19937& rng, int least, int most) {
    std::string text;
    // Draws between least and most lines, both included, and ends each line with a line feed.
    for (int n = std::uniform_int_distribution<int>(least, most)(rng); n > 0; --n)
        text += text_line(rng) + "\n";
    return text;
}

// Returns world-relative paths such as "gfx/orte/x.bmp", leaving out player.bmp. Throws when
// nothing is left. Sorting makes the index-based choice of pictures independent of the order the
// directory lists them in.
std::vector<std::string> pictures_in(const std::string& rel) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(shipped_world() + "/" + rel)) {
        const std::string name = entry.path().filename();
        if (entry.path().extension() == ".bmp" && name != "player.bmp")
            found.push_back(rel + "/" + name);
    }
    if (found.empty()) throw std::runtime_error("no pictures in " + shipped_world() + "/" + rel);
    std::sort(found.begin(), found.end());
    return found;
}

std::string place_name(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "Ort%05d", index);
    return name;
}

std::string person_name(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "Person%05d", index);
    return name;
}

// Locations on a square grid; about a third of the ways are blocked, a few
// lead up or down, and one place in five has somebody there.
void write_level(const std::string& path, int count, int people, GeneratedWorld& world) {
    std::mt19937 rng(4711);
    const std::vector<std::string> pictures = pictures_in("gfx/orte");
    // The places form rows of width floor(sqrt(count)), at least 1. With 1000 places the width is
    // 31, so north is i - 31 and south is i + 31. East and west are simply i ± 1, so the last
    // place of a row leads east to the first place of the next row.
    const int width = std::max(1, static_cast<int>(std::sqrt(count)));
    // With open at 0.65, about a third of the four compass exits are closed. Up and down are open
    // one time in ten, and a person is present one time in five.
    std::bernoulli_distribution open(0.65), rare(0.1), present(0.2);
    // The range needs people to be at least 1.
    std::uniform_int_distribution<int> anyone(0, people - 1);
    auto exit_to = [&](int index, bool is_open) {
        // A closed exit, or an index outside [0, count), is written as "None".
        return is_open && index >= 0 && index < count ? place_name(index) : std::string("None");
    };

    std::string text = "Start " + place_name(0) + "\n\n";
    for (int i = 0; i < count; ++i) {
        // Offsets are taken before the record is appended, so they point at its "<" header. With
        // fewer than two places, the offset that has no place stays 0.
        if (i == count - 2) world.bytes_before_next_to_last = text.size();
        if (i == count - 1) world.bytes_before_last = text.size();
        text += "<" + place_name(i) + ">\n" + text_lines(rng, 3, 6) + "*\n";
        text += "Bild " + pictures[i % pictures.size()] + "\n";
        text += "Nord " + exit_to(i - width, open(rng)) + "\n";
        text += "Ost " + exit_to(i + 1, open(rng)) + "\n";
        text += "Sued " + exit_to(i + width, open(rng)) + "\n";
        text += "West " + exit_to(i - 1, open(rng)) + "\n";
        // Up and down lead seven indices away.
        text += "Hoch " + exit_to(i + 7, rare(rng)) + "\n";
        text += "Runter " + exit_to(i - 7, rare(rng)) + "\n";
        // Only the first person slot can be filled. Its person is drawn at random, so one person
        // may stand in several places, and some people in none.
        text += "Person " + (present(rng) ? person_name(anyone(rng)) : std::string("None")) + "\n";
        text += "Person None\nPerson None\n\n";
    }
    // Binary mode keeps the line feeds unconverted. The temporary stream closes at the end of the
    // statement, so the file is complete before the caller reads it.
    std::ofstream(path, std::ios::binary) << text;
    world.last = place_name(count - 1);
    world.next_to_last = place_name(count - 2);
    world.level_bytes = text.size();
}

// Each person says two or three pages and hears as many answers.
void write_people(const std::string& path, int count, GeneratedWorld& world) {
    // Uses its own seed, so the people file does not change with the level's size or content.
    std::mt19937 rng(815);
    const std::vector<std::string> portraits = pictures_in("gfx/wesen/npc");
    std::string text = "Die Menschen der Insel und was sie sagen.\n\n";
    for (int i = 0; i < count; ++i) {
        if (i == count - 1) world.bytes_before_last_person = text.size();
        text += "<" + person_name(i) + ">\nBild " + portraits[i % portraits.size()] + "\n";
        // Each of the 2 or 3 pairs is a person's page of 2 to 5 lines, then a player's page of 1
        // or 2 lines, each closed by a "*" line.
        for (int pair = std::uniform_int_distribution<int>(2, 3)(rng); pair > 0; --pair)
            text += text_lines(rng, 2, 5) + "*\n" + text_lines(rng, 1, 2) + "*\n";
        text += "<endnpc>*\n\n";
    }
    std::ofstream(path, std::ios::binary) << text;
    world.last_person = person_name(count - 1);
    world.people_bytes = text.size();
}

// The generated worlds' folders go when the program ends.
struct Folders {
    // Keyed by (locations, people); a second request for the same pair finds its world here.
    std::map<std::pair<int, int>, std::unique_ptr<GeneratedWorld>> worlds;
    ~Folders() {
        // Runs during static destruction. remove_all deletes the gfx and font symlinks themselves
        // and does not follow them, so the shipped folders stay.
        for (auto& [size, world] : worlds) fs::remove_all(world->dir);
    }
};

}  // namespace

const GeneratedWorld& generated_world(int locations, int people) {
    static Folders folders;
    // operator[] inserts an empty pointer for a new pair, which the code below fills.
    auto& world = folders.worlds[{locations, people}];
    if (world) return *world;
    // mkdtemp replaces the Xs in place, so the template must be a writable array.
    char dir[] = "/tmp/abenteuer-bench-XXXXXX";
    if (!mkdtemp(dir)) throw std::runtime_error("no temporary folder");
    world = std::make_unique<GeneratedWorld>();
    world->dir = dir;
    fs::create_directory(world->dir + "/data");
    fs::create_directory_symlink(shipped_world() + "/gfx", world->dir + "/gfx");
    fs::create_directory_symlink(shipped_world() + "/font", world->dir + "/font");
    // Each writer fills its own part of the world: the level file's names and offsets first, then
    // the people file's.
    write_level(world->dir + "/data/level.dat", locations, people, *world);
    write_people(world->dir + "/data/npc.dat", people, *world);
    return *world;
}
