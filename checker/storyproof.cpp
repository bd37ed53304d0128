/*
 * Proves by exhaustive search whether a world's story can be finished. Proof reads the place
 * records with the story lines after each record, plus the conversation rules of the people file,
 * turning each mark into one bit of a 64-bit set and each condition into a Rule of required and
 * forbidden bits. It then explores breadth first every state of place and marks the player can
 * reach from the start, moving through exits or conditional ways and talking to present people
 * whose conversations add marks, and it records each state's parent, step, distance and every
 * edge. Walking those edges backwards from the ending places, it finds states that can no longer
 * finish and reports them, along with unreachable endings and shortest ways, as findings and
 * figures. check_story merges them into the checker's findings.
 */
#include "storyproof.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "levelfile.h"
#include "peoplefile.h"
#include "story.h"

namespace {

const char* const kLevelFile = "data/level.dat";
const char* const kPeopleFile = "data/npc.dat";
// Indexed in the order of the record's six exit fields, starting at north; the commands spell out
// a way in way_to_state, the names go into messages.
const char* const kWayCommands[kDirections] = {"n", "o", "s", "w", "h", "r"};
const char* const kWayNames[kDirections] = {"north", "east", "south", "west", "up", "down"};
// A mark's bit must fit into the 64-bit set; bit returns 0 for the 65th mark and later ones, and
// run then stops before the search.
const int kMostMarks = 64;
// The most stuck places named one by one.
const int kStuckNamed = 5;

std::string in_quotes(const std::string& s) { return "\"" + s + "\""; }

// A condition over the marks as bits.
struct Rule {
    std::uint64_t must = 0, must_not = 0;
    bool holds(std::uint64_t marks) const {
        return (marks & must) == must && (marks & must_not) == 0;
    }
};

// A conversation as the proof sees it: whether its block is there, and the
// marks its end sets.
struct Talk {
    bool found = false;
    std::uint64_t sets = 0;
};

// variants come from the talk rules for this person in file order; own is the talk of the block
// that bears the person's name.
struct Person {
    std::string name;
    std::vector<std::pair<Rule, Talk>> variants;  // the first that holds wins
    Talk own;
};

// A place as the search uses it: exits from the record, conditional ways that take precedence over
// them, the three fixed slots and the presence rules that change them, the marks set on arrival,
// and whether the place ends the story.
struct Spot {
    const Record* record = nullptr;
    std::string name;
    int header_line = 0, story_line = 0;  // story_line: the line before its story
    int exits[kDirections];               // a place, or -1
    std::vector<std::pair<int, std::pair<Rule, int>>> ways;  // (way, (rule, place))
    int slots[3];                                            // a person, or -1
    std::vector<std::pair<int, Rule>> presence;              // in the file's order
    std::vector<int> named;                                  // the people the lines name
    std::uint64_t sets = 0;
    bool ends = false;
    int ending_line = 0;
};

// States: a place and the marks, found again through an open hash table.
class States {
  public:
    std::pair<std::uint32_t, bool> add(std::uint32_t spot, std::uint64_t marks) {
        // Grows before the table is more than half full, so probing always finds an empty slot;
        // sizes are powers of two (64, 128, ...) so & works as the modulo. The first add finds a
        // size-0 table and grows it to 64.
        if ((spots.size() + 1) * 2 > table.size()) grow();
        std::size_t at = hash(spot, marks) & (table.size() - 1);
        // Linear probing: an equal state returns its old id, an empty slot takes the new one.
        for (; table[at] != kEmpty; at = (at + 1) & (table.size() - 1))
            if (spots[table[at]] == spot && marks_of[table[at]] == marks) return {table[at], false};
        table[at] = static_cast<std::uint32_t>(spots.size());
        spots.push_back(spot);
        marks_of.push_back(marks);
        return {table[at], true};
    }
    std::size_t size() const { return spots.size(); }
    std::vector<std::uint32_t> spots;
    std::vector<std::uint64_t> marks_of;

