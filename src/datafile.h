#ifndef ABENTEUER_DATAFILE_H
#define ABENTEUER_DATAFILE_H

// Reading the world's text files. They are read as bytes; a carriage return
// right before a line feed belongs to the line end, so that files saved with
// CR LF line ends read exactly like files with LF. A read error ends a read
// as the end of the file would; nothing here throws.

#include <cstddef>
#include <fstream>
#include <istream>
#include <string>

// Opens a data file for reading. False when it is missing or cannot be read
// (a folder in its place, a read error).
bool open_datafile(std::ifstream& file, const char* path);

// Reads a whole regular file of at most limit bytes. False, with the reason
// in problem, for a missing, unreadable or too large file.
bool read_world_file(const char* path, std::size_t limit, std::string& bytes, std::string& problem);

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
// Everything up to the next stop byte, which is consumed and not stored.
// False when the file ended first; text then holds what was left.
bool read_until(std::istream& in, char stop, std::string& text);
// Skips white space, then reads up to the next white space. False when the
// file has ended first; word is then left as it was.
bool read_word(std::istream& in, std::string& word);

#endif
