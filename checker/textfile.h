#ifndef ABENTEUER_CHECK_TEXTFILE_H
#define ABENTEUER_CHECK_TEXTFILE_H

// A world file held whole, so that every byte the game's readers reach can be
// named by its line.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

class TextFile {
  public:
    // False when the file is missing, is no regular file, cannot be read or
    // is larger than limit; problem() then says which.
    bool load(const std::string& path, std::uint64_t limit);
    const std::string& problem() const { return failure; }
    void set_bytes(std::string bytes);

    const std::string& bytes() const { return data; }
    // The file's lines as the game's line reader gives them (CR LF folded).
    const std::vector<std::string>& lines() const { return line_texts; }
    // 1-based line of the byte at offset; the end of the file counts as the last line.
    int line_of(std::streamoff offset) const;
    // Offset of the first byte of a 1-based line (the file's size past the end).
    std::streamoff start_of(int line) const;

  private:
    std::string data;
    std::string failure;
    std::vector<std::string> line_texts;
    std::vector<std::streamoff> starts;
};

// Where a stream stands, the end of the file when it has run out.
std::streamoff position(std::istream& in, const TextFile& file);

// "<name>" with no white space: what the readers take for a header line.
bool is_header_form(const std::string& line);
// A line that looks like a header but holds blanks or tabs, so that no
// lookup can ever match it.
bool is_blank_header(const std::string& line);
// The name between "<" and ">" of a header-form line.
std::string header_name(const std::string& line);

#endif
