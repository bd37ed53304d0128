#ifndef ABENTEUER_CHECK_CHECK_H
#define ABENTEUER_CHECK_CHECK_H

// The world checker: everything in a world's data files that the game would
// silently get wrong, found before a player does.

#include <string>
#include <vector>

enum class Severity { warning, error };

struct Finding {
    Severity severity;
    std::string file;  // relative to the world's folder, as the game names it
    int line;          // 1-based; 0 when the finding is about the whole file
    std::string message;
};

// The library as the checker needs it: 8-bit text, 32-bit colour for the
// pictures it loads, no display. False when it cannot be set up.
bool start_checker_allegro();

// Checks the world in dir (its data/, gfx/ and font/ folders).
std::vector<Finding> check_world(const std::string& dir);

// "data/level.dat:12: error: ..."
std::string format_finding(const Finding& finding);
// "2 errors, 1 warning." or "No findings."
std::string summary(const std::vector<Finding>& findings);
// 0 without findings, 1 with warnings only, 2 with errors.
int exit_status(const std::vector<Finding>& findings);
// The world's texts are Latin-1; the terminal that shows the findings is not.
std::string utf8_of_latin1(const std::string& latin1);

// The longest name a player can type at the prompt.
const int kLongestTypedName = 31;

#endif
