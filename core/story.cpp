/*
 * Reads the story lines of both data files and applies them. read_place_story reads one place's
 * lines after its record, and read_people_story walks the whole people file, passing over the
 * inside of each block. Both split lines into words that read_place_line, read_people_line and
 * read_condition match by position. as_marked rewrites a copy of a record from the rules that hold
 * for the given marks, and marks_of_world collects every mark either file can set.
 */
#include "story.h"

#include <algorithm>

#include "datafile.h"

namespace {

const char* const kWayWords[kDirections] = {"Nord", "Ost", "Sued", "West", "Hoch", "Runter"};

std::vector<std::string> words_of(const std::string& line) {
    std::vector<std::string> words;
    const char* const blanks = " \t\r\v\f";
    // CR counts as a blank, so a line end left in a line never sticks to a word.
    for (size_t start = line.find_first_not_of(blanks); start != std::string::npos;) {
        const size_t end = line.find_first_of(blanks, start);
        words.push_back(line.substr(start, end - start));
        start = end == std::string::npos ? end : line.find_first_not_of(blanks, end);
    }
    return words;
}

// The words from first on as a condition: [nicht] MARKE {und [nicht] MARKE}.
bool read_condition(const std::vector<std::string>& words, size_t first, Condition& when) {
    when.terms.clear();
    // Each round takes an optional "nicht", a mark, then needs either the last word or "und". A
    // trailing "und", a lone "nicht" or any other joining word fails. From 0,
    // {"A","und","nicht","B"} gives A wanted and B not wanted.
    for (size_t i = first;; ++i) {
        Condition::Term term;
        if (i < words.size() && words[i] == "nicht") {
            term.wanted = false;
            ++i;
        }
        if (i >= words.size()) return false;
        term.mark = words[i];
        when.terms.push_back(term);
        if (i + 1 == words.size()) return true;
        if (words[++i] != "und") return false;
    }
}

// One line of the file, without its line end; false at the end of the file.
bool read_story_line(std::istream& in, std::string& line) {
    // The peek stops before an empty read, so a final line feed yields no extra empty line.
    if (in.peek() == std::char_traits<char>::eof()) return false;
    read_until(in, '\n', line);
    // Header and end-marker checks compare whole lines, so a CR left here would make them fail on
    // CR LF files.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Whether a line that fits no story line starts like one: an author's slip
// rather than a note of theirs.
bool is_story_word(const std::vector<std::string>& words) {
    static const char* const kWords[] = {"Merke", "Person", "Text", "Ende", "Gespraech", "Nord",
                                         "Ost",   "Sued",   "West", "Hoch", "Runter"};
    return !words.empty() &&
           std::find(std::begin(kWords), std::end(kWords), words[0]) != std::end(kWords);
}

int way_of(const std::string& word) {
    for (int way = 0; way < kDirections; ++way)
        if (word == kWayWords[way]) return way;
    return -1;
}

// A place's story line other than a text; false when it is none.
bool read_place_line(const std::vector<std::string>& w, int line, PlaceStory& story) {
    if (w.size() == 2 && w[0] == "Merke") {
        story.sets.push_back({w[1], line});
        return true;
    }
    // A later "Ende" line replaces the person and line of an earlier one.
    if ((w.size() == 1 || w.size() == 2) && w[0] == "Ende") {
        story.ends = true;
        story.ending_person = w.size() == 2 ? w[1] : std::string();
        story.ending_line = line;
        return true;
    }
    Condition when;
    // Person lines and the six way words share the form WORD NAME wenn CONDITION, so the shape and
    // the condition are checked before the first word picks the rule.
    if (w.size() < 4 || w[2] != "wenn" || !read_condition(w, 3, when)) return false;
    if (w[0] == "Person") {
        story.people.push_back({w[1], when, line});
        return true;
    }
    const int way = way_of(w[0]);
    if (way < 0) return false;
    story.ways.push_back({static_cast<Direction>(way), w[1], when, line});
    return true;
}

}  // namespace

bool Condition::holds(const Marks& marks) const {
    return std::all_of(terms.begin(), terms.end(),
                       [&](const Term& t) { return (marks.count(t.mark) > 0) == t.wanted; });
}

bool PlaceStory::empty() const {
    return sets.empty() && ways.empty() && people.empty() && texts.empty() && !ends;
}

void read_place_story(std::istream& in, PlaceStory& story) {
    story = PlaceStory();
    std::string line;
    // A line starting with '<' is left in the stream for the next record's lookup.
    for (int number = 1; in.peek() != '<' && read_story_line(in, line); ++number) {
        const std::vector<std::string> w = words_of(line);
        Condition when;
        if (w.size() >= 3 && w[0] == "Text" && w[1] == "wenn" && read_condition(w, 2, when)) {
            TextRule text{std::string(), when, number};
            // A text runs to the next '*' and may span lines; number moves on by its line feeds so
            // later rules keep their true lines. A text with no closing '*' is listed as unread
            // and ends the reading.
            const bool closed = read_until(in, '*', text.text);
            number += static_cast<int>(std::count(text.text.begin(), text.text.end(), '\n'));
            if (!closed) return story.unread.push_back(text.line);
            story.texts.push_back(std::move(text));
            // The rest of the line of the "*" belongs to nothing.
            read_story_line(in, line);
            ++number;
            continue;
        }
        // A line that fits no rule and does not start with a story word is a note and passes
        // silently.
        if (!read_place_line(w, number, story) && is_story_word(w)) story.unread.push_back(number);
    }
}

LocationRecord as_marked(const LocationRecord& record, const PlaceStory& story,
                         const Marks& marks) {
    LocationRecord marked = record;
    std::string* const exits[kDirections] = {&marked.north, &marked.east, &marked.south,
                                             &marked.west,  &marked.up,   &marked.down};
    // The first holding rule for a way wins; a way with no holding rule keeps the file's exit.
    bool decided[kDirections] = {};
    for (const WayRule& rule : story.ways) {
        const int way = static_cast<int>(rule.way);
        if (decided[way] || !rule.when.holds(marks)) continue;
        *exits[way] = rule.target;
        decided[way] = true;
    }
    // Each person named in any rule is decided once, by whether any of their rules holds.
    std::vector<std::string> named;
    for (const PresenceRule& rule : story.people)
        if (std::find(named.begin(), named.end(), rule.person) == named.end())
            named.push_back(rule.person);
    for (const std::string& person : named) {
        const bool present = std::any_of(
            story.people.begin(), story.people.end(),
            [&](const PresenceRule& r) { return r.person == person && r.when.holds(marks); });
        std::string* const begin = marked.npcname;
        std::string* const end = marked.npcname + 3;
        if (!present) {
            std::replace(begin, end, person, std::string("None"));
        } else if (std::find(begin, end, person) == end) {
            std::string* const free = std::find(begin, end, std::string("None"));
            if (free != end) *free = person;
        }
    }
    // The first holding text replaces the description; with none, the file's description stays.
    for (const TextRule& rule : story.texts)
        if (rule.when.holds(marks)) {
            marked.description = rule.text;
            break;
        }
    return marked;
}

const std::string& PeopleStory::conversation_of(const std::string& person,
                                                const Marks& marks) const {
    for (const TalkRule& rule : talks)
        if (rule.person == person && rule.when.holds(marks)) return rule.block;
    // With no holding rule the block is the person's own name, returned as a reference to the
    // argument.
    return person;
}

bool PeopleStory::conversation_ended(const std::string& block, Marks& marks) const {
    bool added = false;
    for (const AfterRule& rule : after)
        if (rule.block == block) added = marks.insert(rule.mark).second || added;
    return added;
}

namespace {

bool is_header_line(const std::string& line) {
    // "<a b>" is not a header, since it holds a space.
    return line.size() >= 2 && line.front() == '<' && line.back() == '>' &&
           line.find_first_of(" \t") == std::string::npos;
}

// Whether the line that follows ends a block: the end marker is a line
// break after a page's "*", then "<endnpc>", then "*" or the end of the file.
bool ends_block(const std::string& line, const std::string& before) {
    // For before "Hallo*" and line "<endnpc>*" the block ends; "<endnpc>" after a line that does
    // not end in '*' is still page text.
    return !before.empty() && before.back() == '*' &&
           (line == "<endnpc>" || line.compare(0, 9, "<endnpc>*") == 0);
}

bool read_people_line(const std::vector<std::string>& w, int line, PeopleStory& story) {
    if (w.size() == 4 && w[0] == "Merke" && w[2] == "nach") {
        story.after.push_back({w[1], w[3], line});
        return true;
    }
    Condition when;
    if (w.size() >= 6 && w[0] == "Gespraech" && w[2] == "fuer" && w[4] == "wenn" &&
        read_condition(w, 5, when)) {
        story.talks.push_back({w[1], w[3], when, line});
        return true;
    }
    return false;
}

}  // namespace

PeopleStory read_people_story(std::istream& in) {
    // Rewound whatever was read before, so line numbers count from the file's top.
    rewind_stream(in);
    PeopleStory story;
    bool inside = false;
    std::string line, before;
    for (int number = 1; read_story_line(in, line); ++number) {
        if (inside) {
            inside = !ends_block(line, before);
        } else if (is_header_line(line) && line != "<endnpc>") {
            inside = true;
        } else if (const std::vector<std::string> w = words_of(line);
                   !read_people_line(w, number, story) && is_story_word(w)) {
            story.unread.push_back(number);
        }
        before.swap(line);
    }
    return story;
}

Marks marks_of_world(std::istream& levelfile, std::istream& peoplefile) {
    Marks marks;
    for (const AfterRule& rule : read_people_story(peoplefile).after) marks.insert(rule.mark);
    rewind_stream(levelfile);
    std::string line;
    while (read_story_line(levelfile, line)) {
        if (!is_header_line(line)) continue;
        LocationRecord fields;
        std::string rest_of_line;
        // Any header line is tried as a record; one cut short, or with no line end after its last
        // pair, gives no story.
        if (!read_record_fields(levelfile, fields) || !read_until(levelfile, '\n', rest_of_line))
            continue;
        PlaceStory story;
        read_place_story(levelfile, story);
        for (const MarkLine& set : story.sets) marks.insert(set.mark);
    }
    return marks;
}