  private:
    static constexpr std::uint32_t kEmpty = 0xffffffffu;
    static std::size_t hash(std::uint32_t spot, std::uint64_t marks) {
        // Puts the place into both high and low bits, multiplies by a large odd constant and folds
        // the high bits down, because the mask keeps only the low ones.
        std::uint64_t h = (marks ^ (std::uint64_t{spot} << 40) ^ spot) * 0x9e3779b97f4a7c15ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
    // Rebuilds the table from scratch; the ids and the state vectors stay as they are.
    void grow() {
        table.assign(std::max<std::size_t>(64, table.size() * 2), kEmpty);
        for (std::uint32_t id = 0; id < spots.size(); ++id) {
            std::size_t at = hash(spots[id], marks_of[id]) & (table.size() - 1);
            while (table[at] != kEmpty) at = (at + 1) & (table.size() - 1);
            table[at] = id;
        }
    }
    std::vector<std::uint32_t> table;
};

class Proof {
  public:
    Proof(const Level& level, const People& people, std::size_t limit)
        : level(level), people(people), limit(limit) {}

    // check_lines runs before the mark limit is tested, so missing setters are still reported when
    // there are too many marks; a world with no story lines at all gets no findings.
    StoryProof run() {
        read_world();
        if (!has_story) return std::move(result);
        check_lines();
        if (mark_ids.size() > static_cast<std::size_t>(kMostMarks)) {
            warning(kLevelFile, 0,
                    "the story has " + std::to_string(mark_ids.size()) + " marks, more than the " +
                        std::to_string(kMostMarks) +
                        " the checker can follow: whether it can be finished is not proved");
            return std::move(result);
        }
        // A start place without a usable record leaves nothing to search.
        if (start < 0) return std::move(result);
        explore();
        return std::move(result);
    }

  private:
    void error(const char* file, int line, const std::string& m) {
        result.findings.push_back(Finding{Severity::error, file, line, m});
    }
    void warning(const char* file, int line, const std::string& m) {
        result.findings.push_back(Finding{Severity::warning, file, line, m});
    }
    // Gives "file:line: message", or "file: message" when the line is 0.
    void figure(const char* file, int line, const std::string& m) {
        result.figures.push_back(std::string(file) + (line ? ":" + std::to_string(line) : "") +
                                 ": " + m);
    }

    // Ids go to marks in the order they are first seen, and emplace keeps an existing id: the
    // first mark gets bit 1, the second bit 2; the 65th gets id 64 and bit 0, so it adds nothing
    // to any set.
    std::uint64_t bit(const std::string& mark) {
        const auto at = mark_ids.emplace(mark, mark_ids.size()).first->second;
        return at < kMostMarks ? std::uint64_t{1} << at : 0;
    }

    // Besides building the rule, records where each term's mark is asked for, so check_lines can
    // report a mark that nothing sets.
    Rule rule_of(const Condition& when, const char* file, int line) {
        Rule rule;
        for (const Condition::Term& term : when.terms) {
            (term.wanted ? rule.must : rule.must_not) |= bit(term.mark);
            conditions.push_back({term.mark, {file, line}});
        }
        return rule;
    }

    // A person gets a Person on first sight, with variants built from every talk rule for that
    // name.
    int person_id(const std::string& name) {
        const auto [at, added] = person_ids.emplace(name, static_cast<int>(persons.size()));
        if (added) {
            persons.push_back(Person{name, {}, talk_of(name)});
            for (const TalkRule& t : people_story.talks)
                if (t.person == name)
                    persons.back().variants.push_back(
                        {rule_of(t.when, kPeopleFile, t.line), talk_of(t.block)});
        }
        return at->second;
    }

    // found needs the people file; sets collects every after-rule that names this block.
    Talk talk_of(const std::string& block) {
        Talk talk{people.found && people.has_block(block), 0};
        for (const AfterRule& a : people_story.after)
            if (a.block == block) talk.sets |= bit(a.mark);
        return talk;
    }

