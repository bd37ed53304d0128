#ifndef ABENTEUER_CHECK_REPORT_H
#define ABENTEUER_CHECK_REPORT_H

// What every part of the checker shares: the world's folder, the findings
// gathered so far, and the ways a finding names a word or a file's fault.

#include <string>
#include <vector>

#include "check.h"
#include "world.h"

struct FileVerdict;

class Report {
  public:
    explicit Report(std::string dir) : dir(std::move(dir)) {}

    // A path of the world as the game opens it: relative to its folder.
    std::string path_of(const std::string& rel) const;

    void error(const std::string& file, int line, const std::string& message);
    void warning(const std::string& file, int line, const std::string& message);

    std::vector<Finding> take() { return std::move(findings); }
    // The findings so far, for the story's proof, which also withdraws a
    // place's warning that only a condition's way reaches it.
    std::vector<Finding>& so_far() { return findings; }

  private:
    std::string dir;
    std::vector<Finding> findings;
};

std::string quoted(const std::string& s);
// A word as a finding names it; one the game cut is named by its start, with
// its length and what the game keeps of it.
std::string named(const Word& w);
// "has no record <name>", or for a name the game cut, that the name it
// keeps has none.
std::string has_no(const char* what, const Word& w);
// "0xC3".
std::string hex_byte(unsigned char c);
// A refusal for what stands at a path rather than for what it holds: "a
// FIFO (named pipe), not a file" and the like, as the readers name it.
bool is_no_file(const std::string& problem);
// "the file is missing", what stands there instead, or "the file cannot be
// loaded (why)".
std::string what_is_wrong(const FileVerdict& v);
// Why the game stops at the screen that needs a file it cannot load.
std::string stops_at(const FileVerdict& v, const char* screen);

#endif
