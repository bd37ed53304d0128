/*
 * Collects findings in the order they are raised, each with a severity, file, line and message,
 * and resolves a world's relative paths against its folder. The free functions build the message
 * pieces the checks share: quoted names, names cut to the length the game keeps, hex bytes, and
 * the wording for files that are missing, not files, or fail to load.
 */
#include "report.h"

#include <utility>

#include "datafile.h"
#include "worldfiles.h"

std::string Report::path_of(const std::string& rel) const {
    // A path starting with '/' is kept as it is. With folder w, "gfx/a.bmp" becomes "w/gfx/a.bmp",
    // and an empty path gives "w/".
    return !rel.empty() && rel[0] == '/' ? rel : dir + "/" + rel;
}

void Report::error(const std::string& file, int line, const std::string& message) {
    findings.push_back(Finding{Severity::error, file, line, message});
}

void Report::warning(const std::string& file, int line, const std::string& message) {
    findings.push_back(Finding{Severity::warning, file, line, message});
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string named(const Word& w) {
    // A cut word shows its first 40 bytes followed by "...", plus its full length.
    if (!w.cut()) return quoted(w.text);
    return quoted(w.text.substr(0, 40) + "...") + " (" + std::to_string(w.length) +
           " bytes, of which the game keeps only the first " + std::to_string(kLongestWord) + ")";
}

std::string has_no(const char* what, const Word& w) {
    return w.cut() ? std::string("has no ") + what + " of the name the game keeps"
                   : std::string("has no ") + what + " <" + w.text + ">";
}

std::string hex_byte(unsigned char c) {
    const char* const digits = "0123456789ABCDEF";
    // Takes one digit per nibble: 200 gives 12 and 8, so "0xC8".
    return std::string("0x") + digits[c >> 4] + digits[c & 15];
}

// Matches exactly "not a regular file", or a longer text ending in ", not a file"; the suffix
// alone does not match.
bool is_no_file(const std::string& problem) {
    const std::string tail = ", not a file";
    return problem == "not a regular file" ||
           (problem.size() > tail.size() &&
            problem.compare(problem.size() - tail.size(), tail.size(), tail) == 0);
}

std::string what_is_wrong(const FileVerdict& v) {
    if (v.problem == "missing") return "the file is missing";
    if (is_no_file(v.problem)) return v.problem;
    return "the file cannot be loaded (" + v.problem + ")";
}

std::string stops_at(const FileVerdict& v, const char* screen) {
    return what_is_wrong(v) + ": the game stops with \"Konnte Datei nicht laden\" at " + screen;
}
