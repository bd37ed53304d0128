#ifndef ABENTEUER_PLACE_H
#define ABENTEUER_PLACE_H

// Where the player is: the current place's name and its record from the
// level file, the ways out of it and the people in it. Plain rules, with no
// screen: every front end moves and talks through this.

#include <istream>
#include <string>

#include "commands.h"
#include "headerindex.h"
#include "levelfile.h"

const int kPeopleSlots = 3;

enum class MoveResult {
    // The way is "None": nothing changes.
    refused,
    // The new place's record was read.
    arrived,
    // The level file has no record of that name: only the name changes,
    // everything else stays as the last place left it.
    unknown_place,
};

enum class TalkResult {
    // The name "None" never stands for a person.
    to_none,
    not_present,
    present,
};

class Place {
  public:
    // Reads nothing yet; the stream must stay open while the place exists.
    // With an index of the file, records are found through it.
    explicit Place(std::istream& levelfile, HeaderIndex* index = nullptr);

    // Goes to the place that the level file names as its start; false when
    // its record is missing.
    bool start();
    // Reads the current place's record again. False, with nothing changed,
    // when the file has none.
    bool lookup();

    MoveResult move_to(const std::string& target);
    MoveResult move(Direction way);

    const std::string& name() const { return current; }
    const LocationRecord& record() const { return data; }
    const std::string& exit(Direction way) const;
    bool is_open(Direction way) const { return exit(way) != "None"; }

    // The name in people slot 0, 1 or 2; "None" for an empty slot and any
    // other index.
    const std::string& person(int slot) const;
    bool nobody_present() const;
    // Whether the player can talk to that name here, compared byte for byte.
    TalkResult talk_to(const std::string& name) const;
    // How many slots hold the name: a person in two slots is talked to twice.
    int times_present(const std::string& name) const;

  private:
    std::istream& in;
    HeaderIndex* index;
    std::string current;
    LocationRecord data;
};

#endif
