#ifndef ABENTEUER_TESTS_CHECK_WORLD_H
#define ABENTEUER_TESTS_CHECK_WORLD_H

// The checker's tests share a small clean world (two places, a person, the
// intro, the pictures and fonts the game needs) and a way to change it one
// fault at a time: each table row names its fault, the changes that make
// it, and the one finding the checker must give.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "check.h"
#include "datafile.h"
#include "support.h"

namespace cw {

extern const char* const kLevel;
const char* const kLevelFile = "data/level.dat";
const char* const kPeopleFile = "data/npc.dat";
const char* const kIntroFile = "data/intro.ini";

std::string intro();
void write_world(const ts::TempDir& dir);
// The library set up as the checker sets it up.
void start();
std::string listing(const std::vector<Finding>& findings);

// One change of the clean world: put writes the file anew with to, folder
// puts a folder in its place, special what special names.
enum class Op { replace, append, remove, put, folder, special, grow };
struct Change {
    Op op;
    std::string file, from, to;
    ts::Special special = ts::Special::fifo;
    std::uint64_t size = 0;  // grow: the file's new size, the rest a hole
};
void apply(const ts::TempDir& dir, const Change& c);

Change level(const std::string& from, const std::string& to);
Change people(const std::string& from, const std::string& to);
Change append(const std::string& file, const std::string& text);
Change removed(const std::string& file);
Change special(const std::string& file, ts::Special kind, const std::string& first_bytes = "");
Change grow(const std::string& file, std::uint64_t size);
Change put(const std::string& file, const std::string& bytes);

std::string lines_of(const std::string& line, int count);

// The ten pairs of a record with nothing in them.
extern const std::string kAllNone;
// One character longer than a player can type.
extern const std::string kLongName;
// Longer than the game keeps of a word, and how a finding names it.
extern const std::string kCutName;
extern const std::string kCutNamed;
extern const std::string kTooLongText;
// One character wider than the panel holds in the built-in font.
extern const std::string kPanelWideName;

const Severity E = Severity::error;
const Severity W = Severity::warning;

struct Case {
    const char* finding;
    std::vector<Change> changes;
    Severity severity;
    std::string file;
    int line;
    std::string phrase;
};

// Each case's changes made to a fresh clean world give exactly its finding.
void expect_each_found_once(const std::vector<Case>& cases);
// Each row's changes give no finding at all.
void expect_no_findings(const std::vector<std::pair<const char*, std::vector<Change>>>& rows);

}  // namespace cw

#endif