    void read_world() {
        ByteStream people_bytes(people.file.bytes());
        if (people.found) people_story = read_people_story(people_bytes);
        has_story = !people_story.empty();
        for (const AfterRule& a : people_story.after) set_marks.insert(a.mark);
        std::vector<PlaceStory> stories;
        // Skips a record that is not matchable, not closed or short of fields, a second record of
        // the same name, and one whose header is not the first line in the file equal to it; spots
        // and stories stay parallel, index for index.
        for (const Record& r : level.records) {
            if (!r.matchable || !r.closed || r.values.size() < field_count ||
                spot_ids.count(r.name) ||
                level.file.first_line_equal(location_header(r.name)) != r.header_line)
                continue;
            spot_ids.emplace(r.name, static_cast<int>(spots.size()));
            ByteStream in(level.file.bytes());
            // The story starts on the line after the last slot's value, and is read only if that
            // line is not the file's last.
            in.seekg(level.file.start_of(r.values[slot2].line + 1));
            stories.emplace_back();
            if (r.values[slot2].line < level.file.line_count())
                read_place_story(in, stories.back());
            has_story = has_story || !stories.back().empty();
            Spot s;
            s.record = &r;
            s.name = r.name;
            s.header_line = r.header_line;
            s.story_line = r.values[slot2].line;
            spots.push_back(s);
        }
        // Without any story lines, start stays -1 and run stops there.
        if (!has_story) return;
        // Filled only after every place has an id, so exits and ways can name places that come
        // later in the file.
        for (std::size_t i = 0; i < spots.size(); ++i) fill_spot(spots[i], stories[i]);
        const auto found = spot_ids.find(level.start.text);
        start = found == spot_ids.end() ? -1 : found->second;
    }

    int spot_of(const std::string& name) const {
        const auto found = spot_ids.find(name);
        return found == spot_ids.end() ? -1 : found->second;
    }

    void fill_spot(Spot& s, const PlaceStory& story) {
        const Record& r = *s.record;
        const int at = s.story_line;
        for (int way = 0; way < kDirections; ++way)
            s.exits[way] = spot_of(r.values[north + way].text);
        for (int slot = 0; slot < 3; ++slot) {
            const std::string& name = r.values[slot0 + slot].text;
            s.slots[slot] = name == "None" ? -1 : person_id(name);
        }
        for (const MarkLine& m : story.sets) {
            s.sets |= bit(m.mark);
            set_marks.insert(m.mark);
        }
        for (const WayRule& w : story.ways) {
            // A way to None closes that direction while its rule holds, even when the record has
            // an exit there, because way_to returns the way's target before looking at exits.
            const int to = w.target == "None" ? -1 : spot_of(w.target);
            if (w.target != "None" && to < 0)
                error(kLevelFile, at + w.line,
                      "the way " + std::string(kWayNames[static_cast<int>(w.way)]) + " of " +
                          in_quotes(s.name) + " leads to " + in_quotes(w.target) +
                          ", which has no record: going there shows that name over the old place");
            s.ways.push_back(
                {static_cast<int>(w.way), {rule_of(w.when, kLevelFile, at + w.line), to}});
        }
        for (const PresenceRule& p : story.people) {
            const int id = person_id(p.person);
            // named keeps each person once, in the order of first mention.
            if (std::find(s.named.begin(), s.named.end(), id) == s.named.end())
                s.named.push_back(id);
            s.presence.push_back({id, rule_of(p.when, kLevelFile, at + p.line)});
            if (people.found && !people.has_block(p.person))
                error(kLevelFile, at + p.line,
                      "the person " + in_quotes(p.person) + " has no block in " + kPeopleFile +
                          ": talking to them shows nothing");
        }
        // Text rules matter to the proof only so their marks are checked.
        for (const TextRule& t : story.texts) rule_of(t.when, kLevelFile, at + t.line);
        s.ends = story.ends;
        s.ending_line = at + story.ending_line;
        // The index comes from the pointer, which works because run passes elements of spots.
        if (s.ends) endings.push_back(static_cast<int>(&s - spots.data()));
        if (s.ends && !story.ending_person.empty() && people.found &&
            !people.has_block(story.ending_person))
            error(kLevelFile, s.ending_line,
                  "the ending names " + in_quotes(story.ending_person) + ", who has no block in " +
                      kPeopleFile + ": no conversation ends the story");
        for (int line : story.unread)
            warning(kLevelFile, at + line,
                    "this line after the record of " + in_quotes(s.name) +
                        " is no story line (Merke, a way, Person, Text or Ende with its words): "
                        "the game passes over it");
    }

