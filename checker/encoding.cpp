/*
 * Turns a world text file into Latin-1 in place. fix_encoding refuses a file that holds U+FFFD,
 * then to_latin1 walks the bytes through convert_at: utf8_sequence says whether a UTF-8 sequence
 * starts at a byte, decode turns it into a code point, and kCp1252, searched by byte or by code
 * point, gives typographic characters their plain text. Only when every character converted does
 * replace_keeping put the result in place, with the old file kept as a backup.
 */
#include "encoding.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "datafile.h"
#include "outfile.h"

namespace {

// Searched both by byte and by code point, so a character written as a Windows-1252 byte or in
// UTF-8 gets the same plain text.
const Cp1252Character kCp1252[] = {
    {0x80, 0x20AC, "euro sign", "EUR"},
    {0x82, 0x201A, "low single quote", "'"},
    {0x84, 0x201E, "low double quote", "\""},
    {0x85, 0x2026, "ellipsis", "..."},
    {0x91, 0x2018, "opening single quote", "'"},
    {0x92, 0x2019, "closing single quote", "'"},
    {0x93, 0x201C, "opening double quote", "\""},
    {0x94, 0x201D, "closing double quote", "\""},
    {0x96, 0x2013, "en dash", "-"},
    {0x97, 0x2014, "em dash", "-"},
};

const Cp1252Character* by_code_point(char32_t c) {
    for (const Cp1252Character& k : kCp1252)
        if (k.code_point == c) return &k;
    return nullptr;
}

char32_t decode(std::string_view s, std::string::size_type i, int length) {
    const auto byte = [&](int k) { return static_cast<unsigned char>(s[i + k]); };
    // The lead byte keeps its low 7 - length bits, and each continuation byte adds six more: for
    // C3 A9, 0xC3 & 0x1F = 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = byte(0) & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) c = (c << 6) | (byte(k) & 0x3F);
    return c;
}

// What a character of the text becomes, and how many of its bytes that
// takes; false when it has no Latin-1 form.
bool convert_at(std::string_view bytes, std::string::size_type i, std::string& to,
                std::string::size_type& used) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const int length = utf8_sequence(bytes, i);
    // A byte that starts no sequence is taken as a character of one byte, so the loop in to_latin1
    // always moves on.
    used = length ? length : 1;
    const char32_t c = length ? decode(bytes, i, length) : lead;
    if (c == 0xA0) {
        to = " ";
    } else if (!length) {
        const Cp1252Character* k = cp1252_character(lead);
        to = k ? k->instead : std::string(1, bytes[i]);
    } else if (c > 0xA0 && c <= 0xFF) {
        to = std::string(1, static_cast<char>(c));
    } else if (const Cp1252Character* k = by_code_point(c)) {
        to = k->instead;
    } else {
        // The original bytes go into to, so to_latin1 can both report the character and keep it in
        // the text.
        to = std::string(bytes.substr(i, length));
        return false;
    }
    return true;
}

}  // namespace

const Cp1252Character* cp1252_character(unsigned char byte) {
    for (const Cp1252Character& k : kCp1252)
        if (k.byte == byte) return &k;
    return nullptr;
}

