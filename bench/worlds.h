#ifndef ABENTEUER_BENCH_WORLDS_H
#define ABENTEUER_BENCH_WORLDS_H

// The worlds the measurements run in: the shipped one, and generated ones of
// any size whose records look like the shipped ones (several lines of
// description, a picture of the shipped world, six exits, three people
// slots), in a temporary folder that borrows the shipped pictures and fonts.

#include <string>

#include "in_folder.h"

// The folder of the shipped world: data/, gfx/, font/.
const std::string& shipped_world();

struct GeneratedWorld {
    std::string dir;             // data/level.dat, data/npc.dat, gfx -> shipped, font -> shipped
    std::string last;            // the last location record of the level file
    std::string next_to_last;    // the one before it
    std::string last_person;     // the last block of the people file
    long level_bytes = 0;        // the level file's size
    long people_bytes = 0;       // the people file's size
    long bytes_before_last = 0;  // level file bytes up to the last record's header
    long bytes_before_next_to_last = 0;  // and up to the one before
    long bytes_before_last_person = 0;   // people file bytes up to the last block's header
};

// Made once per size and kept until the program ends.
const GeneratedWorld& generated_world(int locations, int people);

using ts::InFolder;

#endif
