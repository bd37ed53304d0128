#ifndef ABENTEUER_STORY_H
#define ABENTEUER_STORY_H

// What a world remembers of the player's way through it: named marks, set
// when the player enters a place or reaches the end of a conversation, and
// the lines that look at them. They stand where the plain reading of the
// files never reads: after a place's last pair, up to the next header line,
// and between the people's blocks. A world without them plays as if they did
// not exist.
//
// In the level file, after the third "Person" pair, one to a line:
//   Merke MARKE                  entering the place sets the mark
//   Nord ZIEL wenn BEDINGUNG     (Ost, Sued, West, Hoch, Runter) the way
//   Person NAME wenn BEDINGUNG   the person is here only then
//   Text wenn BEDINGUNG          the description up to the next "*"
//   Ende [PERSON]                the place ends the story
// In the people file, outside the blocks:
//   Gespraech BLOCK fuer PERSON wenn BEDINGUNG
//   Merke MARKE nach BLOCK
// A condition: MARKE or "nicht MARKE", joined by "und".

#include <istream>
#include <set>
#include <string>
#include <vector>

#include "commands.h"
#include "levelfile.h"

using Marks = std::set<std::string>;

// Every term must hold: a mark set (wanted) or not set.
struct Condition {
    struct Term {
        std::string mark;
        bool wanted = true;
    };
    std::vector<Term> terms;

    bool holds(const Marks& marks) const;
};

// Lines are counted from the first line the reader was given (1).
struct MarkLine {
    std::string mark;
    int line = 0;
};
struct WayRule {
    Direction way = Direction::north;
    std::string target;
    Condition when;
    int line = 0;
};
struct PresenceRule {
    std::string person;
    Condition when;
    int line = 0;
};
struct TextRule {
    std::string text;
    Condition when;
    int line = 0;
};

// The story lines of one place.
struct PlaceStory {
    std::vector<MarkLine> sets;
    std::vector<WayRule> ways;
    std::vector<PresenceRule> people;
    std::vector<TextRule> texts;
    bool ends = false;
    std::string ending_person;  // whose conversation ends it; empty: none
    int ending_line = 0;
    // Lines that start with a story line's first word but fit none: the game
    // passes over them.
    std::vector<int> unread;

    bool empty() const;
};

// Reads a place's story lines from the start of a line up to the next line
// that starts with "<" or the end of the file.
void read_place_story(std::istream& in, PlaceStory& story);

// The record as the marks make it: its ways, people and description where a
// fitting line replaces them.
LocationRecord as_marked(const LocationRecord& record, const PlaceStory& story, const Marks& marks);

struct TalkRule {
    std::string block, person;
    Condition when;
    int line = 0;
};
struct AfterRule {
    std::string mark, block;
    int line = 0;
};

// The story lines of the people file; lines are the file's.
struct PeopleStory {
    std::vector<TalkRule> talks;
    std::vector<AfterRule> after;
    std::vector<int> unread;  // as in PlaceStory

    // The block whose conversation the person holds now.
    const std::string& conversation_of(const std::string& person, const Marks& marks) const;
    // Sets the marks of the end of that block's conversation; whether one was new.
    bool conversation_ended(const std::string& block, Marks& marks) const;
    bool empty() const { return talks.empty() && after.empty(); }
};

// Reads the lines outside the blocks of a whole people file, from its top.
PeopleStory read_people_story(std::istream& in);

// Every mark a world's files can set: the level file read record by record,
// the people file outside its blocks. Both streams are read from their top.
Marks marks_of_world(std::istream& levelfile, std::istream& peoplefile);

#endif