int utf8_sequence(std::string_view s, std::string::size_type i) {
    const auto byte = [&](std::string::size_type k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int length = lead >= 0xC2 && lead <= 0xDF   ? 2
                 : lead >= 0xE0 && lead <= 0xEF ? 3
                 : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                : 0;
    // A sequence cut off by the end of the text, or whose later bytes are not 10xxxxxx, counts as
    // none; its lead byte is then taken as a single byte.
    if (length == 0 || i + length > s.size()) return 0;
    for (int k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

Conversion to_latin1(std::string_view bytes) {
    Conversion result;
    const std::string_view bom = "\xEF\xBB\xBF";
    std::string::size_type i = 0;
    if (bytes.substr(0, bom.size()) == bom) {
        i = bom.size();
        result.changed = result.lines = 1;
    }
    int line = 1, last_changed_line = i ? 1 : 0;
    std::string to;
    for (std::string::size_type used = 0; i < bytes.size(); i += used) {
        const bool converted = convert_at(bytes, i, to, used);
        if (!converted && !result.failed_line) {
            result.failed_line = line;
            result.failed = to;
        }
        // A character counts as changed when more than one byte was read or the output differs
        // from the byte: a plain Latin-1 byte counts nothing, while a raw 0xA0 turned into a space
        // counts.
        if (used > 1 || to != bytes.substr(i, 1)) {
            ++result.changed;
            if (last_changed_line != line) ++result.lines;
            last_changed_line = line;
        }
        result.text += to;
        // A newline is never part of a multi-byte sequence, so testing each character's first byte
        // counts every line.
        line += bytes[i] == '\n';
    }
    return result;
}

std::vector<int> lost_character_lines(std::string_view bytes) {
    const std::string_view replacement = "\xEF\xBF\xBD";
    std::vector<int> lines;
    int line = 1;
    std::string_view::size_type done = 0;
    for (auto at = bytes.find(replacement); at != std::string_view::npos;
         at = bytes.find(replacement, at + replacement.size())) {
        // Newlines are counted only since the previous match, so the text is scanned once; line
        // numbers only grow, so comparing with the last entry keeps each line once.
        line += static_cast<int>(std::count(bytes.begin() + done, bytes.begin() + at, '\n'));
        done = at;
        if (lines.empty() || lines.back() != line) lines.push_back(line);
    }
    return lines;
}

std::string line_list(const std::vector<int>& lines) {
    std::string list;
    for (std::size_t i = 0; i < lines.size(); ++i)
        list += (i == 0 ? "" : i + 1 == lines.size() ? " and " : ", ") + std::to_string(lines[i]);
    return list;
}

namespace {

// Says that characters were lost before the file came here, and where.
int report_lost(const std::string& path, const std::vector<int>& lines, std::ostream& err) {
    err << "abenteuer-check: " << path << ": the character \"\xEF\xBF\xBD\" (U+FFFD) stands on "
        << (lines.size() == 1 ? "line " : "lines ") << line_list(lines)
        << ": an editor wrote it where it could not read a character, so the characters that "
        << "stood there are lost and no conversion brings them back. Type them again on "
        << (lines.size() == 1 ? "that line" : "those lines")
        << ", then convert the file. Nothing was written.\n";
    return 2;
}

// Writes the converted bytes beside the file and puts them in its place,
// the old file kept under the first free backup name: at no moment is the
// file half written, and no earlier backup is written over.
bool replace_keeping(const std::string& path, const std::string& bytes, std::string& backup,
                     std::ostream& err) {
    struct stat old {};
    OutputFile fresh;
    // The new file gets the old one's permission bits before any byte is written; 07777 drops the
    // file-type bits of st_mode.
    if (stat(path.c_str(), &old) != 0 || !fresh.create(path, ReadFiles()) ||
        fchmod(fresh.descriptor(), old.st_mode & 07777) != 0 || !fresh.write(bytes)) {
        const OutputProblem& problem = fresh.problem();
        err << "abenteuer-check: "
            << (problem.why == OutputProblem::Why::none
                    ? "cannot write " + path + ": " + std::strerror(errno)
                    : describe(problem))
            << "; nothing was changed\n";
        return false;
    }
    OutputProblem problem;
    // The backup is taken before fresh.finish(); an empty name means keep_backup failed and filled
    // problem.
    backup = keep_backup(path, path + ".orig", problem);
    if (backup.empty() || !fresh.finish()) {
        // With a backup made, only finish failed, so its problem is the one shown.
        if (!backup.empty()) problem = fresh.problem();
        err << "abenteuer-check: " << describe(problem) << "; nothing was changed\n";
        return false;
    }
    return true;
}

}  // namespace

int fix_encoding(const std::string& path, std::ostream& out, std::ostream& err) {
    if (path.empty()) {
        err << "abenteuer-check: --fix-encoding needs the name of a file, not an empty one\n";
        return 2;
    }
    std::string bytes, problem;
    if (!read_world_file(path.c_str(), kLargestDataFile, bytes, problem)) {
        err << "abenteuer-check: " << path << ": " << problem << "\n";
        return 2;
    }
    // U+FFFD is valid UTF-8 with no Latin-1 form, so conversion would fail on it anyway; checking
    // it first lets the message say that the text is lost.
    if (const std::vector<int> lost = lost_character_lines(bytes); !lost.empty())
        return report_lost(path, lost, err);
    const Conversion c = to_latin1(bytes);
    if (c.failed_line) {
        err << "abenteuer-check: " << path << ":" << c.failed_line << ": the character \""
            << c.failed << "\" has no Latin-1 form, and the game cannot show it: write it "
            << "differently and convert again. Nothing was written.\n";
        return 2;
    }
    if (c.changed == 0) {
        out << path << ": nothing to convert, the file is Latin-1 already.\n";
        return 0;
    }
    std::string backup;
    if (!replace_keeping(path, c.text, backup, err)) return 2;
    out << path << ": converted " << c.changed << (c.changed == 1 ? " character" : " characters")
        << " on " << c.lines << (c.lines == 1 ? " line" : " lines")
        << " to Latin-1; the old file is kept as " << backup << ".\n";
    return 0;
}
