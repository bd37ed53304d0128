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
#include "story.h"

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
    // The record as the marks make it.
    const LocationRecord& record() const { return story.empty() ? read : data; }

    // The marks set so far. Entering a place sets its own before it is shown.
    const Marks& marks() const { return marked; }
    // A game gone on from where it was left takes its marks back first.
    void restore_marks(const Marks& marks);
    // The end of a block's conversation may set marks, and so change the place.
    void conversation_ended(const std::string& block, const PeopleStory& people);
    // Whether the place ends the story, and whose conversation then ends it
    // (empty: none).
    bool ends_story() const { return story.ends; }
    const std::string& ending_person() const { return story.ending_person; }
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
    // Sets the place's own marks and makes the record as the marks say.
    void arrive();
    void apply_marks();

    std::string current;
    LocationRecord read;  // as the file has it
    PlaceStory story;
    Marks marked;
    LocationRecord data;  // as the marks make it, for a place with story lines
};

#endif