    // After-rules exist only when the people file was read, so they need no check that it was
    // found.
    void check_lines() {
        for (const TalkRule& t : people_story.talks)
            if (people.found && !people.has_block(t.block))
                error(kPeopleFile, t.line,
                      "the conversation " + in_quotes(t.block) + " has no block: talking to " +
                          in_quotes(t.person) + " then shows nothing");
        for (const AfterRule& a : people_story.after)
            if (!people.has_block(a.block))
                error(kPeopleFile, a.line,
                      "the mark " + in_quotes(a.mark) + " is set after the conversation " +
                          in_quotes(a.block) + ", which has no block: it is never set");
        for (int line : people_story.unread)
            warning(kPeopleFile, line,
                    "this line outside the blocks is no story line (Gespraech ... fuer ... wenn "
                    "..., or Merke ... nach ...): the game passes over it");
        // Each condition term is checked on its own, so a mark asked for twice and never set gives
        // two errors.
        for (const auto& [mark, where] : conditions)
            if (!set_marks.count(mark))
                error(where.first, where.second,
                      "the condition asks for the mark " + in_quotes(mark) +
                          ", which nothing sets: write \"Merke " + mark +
                          "\" after a place's record, or \"Merke " + mark +
                          " nach BLOCK\" in data/npc.dat");
    }

    // Who is here with these marks, as the game fills the slots.
    void present(const Spot& s, std::uint64_t marks, int (&slots)[3]) const {
        // Starts from the record's fixed slots. A named person for whom no presence rule holds
        // leaves every slot; one whose rule holds and who is not yet here takes the first free
        // slot, and stays away if none is free. Slots {Hanna, -1, -1} with a rule for a second
        // person that holds give {Hanna, that person, -1}.
        std::copy(s.slots, s.slots + 3, slots);
        for (int id : s.named) {
            bool here = false;
            for (const auto& [who, rule] : s.presence)
                here = here || (who == id && rule.holds(marks));
            int* const end = slots + 3;
            if (!here)
                std::replace(slots, end, id, -1);
            else if (std::find(slots, end, id) == end)
                if (int* free = std::find(slots, end, -1); free != end) *free = id;
        }
    }

    // The first way rule for this direction whose condition holds gives the target, possibly -1;
    // otherwise the record's exit.
    int way_to(const Spot& s, int way, std::uint64_t marks) const {
        for (const auto& [w, rule_to] : s.ways)
            if (w == way && rule_to.first.holds(marks)) return rule_to.second;
        return s.exits[way];
    }

    // The first variant whose condition holds, otherwise the person's own block.
    const Talk& talk_with(int person, std::uint64_t marks) const {
        for (const auto& [rule, talk] : persons[person].variants)
            if (rule.holds(marks)) return talk;
        return persons[person].own;
    }

    // Every edge is kept, even to a known state, for the backward search; parent, step and
    // distance are set only for a new state, so they hold its first arrival, the shortest, as
    // states are handled in id order.
    void step(std::uint32_t from, int spot, std::uint64_t marks, int how, std::uint32_t depth) {
        const auto [to, added] = states.add(static_cast<std::uint32_t>(spot), marks);
        edges.push_back({from, to});
        if (!added) return;
        parent.push_back(from);
        how_reached.push_back(how);
        distance.push_back(depth + 1);
    }

