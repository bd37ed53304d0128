#ifndef ABENTEUER_CHECK_WORLD_H
#define ABENTEUER_CHECK_WORLD_H

// The world's level and people files as the game's readers see them, with
// the line of everything read, laid out record by record and block by block.

#include <cstddef>
#include <ios>
#include <set>
#include <string>
#include <vector>

#include "textfile.h"

struct Word {
    std::string text;  // as the game keeps it
    int line = 0;
    std::size_t length = 0;  // its bytes in the file: more than text holds when the game cut it

    bool cut() const { return length > text.size(); }
};

// The ten label/value pairs of a location record, by the place of the value.
enum Field { picture, north, east, south, west, up, down, slot0, slot1, slot2, field_count };
const int kExitCount = 6;
const int kSlotCount = 3;
// The short names of the exits in the order of the fields north to down.
extern const char* const kExitLabels[kExitCount];

struct Record {
    std::string name;
    int header_line = 0;
    bool matchable = true;    // false for a header with blanks
    std::string description;  // as the game keeps it
    int description_line = 0;
    bool closed = false;  // the description has its "*"
    // Where the "*" stands, or the file's size when there is none.
    std::streamoff description_end = 0;
    std::vector<Word> values;  // one per complete pair, in file order
    int runs_into_header = 0;  // the header line the pairs ran into, or 0
    int last_line = 0;         // where the record's reading stopped
};

struct Level {
    TextFile file;
    bool found = false;
    Word start;                   // empty when the file has fewer than two words
    std::vector<Record> records;  // in file order, as an author laid them out

    // Whether the game's lookup finds a record for the name.
    bool has_record(const std::string& name) const;
    // The values the game reads for the name: those of the record read from
    // the first line that is its header, wherever that line stands. False
    // when there is none.
    bool lookup(const std::string& name, std::vector<Word>& values) const;

  private:
    std::vector<Word> values_read_from(int line) const;
};

Level read_level(const std::string& path);

struct Page {
    std::string text;   // as the game keeps it
    int line = 0;       // the line its first byte stands on
    int last_line = 0;  // and the line of its "*", or the file's last
    // Where its first byte and its "*" (or the file's end) stand.
    std::streamoff start = 0, end = 0;
    bool persons = true;
};

struct Block {
    std::string name;
    int header_line = 0;
    bool matchable = true;
    Word portrait;
    std::vector<Page> pages;  // every page read, the end marker not among them
    enum class End { marker, marker_after_persons_page, end_of_file } end = End::end_of_file;
    int last_line = 0;
};

struct People {
    TextFile file;
    bool found = false;
    std::vector<Block> blocks;  // in file order

    bool has_block(const std::string& name) const;
};

People read_people(const std::string& path);

// The world's files that the game reads or shows, relative to its folder
// and in the world's bytes: the data files, the player's portrait and the
// music, the picture of every place as the game's lookup reads it and the
// portrait of every person present there, as the game finds the person.
std::set<std::string> files_shown(const std::string& world);

#endif
