#ifndef ABENTEUER_CHECK_DATA_CHECKS_H
#define ABENTEUER_CHECK_DATA_CHECKS_H

// What the three text files of a world (places, people, intro) are checked
// for alike: whether the game can read them at all, their bytes, texts the
// game cuts short, and lines the game's lookups take for headers.

#include <cstdint>
#include <ios>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "report.h"

class TextFile;

const char* const kLevelFile = "data/level.dat";
const char* const kPeopleFile = "data/npc.dat";
const char* const kIntroFile = "data/intro.ini";

// The file could not be read (limit: the most of it the game reads); the
// consequence says what the game does then.
void check_unread(Report& report, const char* file, const TextFile& text, std::uint64_t limit,
                  const std::string& consequence);

// Bytes that look like UTF-8, reported once with the number of lines.
void check_latin1(Report& report, const char* file, const TextFile& text);

// The game's texts end at a NUL byte: whatever follows it on that line or
// page is never shown.
void check_nul(Report& report, const char* file, const TextFile& text);

// The game keeps the first kLongestText bytes of a description or a page
// and skips the rest up to its "*".
void check_kept(Report& report, const char* file, const TextFile& text, std::streamoff start,
                std::streamoff end, const std::string& what);

// Lines first to last of a text ("where") that the readers take for a
// header, or that look like one. looked_up holds the names the game looks
// for in the file; missing_end names what ends the text, runs_on what the
// game does when it is missing.
void check_header_lines(Report& report, const char* file, const TextFile& text, int first, int last,
                        const std::string& where, const std::set<std::string>& looked_up,
                        const std::string& missing_end, const std::string& runs_on);

// Calls check for the first block of each name whose header the game's
// lookups can match, and reports the rest: a header with blanks (never_found
// says why no lookup finds it) and a second block of a name ("kind": block,
// record), which the first one hides. Returns each name's first header line.
template <class Block, class Check>
std::map<std::string, int> check_each_first(Report& report, const char* file,
                                            const std::vector<Block>& blocks,
                                            const std::string& kind, const std::string& never_found,
                                            Check check) {
    std::map<std::string, int> first;
    for (const Block& b : blocks) {
        if (!b.matchable)
            report.error(file, b.header_line,
                         "this header line holds blanks, so " + never_found +
                             ": write \"<\", the name and \">\" alone on the line");
        else if (!first.emplace(b.name, b.header_line).second)
            report.warning(file, b.header_line,
                           "a second " + kind + " for " + quoted(b.name) +
                               ": the first one, at line " + std::to_string(first[b.name]) +
                               ", wins; this one is never read");
        else
            check(b);
    }
    return first;
}

#endif
