#ifndef ABENTEUER_LEVELFILE_H
#define ABENTEUER_LEVELFILE_H

// Reading the level file, apart from the location screen that shows it.
//
// The file starts with a label word and the name of the start location.
// A location's record: the header line "<name>", the description up to the
// first "*", then ten pairs of a label word (skipped) and a value word: the
// picture path, the exits north, east, south, west, up and down, and the
// three people slots. "None" stands for no picture, no exit, nobody.

#include <istream>
#include <string>

#include "headerindex.h"

struct PlaceStory;

struct LocationRecord {
    std::string description;
    std::string picture;
    std::string north, east, south, west, up, down;
    std::string npcname[3];
};

// The line that starts a location's record.
std::string location_header(const std::string& name);

// The second word of the file; empty when the file has fewer than two.
std::string read_start_location(std::istream& in);

// Reads a record's fields from just after its header line: those the end of
// the file cuts off keep what they held, except the picture, which is then
// empty. True when all ten pairs were there.
bool read_record_fields(std::istream& in, LocationRecord& record);

// Looks the record up from the top of the file: the first line that is
// exactly its header wins. False, with the record untouched, when there is
// none. Otherwise the record's fields are read into it.
// With an index of the file, the header is found through it. With a story,
// the story lines after the record's last pair are read into it (none when
// the record is cut short).
bool read_location_record(std::istream& in, const std::string& name, LocationRecord& record,
                          HeaderIndex* index = nullptr, PlaceStory* story = nullptr);

#endif