    void explore() {
        // The start state already holds the marks the start place sets; how -1 ends the walk in
        // way_to_state.
        states.add(static_cast<std::uint32_t>(start), spots[start].sets);
        parent.push_back(0);
        how_reached.push_back(-1);
        distance.push_back(0);
        // states grows while the loop runs, so it works as a queue and the search is breadth
        // first.
        for (std::uint32_t id = 0; id < states.size(); ++id) {
            // Past the limit the search stops with explored left false, so nothing is judged.
            if (states.size() > limit) {
                warning(kLevelFile, spots[start].header_line,
                        "the story has more than " + std::to_string(limit) +
                            " states (place and marks set) a player can reach; the checker "
                            "stopped there: whether it can be finished is not proved");
                return;
            }
            const Spot& s = spots[states.spots[id]];
            const std::uint64_t marks = states.marks_of[id];
            // An ending allows no step out of it.
            if (s.ends) continue;
            for (int way = 0; way < kDirections; ++way) {
                const int to = way_to(s, way, marks);
                // Arriving adds the marks set by the target place.
                if (to >= 0) step(id, to, marks | spots[to].sets, way, distance[id]);
            }
            int slots[3];
            present(s, marks, slots);
            for (int slot = 0; slot < 3; ++slot) {
                // Skips empty slots and a person already seen in an earlier slot, so each person
                // is talked to once.
                if (slots[slot] < 0 || std::find(slots, slots + slot, slots[slot]) != slots + slot)
                    continue;
                const Talk& talk = talk_with(slots[slot], marks);
                // Only a conversation that adds a mark changes the state; the step stays at the
                // same place and stores kDirections + person id, so with six directions person 0
                // is stored as 6.
                if (talk.found && (marks | talk.sets) != marks)
                    step(id, states.spots[id], marks | talk.sets, kDirections + slots[slot],
                         distance[id]);
            }
        }
        result.states = states.size();
        result.explored = true;
        // reached holds the header line of every place that appears in any state; check_story
        // relies on it.
        std::vector<bool> seen(spots.size(), false);
        for (std::uint32_t spot : states.spots) seen[spot] = true;
        for (std::size_t i = 0; i < spots.size(); ++i)
            if (seen[i]) result.reached.push_back(spots[i].header_line);
        judge();
    }

    // Lists the set marks in name order, because mark_ids is a map: "the marks a, b".
    std::string marks_named(std::uint64_t marks) const {
        std::string out;
        for (const auto& [mark, id] : mark_ids)
            if (marks >> id & 1) out += (out.empty() ? "" : ", ") + mark;
        return out.empty() ? "no marks" : "the marks " + out;
    }

    // Follows parents back to the start and reverses the steps. A way of more than 25 steps keeps
    // its first 12 and last 12 with "..." between: of 30 steps, 5 are erased and the 13th of the
    // remaining 25 becomes "...".
    std::string way_to_state(std::uint32_t id) const {
        std::vector<std::string> steps;
        for (; how_reached[id] >= 0; id = parent[id]) {
            const int how = how_reached[id];
            steps.push_back(how < kDirections ? kWayCommands[how]
                                              : "rede " + persons[how - kDirections].name);
        }
        if (steps.empty()) return "it is the start";
        std::reverse(steps.begin(), steps.end());
        // A long way is told by its start and its end.
        const std::size_t told = 12;
        if (steps.size() > 2 * told + 1) {
            steps.erase(steps.begin() + told, steps.end() - told - 1);
            steps[told] = "...";
        }
        std::string out;
        for (const std::string& step : steps) out += (out.empty() ? "" : ", ") + step;
        return out;
    }

    // Which states can still reach an ending: backwards from the endings.
    std::vector<bool> finishable() const {
        // Builds the edges in reverse, grouped by target: after counting and summing, the sources
        // of edges into t lie in from[first[t]] up to from[first[t + 1]].
        const std::size_t n = states.size();
        std::vector<std::uint32_t> first(n + 1, 0), from(edges.size());
        for (const auto& e : edges) ++first[e.second + 1];
        for (std::size_t i = 0; i < n; ++i) first[i + 1] += first[i];
        std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
        for (const auto& e : edges) from[fill[e.second]++] = e.first;
        std::vector<bool> can(n, false);
        std::vector<std::uint32_t> todo;
        // Floods backwards from every state at an ending; a state is queued once, when it is first
        // marked.
        for (std::uint32_t id = 0; id < n; ++id)
            if (spots[states.spots[id]].ends) {
                can[id] = true;
                todo.push_back(id);
            }
        while (!todo.empty()) {
            const std::uint32_t id = todo.back();
            todo.pop_back();
            for (std::uint32_t k = first[id]; k < first[id + 1]; ++k)
                if (!can[from[k]]) {
                    can[from[k]] = true;
                    todo.push_back(from[k]);
                }
        }
        return can;
    }

