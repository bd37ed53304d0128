#ifndef ABENTEUER_DATAFILE_H
#define ABENTEUER_DATAFILE_H

// Reading the world's text files. They are read as bytes; a carriage return
// right before a line feed belongs to the line end, so that files saved with
// CR LF line ends read exactly like files with LF. A read error ends a read
// as the end of the file would; nothing here throws but a failed allocation.
//
// A world may come from anyone, so its files are outside input: only a
// regular file is opened (a FIFO would block, a device never end). What is
// kept of a file is bounded: the file itself, and each word and text read
// from it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <streambuf>
#include <string>
#include <vector>

// The largest data file (level, people, intro) any of the programs reads.
constexpr std::uint64_t kLargestDataFile = std::uint64_t{64} << 20;
// The intro: fifty short lines and a question. Anything near this size is no
// intro, and not worth the memory the library's reader would give it.
constexpr std::uint64_t kLargestIntroFile = std::uint64_t{1} << 20;
// The most bytes kept of a word (a name, a path, a label) and of a text (a
// description, a page); the rest, up to the word's or the text's end, is
// read and skipped. Far more than a screen shows, far less than a file holds.
constexpr std::size_t kLongestWord = std::size_t{256} << 10;
constexpr std::size_t kLongestText = std::size_t{1} << 20;

// A regular file of at most limit bytes opened for reading, or null with
// the reason in problem: "missing", what else stands there ("a folder", "a
// FIFO"...), "file too large" or why it could not be opened.
std::FILE* open_world_file(const char* path, std::uint64_t limit, std::string& problem);

// A data file's bytes. Reads end at
// kLargestDataFile bytes, and a file that has grown beyond that since it was
// opened reads as empty: a data file too large to read is not read at all.
class DataFileBuffer : public std::streambuf {
  public:
    DataFileBuffer() = default;
    ~DataFileBuffer() override;
    DataFileBuffer(const DataFileBuffer&) = delete;
    DataFileBuffer& operator=(const DataFileBuffer&) = delete;

    bool open(const char* path, std::string& problem);
    void close();
    bool is_open() const { return file != nullptr; }

  protected:
    int_type underflow() override;
    pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode mode) override;
    pos_type seekpos(pos_type pos, std::ios::openmode mode) override;

  private:
    std::FILE* file = nullptr;
    bool too_large = false;
    std::streamoff next = 0;  // where the byte after the buffered ones stands
    std::vector<char> block;
};

// A data file opened for reading.
class DataFile : public std::istream {
  public:
    DataFile() : std::istream(&buffer) {}
    void close() { buffer.close(); }
    bool is_open() const { return buffer.is_open(); }

  private:
    friend bool open_datafile(DataFile&, const char*, std::string*);
    DataFileBuffer buffer;
};

// Opens a data file for reading from its first byte. False, with the reason
// in problem when given, when it is missing, is no regular file, is larger
// than kLargestDataFile or cannot be opened.
bool open_datafile(DataFile& file, const char* path, std::string* problem = nullptr);

// Reads a whole regular file of at most limit bytes. False, with the reason
// in problem, as open_world_file gives it, or "read error".
bool read_world_file(const char* path, std::uint64_t limit, std::string& bytes,
                     std::string& problem);

// Back to the first byte, whatever the last read left behind.
void rewind_stream(std::istream& in);
// One line without its line end. False when the file has ended before it.
bool read_line(std::istream& in, std::string& line);
// Reads from the top of the file up to and including the first line that
// equals wanted, as read_line gives lines, and leaves the stream where
// read_line would have left it. False, at the end of the file, when no line
// is equal. Lines are compared where they lie in large blocks of the file
// instead of being copied out one by one: a lookup scans the whole file.
bool find_line(std::istream& in, const std::string& wanted);
// Everything up to the next stop byte, which is consumed and not stored,
// and of that the first kLongestText bytes (before CR LF is folded). False
// when the file ended first; text then holds what was left.
bool read_until(std::istream& in, char stop, std::string& text);
// Skips white space, then reads up to the next white space, keeping the
// first kLongestWord bytes. False when the file has ended first; word is
// then left as it was.
bool read_word(std::istream& in, std::string& word);

#endif
