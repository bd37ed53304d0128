#ifndef ABENTEUER_CHECK_ENCODING_H
#define ABENTEUER_CHECK_ENCODING_H

// The world's texts are Latin-1, one byte per character. Editors write
// UTF-8, or Windows-1252's typographic punctuation, which the built-in font
// of the descriptions does not have: this turns such a text into one that
// every font of the game draws.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// A Windows-1252 character of the bytes 0x80 to 0x9F that editors write
// most, and the plain text every font of the game draws in its place.
struct Cp1252Character {
    unsigned char byte;
    char32_t code_point;  // the character's number in Unicode
    const char* name;
    const char* instead;
};
// Null for the other bytes.
const Cp1252Character* cp1252_character(unsigned char byte);

// The length of a UTF-8 multi-byte sequence at i, 0 when there is none.
int utf8_sequence(std::string_view s, std::string::size_type i);

struct Conversion {
    std::string text;     // the converted bytes
    int changed = 0;      // characters converted or replaced
    int lines = 0;        // on how many lines
    int failed_line = 0;  // the first line with a character that has no
    std::string failed;   // Latin-1 form, and that character in UTF-8
};

// Every UTF-8 character as its Latin-1 byte, a byte-order mark dropped;
// typographic quotes, dashes, the ellipsis, the euro sign and the no-break
// space, written in UTF-8 or as Windows-1252 bytes, as the plain text of
// cp1252_character. Bytes that are no UTF-8 are Latin-1 already and stay,
// so that a file with a few lines in UTF-8 converts too.
Conversion to_latin1(std::string_view bytes);

// The lines that hold U+FFFD, the character an editor writes where it
// could not read one: what stood there is lost.
std::vector<int> lost_character_lines(std::string_view bytes);
// "3", "3 and 7", "3, 7 and 9".
std::string line_list(const std::vector<int>& lines);

// Converts the file in place: reads it whole, converts it, and only when
// every character converted writes the result, keeping the old file beside
// it under the first free name of FILE.orig, FILE.orig.1, ... A file in
// which characters were lost already (U+FFFD) is not converted. Reports on out and err; the exit
// status: 0 when the file was converted or needed nothing, 2 when nothing was written.
int fix_encoding(const std::string& path, std::ostream& out, std::ostream& err);

#endif