    void judge() {
        figure(kLevelFile, 0,
               std::to_string(states.size()) + " states (place and marks set) can be reached");
        // emplace keeps the lowest id for each ending place, which is its shortest arrival.
        std::map<int, std::uint32_t> first_reached;
        for (std::uint32_t id = 0; id < states.size(); ++id)
            if (spots[states.spots[id]].ends) first_reached.emplace(states.spots[id], id);
        for (int e : endings) {
            const auto found = first_reached.find(e);
            if (found == first_reached.end()) {
                error(kLevelFile, spots[e].ending_line,
                      "the ending " + in_quotes(spots[e].name) +
                          " can never be reached: no way from the start with any marks leads "
                          "there");
                continue;
            }
            figure(kLevelFile, spots[e].ending_line,
                   "the ending " + in_quotes(spots[e].name) + " is reached in " +
                       std::to_string(distance[found->second]) +
                       " steps at the shortest: " + way_to_state(found->second));
        }
        // Without endings no state could finish, so stuck states are not reported.
        if (endings.empty()) return;
        const std::vector<bool> can = finishable();
        std::set<std::uint32_t> named;
        std::size_t stuck = 0;
        for (std::uint32_t id = 0; id < states.size(); ++id) {
            if (can[id]) continue;
            ++stuck;
            const int spot = static_cast<int>(states.spots[id]);
            // Names at most five different places, each once, in id order, so the shortest ways
            // come first; every stuck state is still counted.
            if (named.size() == kStuckNamed || !named.insert(spot).second) continue;
            error(kLevelFile, spots[spot].header_line,
                  "a player can get stuck here: at " + in_quotes(spots[spot].name) + " with " +
                      marks_named(states.marks_of[id]) +
                      " no ending can be reached any more; the shortest way there: " +
                      way_to_state(id));
        }
        // The summary appears only when some stuck states went unnamed.
        if (stuck > named.size())
            error(kLevelFile, 0,
                  std::to_string(stuck) + " states in all (place and marks) lead to no ending; " +
                      "the first ones by the shortest way are named above");
    }

    const Level& level;
    const People& people;
    const std::size_t limit;
    StoryProof result;
    PeopleStory people_story;
    bool has_story = false;
    std::map<std::string, int> spot_ids, person_ids;
    std::map<std::string, int> mark_ids;
    std::vector<Spot> spots;
    std::vector<Person> persons;
    std::vector<int> endings;
    std::set<std::string> set_marks;
    // For each condition term: the mark, with the file and line of the condition.
    std::vector<std::pair<std::string, std::pair<const char*, int>>> conditions;
    int start = -1;
    States states;
    std::vector<std::uint32_t> parent, distance;
    std::vector<int> how_reached;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
};

}  // namespace

// Each call builds a fresh Proof, which runs once.
StoryProof prove_story(const Level& level, const People& people, std::size_t state_limit) {
    return Proof(level, people, state_limit).run();
}

// Drops the level file's "cannot be reached: no chain of exits" warnings on the header lines of
// places the search did reach, then appends the proof's findings; the figures are not kept.
void check_story(const Level& level, const People& people, std::vector<Finding>& findings) {
    StoryProof proof = prove_story(level, people);
    const std::set<int> reached(proof.reached.begin(), proof.reached.end());
    findings.erase(std::remove_if(findings.begin(), findings.end(),
                                  [&](const Finding& f) {
                                      return f.file == kLevelFile && reached.count(f.line) &&
                                             f.message.find(
                                                 " cannot be reached: no chain of "
                                                 "exits") != std::string::npos;
                                  }),
                   findings.end());
    findings.insert(findings.end(), proof.findings.begin(), proof.findings.end());
}
