#ifndef ABENTEUER_CHECK_TEXTFILE_H
#define ABENTEUER_CHECK_TEXTFILE_H

// A world file held whole, so that every byte the game's readers reach can be
// named by its line. The file is read once; its lines are found in one pass
// and looked at where they stand, and the header lines are indexed, so that
// checking a world takes time in proportion to its size.

#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TextFile {
  public:
    // False when the file is missing, is no regular file, cannot be read or
    // is larger than limit; problem() then says which.
    bool load(const std::string& path, std::uint64_t limit);
    const std::string& problem() const { return failure; }
    void set_bytes(std::string bytes);

    const std::string& bytes() const { return data; }
    int line_count() const { return static_cast<int>(lines); }
    // A 1-based line as the game's line reader gives it (CR LF folded), valid
    // until the file's bytes change.
    std::string_view line(int number) const;
    // 1-based line of the byte at offset; the end of the file counts as the last line.
    int line_of(std::streamoff offset) const;
    // Offset of the first byte of a 1-based line (the file's size past the end).
    std::streamoff start_of(int line) const;

    // The first line that is exactly header, as the game's lookup finds it,
    // and how many lines are; header starts with "<". 0 when there is none.
    int first_line_equal(std::string_view header) const;
    int count_lines_equal(std::string_view header) const;

  private:
    using Entry = std::pair<std::size_t, int>;  // (hash of the line, its number)
    void index_headers();
    std::pair<std::vector<Entry>::const_iterator, std::vector<Entry>::const_iterator> equal_to(
        std::string_view header) const;

    std::string data;
    std::string failure;
    std::size_t lines = 0;
    std::vector<std::streamoff> starts;
    // Every line that starts with "<", by hash, text and number.
    std::vector<Entry> headers;
};

// An input stream over bytes held elsewhere, which must outlive it: reading
// from any place in them copies nothing.
class ByteStream : public std::istream {
  public:
    explicit ByteStream(const std::string& bytes) : std::istream(&buffer), buffer(bytes) {}

  private:
    class Buffer : public std::streambuf {
      public:
        explicit Buffer(const std::string& bytes);

      protected:
        pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode mode) override;
        pos_type seekpos(pos_type pos, std::ios::openmode mode) override;
    };
    Buffer buffer;
};

// Where a stream stands, the end of the file when it has run out.
std::streamoff position(std::istream& in, const TextFile& file);

// "<name>" with no white space: what the readers take for a header line.
bool is_header_form(std::string_view line);
// A line that looks like a header but holds blanks or tabs, so that no
// lookup can ever match it.
bool is_blank_header(std::string_view line);
// The name between "<" and ">" of a header-form line.
std::string header_name(std::string_view line);

#endif
