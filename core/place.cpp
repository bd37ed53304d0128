/*
 * Keeps the player's place and marks. start and move_to set the current name, and lookup reads
 * that record with its story lines. arrive then adds the place's own marks before apply_marks
 * rebuilds the shown record through as_marked. record() serves that rebuilt copy only for places
 * with story lines, so every query about ways and people goes through it.
 */
#include "place.h"

namespace {

const std::string kNone = "None";

}  // namespace

Place::Place(std::istream& levelfile, HeaderIndex* index) : in(levelfile), index(index) {}

bool Place::start() {
    current = read_start_location(in);
    return lookup();
}

bool Place::lookup() {
    if (!read_location_record(in, current, read, index, &story)) return false;
    arrive();
    return true;
}

void Place::arrive() {
    for (const MarkLine& set : story.sets) marked.insert(set.mark);
    apply_marks();
}

void Place::apply_marks() {
    if (!story.empty()) data = as_marked(read, story, marked);
}

void Place::restore_marks(const Marks& marks) {
    marked = marks;
    apply_marks();
}

void Place::conversation_ended(const std::string& block, const PeopleStory& people) {
    if (people.conversation_ended(block, marked)) apply_marks();
}

MoveResult Place::move_to(const std::string& target) {
    // Checked before current changes, so a closed way leaves name and record as they were.
    if (target == kNone) return MoveResult::refused;
    current = target;
    return lookup() ? MoveResult::arrived : MoveResult::unknown_place;
}

MoveResult Place::move(Direction way) { return move_to(exit(way)); }

const std::string& Place::exit(Direction way) const {
    // Indexed by the Direction value, in the same order as the exits of as_marked and the way
    // words of story.cpp.
    const std::string* const exits[kDirections] = {&record().north, &record().east, &record().south,
                                                   &record().west,  &record().up,   &record().down};
    return *exits[static_cast<int>(way)];
}

const std::string& Place::person(int slot) const {
    if (slot < 0 || slot >= kPeopleSlots) return kNone;
    return record().npcname[slot];
}

bool Place::nobody_present() const {
    for (int slot = 0; slot < kPeopleSlots; ++slot)
        if (person(slot) != kNone) return false;
    return true;
}

TalkResult Place::talk_to(const std::string& name) const {
    if (name == kNone) return TalkResult::to_none;
    return times_present(name) > 0 ? TalkResult::present : TalkResult::not_present;
}

int Place::times_present(const std::string& name) const {
    int times = 0;
    for (int slot = 0; slot < kPeopleSlots; ++slot)
        if (name != kNone && person(slot) == name) ++times;
    return times;
}
