/*
 * Checks a world's text files byte by byte for what the game would read differently from how they
 * look, and files each finding in a Report by file and line. The checks work on a TextFile that is
 * already read, using its bytes, its line lookups and its read problem. check_latin1 runs
 * check_lost_characters first and then skips U+FFFD sequences, so each of those is reported only
 * once.
 */
#include "data_checks.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "datafile.h"
#include "encoding.h"
#include "report.h"
#include "textfile.h"

namespace {

// Why the game does without a data file, as its readers found it.
std::string why_unread(const TextFile& file, std::uint64_t limit) {
    const std::string& problem = file.problem();
    if (problem == "missing") return "the file is missing or cannot be read";
    // A problem that is_no_file recognises is passed on as it stands; any other unrecognised
    // problem is wrapped in the general message below.
    if (is_no_file(problem)) return problem;
    // limit >> 20 turns bytes into whole MiB, rounding down: a limit of 16777216 reads as 16.
    if (problem == "file too large")
        return "file too large (more than " + std::to_string(limit >> 20) +
               " MiB, the most the game reads)";
    return "the file cannot be read (" + problem + ")";
}

// The character a UTF-8 sequence writes.
char32_t code_point(const std::string& sequence) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    // The mask keeps the payload bits of the lead byte: 0x7F >> 2 is 0x1F for a 2-byte sequence,
    // 0x0F for 3 bytes and 0x07 for 4.
    char32_t c = byte(0) & (0x7F >> sequence.size());
    // Each continuation byte adds its low six bits: C3 9F gives (0x03 << 6) | 0x1F = 0xDF.
    for (std::size_t i = 1; i < sequence.size(); ++i) c = (c << 6) | (byte(i) & 0x3F);
    return c;
}

// "the 2 bytes 0xC3 0x9F are how UTF-8 writes "\xdf"; the game shows them as
// 2 characters": the bytes themselves, for some of them (0x80 to 0x9F) are
// no character a terminal shows. The character is named by itself where
// Latin-1 has it, by its number otherwise.
std::string utf8_explained(const std::string& sequence) {
    std::ostringstream m;
    m << "the " << sequence.size() << " bytes";
    for (const char b : sequence) m << " " << hex_byte(static_cast<unsigned char>(b));
    const char32_t c = code_point(sequence);
    // Up to 0xFF the code point equals the Latin-1 byte, so the character itself can be quoted;
    // above that only its number is given.
    if (c <= 0xFF) {
        m << " are how UTF-8 writes " << quoted(std::string(1, static_cast<char>(c)));
    } else {
        char number[16];
        std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(c));
        m << " are how UTF-8 writes one character, " << number;
    }
    // The game reads one byte per character, so the count shown is the byte count.
    m << "; the game shows them as " << sequence.size() << " characters";
    return m.str();
}

}  // namespace

void check_unread(Report& report, const char* file, const TextFile& text, std::uint64_t limit,
                  const std::string& consequence) {
    report.error(file, 0, why_unread(text, limit) + ": " + consequence);
}

// U+FFFD, which an editor writes where it could not read a character: no
// conversion brings back what stood there.
void check_lost_characters(Report& report, const char* file, const TextFile& text) {
    const std::vector<int> lines = lost_character_lines(text.bytes());
    if (lines.empty()) return;
    // One error covers all affected lines and is placed on the first of them.
    report.error(file, lines.front(),
                 std::string("\"\xEF\xBF\xBD\" (U+FFFD, the bytes EF BF BD) on ") +
                     (lines.size() == 1 ? "line " : "lines ") + line_list(lines) +
                     ": an editor wrote it where it could not read a character, and what stood "
                     "there is lost; no conversion brings it back. Type those characters again, "
                     "then convert the file with abenteuer-check --fix-encoding " +
                     report.path_of(file));
}

void check_latin1(Report& report, const char* file, const TextFile& text) {
    check_lost_characters(report, file, text);
    const std::string& bytes = text.bytes();
    // A first_line of 0 means nothing has been found yet, since lines are 1-based.
    int first_line = 0, lines = 0, last_line = 0;
    std::string sample;
    for (std::string::size_type i = 0; i < bytes.size(); ++i) {
        const int length = utf8_sequence(bytes, i);
        // A length of 0 means no UTF-8 sequence starts at this byte.
        if (length == 0) continue;
        if (bytes.compare(i, 3, "\xEF\xBF\xBD") == 0) {
            // check_lost_characters already reported U+FFFD; adding 2 plus the loop's own step
            // skips all 3 bytes.
            i += 2;
            continue;
        }
        const int line = text.line_of(static_cast<std::streamoff>(i));
        // Lines are met in rising order, so counting each change of line counts every affected
        // line once.
        if (line != last_line) ++lines;
        last_line = line;
        if (first_line == 0) {
            first_line = line;
            sample = bytes.substr(i, length);
        }
        // This skips the rest of the sequence so its continuation bytes are not examined again.
        i += length - 1;
    }
    if (first_line == 0) return;
    std::ostringstream m;
    m << "bytes that look like UTF-8 (" << utf8_explained(sample) << ") on " << lines
      << (lines == 1 ? " line" : " lines") << ", this one first. The game reads Latin-1, one "
      << "byte per character: convert the file with abenteuer-check --fix-encoding "
      << report.path_of(file);
    report.error(file, first_line, m.str());
}

void check_nul(Report& report, const char* file, const TextFile& text) {
    // Only the first NUL in the file is reported.
    const std::string::size_type at = text.bytes().find('\0');
    if (at != std::string::npos)
        report.warning(file, text.line_of(static_cast<std::streamoff>(at)),
                       "a NUL byte: the game's text ends there, and what follows it on this line "
                       "is never shown");
}

void check_kept(Report& report, const char* file, const TextFile& text, std::streamoff start,
                std::streamoff end, const std::string& what) {
    // A span of exactly kLongestText bytes passes; one byte more gives a warning.
    if (end - start <= static_cast<std::streamoff>(kLongestText)) return;
    // The warning points to the line holding the first byte the game drops, at offset start +
    // kLongestText.
    report.warning(file, text.line_of(start + static_cast<std::streamoff>(kLongestText)),
                   what + " has " + std::to_string(end - start) +
                       " bytes, and the game keeps only its first " + std::to_string(kLongestText) +
                       ": from here on it is never shown");
}

void check_header_lines(Report& report, const char* file, const TextFile& text, int first, int last,
                        const std::string& where, const std::set<std::string>& looked_up,
                        const std::string& missing_end, const std::string& runs_on) {
    for (int line = first; line <= last; ++line) {
        const std::string_view view = text.line(line);
        // "<endnpc>" has header form but is skipped here.
        if (!is_header_form(view) || view == "<endnpc>") continue;
        const std::string t(view);
        const std::string name = header_name(t);
        // The first message is chosen only when this line is the file's earliest with this exact
        // text and either its name is in looked_up or the text stands on more than one line; every
        // other header-form line gets the runs_on message.
        const bool taken = text.first_line_equal(t) == line &&
                           (looked_up.count(name) || text.count_lines_equal(t) > 1);
        const std::string hint = " If a new one starts here, " + missing_end +
                                 " is missing before it; otherwise reword the line.";
        if (taken)
            report.error(file, line,
                         "this line of " + where + " is " + quoted(t) +
                             ", exactly a header line: the game takes it for the header of " +
                             quoted(name) + "." + hint);
        else
            report.error(file, line,
                         "this line of " + where + " is the header line " + quoted(t) + ": " +
                             runs_on + "." + hint +
                             " A line of \"<\", a name and \">\" alone is always a header line.");
    }
}
