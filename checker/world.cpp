#include "world.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "datafile.h"
#include "levelfile.h"
#include "peoplefile.h"

const char* const kExitLabels[kExitCount] = {"n", "o", "s", "w", "hoch", "runter"};

namespace {

// A word the game reads as a value may be a whole header line: the record
// before it has lost a pair and its reading runs into the next record.
bool is_header_word(const TextFile& file, const Word& word) {
    const std::string_view line = file.line(word.line);
    return line == word.text && is_header_form(line);
}

bool is_white(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Where the word just read stands: the stream is right after it, and its
// bytes in the file go back to the white space before it.
void place_word(std::istream& in, const TextFile& file, Word& word) {
    const std::streamoff end = position(in, file);
    std::streamoff start = end;
    while (start > 0 && !is_white(file.bytes()[start - 1])) --start;
    word.line = file.line_of(end - 1);
    word.length = static_cast<std::size_t>(end - start);
}

bool read_positioned_word(std::istream& in, const TextFile& file, Word& word) {
    if (!read_word(in, word.text)) return false;
    place_word(in, file, word);
    return true;
}

// Reads the record whose header stands on header_line, the way the game's
// lookup goes on from a header it found.
Record read_record_at(const TextFile& file, std::istream& in, int header_line) {
    Record r;
    const std::string_view header = file.line(header_line);
    r.header_line = header_line;
    r.matchable = is_header_form(header);
    r.name = r.matchable ? header_name(header) : std::string(header);
    in.clear();
    in.seekg(file.start_of(header_line + 1));
    r.description_line = header_line + 1;
    r.closed = read_until(in, '*', r.description);
    r.description_end = position(in, file) - (r.closed ? 1 : 0);
    r.last_line = file.line_of(position(in, file) - 1);
    if (!r.closed) return r;
    for (int pair = 0; pair < field_count; ++pair) {
        Word label, value;
        if (!read_positioned_word(in, file, label)) break;
        if (is_header_word(file, label)) {
            r.runs_into_header = label.line;
            break;
        }
        if (!read_positioned_word(in, file, value)) break;
        if (is_header_word(file, value)) {
            r.runs_into_header = value.line;
            break;
        }
        r.values.push_back(value);
        r.last_line = value.line;
    }
    return r;
}

}  // namespace

bool Level::has_record(const std::string& name) const {
    return file.first_line_equal(location_header(name)) != 0;
}

bool Level::lookup(const std::string& name, std::vector<Word>& values) const {
    const int line = file.first_line_equal(location_header(name));
    if (line == 0) return false;
    values = values_read_from(line);
    return true;
}

std::vector<Word> Level::values_read_from(int line) const {
    auto after = std::upper_bound(records.begin(), records.end(), line,
                                  [](int l, const Record& r) { return l < r.header_line; });
    if (after != records.begin()) {
        // From a line of a record's description on, the game reads to the
        // same "*" and the same pairs as from the record's header.
        const Record& r = *std::prev(after);
        if (r.header_line == line || file.start_of(line + 1) <= r.description_end) return r.values;
    }
    ByteStream in(file.bytes());
    return read_record_at(file, in, line).values;
}

Level read_level(const std::string& path) {
    Level level;
    level.found = level.file.load(path, kLargestDataFile);
    ByteStream in(level.file.bytes());
    level.start.text = read_start_location(in);
    if (!level.start.text.empty()) place_word(in, level.file, level.start);

    const int count = level.file.line_count();
    for (int line = 1; line <= count; ++line) {
        const std::string_view text = level.file.line(line);
        if (!is_header_form(text) && !is_blank_header(text)) continue;
        level.records.push_back(read_record_at(level.file, in, line));
        const Record& r = level.records.back();
        // A record cut short by the next header goes on with that header.
        line = r.runs_into_header ? r.runs_into_header - 1 : r.last_line;
    }
    return level;
}

namespace {

// Reads a block's portrait and pages from just after its header, the way the
// conversation goes on from the header it found.
void read_block_body(std::istream& in, const TextFile& file, Block& b) {
    b.portrait.text = read_portrait_path(in);
    if (!b.portrait.text.empty()) place_word(in, file, b.portrait);
    bool persons = true;
    for (;;) {
        const std::streamoff at = position(in, file);
        std::string text;
        const bool ended = read_until(in, '*', text);
        const std::streamoff end = position(in, file) - (ended ? 1 : 0);
        b.last_line = file.line_of(position(in, file) - 1);
        if (is_end_marker(text)) {
            b.end = persons ? Block::End::marker : Block::End::marker_after_persons_page;
            return;
        }
        if (ended || text.find_first_not_of(" \t\r\n") != std::string::npos)
            b.pages.push_back(
                Page{std::move(text), file.line_of(at), b.last_line, at, end, persons});
        if (!ended) {
            b.end = Block::End::end_of_file;
            return;
        }
        persons = !persons;
    }
}

}  // namespace

bool People::has_block(const std::string& name) const {
    return file.first_line_equal(person_header(name)) != 0;
}

People read_people(const std::string& path) {
    People people;
    people.found = people.file.load(path, kLargestDataFile);
    ByteStream in(people.file.bytes());
    const int count = people.file.line_count();
    for (int line = 1; line <= count; ++line) {
        const std::string_view text = people.file.line(line);
        if (!is_header_form(text) && !is_blank_header(text)) continue;
        if (text == "<endnpc>") continue;
        Block b;
        b.header_line = line;
        b.matchable = is_header_form(text);
        b.name = b.matchable ? header_name(text) : std::string(text);
        in.clear();
        in.seekg(people.file.start_of(line + 1));
        read_block_body(in, people.file, b);
        people.blocks.push_back(std::move(b));
        line = b.last_line;
    }
    return people;
}

namespace {

// What every world has besides its places' pictures and people's portraits.
const char* const kWorldFiles[] = {"data/level.dat", "data/npc.dat", "data/intro.ini",
                                   "gfx/wesen/npc/player.bmp", "sound/music/journey_01.wav"};

// The first block the game's search finds for the name, or none.
const Block* block_of(const People& people, const std::string& name) {
    for (const Block& block : people.blocks)
        if (block.matchable && block.name == name) return &block;
    return nullptr;
}

}  // namespace

std::set<std::string> files_shown(const std::string& world) {
    std::set<std::string> files(std::begin(kWorldFiles), std::end(kWorldFiles));
    const Level level = read_level(world + "/data/level.dat");
    const People people = read_people(world + "/data/npc.dat");
    for (const Record& record : level.records) {
        std::vector<Word> values;
        if (!level.lookup(record.name, values)) continue;
        if (values.size() > picture) files.insert(values[picture].text);
        for (std::size_t slot = slot0; slot < values.size() && slot <= slot2; ++slot)
            if (const Block* block = block_of(people, values[slot].text))
                files.insert(block->portrait.text);
    }
    files.erase("None");
    files.erase("");
    return files;
}
