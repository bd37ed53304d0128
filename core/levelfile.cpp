/*
 * Turns the level file into location records. find_header leaves the stream just after a record's
 * header line. read_record_fields then takes the description up to "*" and the ten label and value
 * pairs, in the order of LocationRecord's fields. read_location_record adds the story lines that
 * follow the last pair when a story is asked for.
 */
#include "levelfile.h"

#include "datafile.h"
#include "story.h"

std::string location_header(const std::string& name) { return "<" + name + ">"; }

std::string read_start_location(std::istream& in) {
    std::string label, name;
    if (read_word(in, label)) read_word(in, name);
    return name;
}

namespace {

// The label word goes; the value replaces the field only if the file has it.
bool read_pair(std::istream& in, std::string& field) {
    std::string label;
    return read_word(in, label) && read_word(in, field);
}

}  // namespace

bool read_record_fields(std::istream& in, LocationRecord& record) {
    read_until(in, '*', record.description);
    // Cleared first, so a file that ends before the first pair leaves no picture, while the other
    // fields keep their old values.
    record.picture.clear();
    std::string* const fields[] = {
        &record.picture, &record.north, &record.east,       &record.south,      &record.west,
        &record.up,      &record.down,  &record.npcname[0], &record.npcname[1], &record.npcname[2]};
    for (std::string* field : fields)
        if (!read_pair(in, *field)) return false;
    return true;
}

bool read_location_record(std::istream& in, const std::string& name, LocationRecord& record,
                          HeaderIndex* index, PlaceStory* story) {
    if (!find_header(in, location_header(name), index)) return false;
    const bool whole = read_record_fields(in, record);
    if (!story) return true;
    *story = PlaceStory();
    std::string rest_of_line;
    // The rest of the last pair's line is skipped so the story starts at a line start; a record
    // cut short keeps the empty story.
    if (whole && read_until(in, '\n', rest_of_line)) read_place_story(in, *story);
    return true;
}
