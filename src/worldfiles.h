#ifndef ABENTEUER_WORLDFILES_H
#define ABENTEUER_WORLDFILES_H

// Every picture, font and sound of a world is outside input: a world may
// come from anyone. Allegro's own loaders trust the headers they read, so
// nothing reaches them unchecked. Each file is read into memory once (up to
// a size cap), its header is checked against itself and against the file's
// size, and only then does Allegro decode those same bytes from memory.
// A file that fails any check is treated exactly like a missing one: the
// loaders return null.

#include <allegro.h>

#include <string>

#include "datafile.h"

// Pictures (and a font's grid) are at most this wide and this high.
const int kLargestPicture = 4096;

// Why a file was turned away; problem is empty for a file that loads.
// A picture may still be shorter than its header says: it then loads with
// white rows at the top, and cut_short says so.
struct FileVerdict {
    std::string problem;
    bool cut_short = false;
};

// The checks alone, on bytes already read. A picture is a BMP or a PCX,
// chosen by its name's extension as Allegro's load_bitmap chooses.
FileVerdict check_bmp(const std::string& bytes);
FileVerdict check_pcx(const std::string& bytes);
FileVerdict check_wav(const std::string& bytes);

// Decoding of bytes that passed their check; null when Allegro fails.
BITMAP* decode_bmp(const std::string& bytes);
BITMAP* decode_pcx(const std::string& bytes);
// A grid font from an 8-bit PCX, glyph for glyph as load_font reads it.
// Null, with the reason in problem when given, for a grid whose layout the
// library's grid reader cannot be trusted with.
FONT* decode_pcx_font(const std::string& bytes, std::string* problem = nullptr);
SAMPLE* decode_wav(const std::string& bytes);

// The one way in for each kind of file. Null when the file is missing or
// cannot be loaded safely; verdict, when given, says why.
BITMAP* load_picture(const char* path, FileVerdict* verdict = nullptr);
FONT* load_picture_font(const char* path, FileVerdict* verdict = nullptr);
SAMPLE* load_sound(const char* path, FileVerdict* verdict = nullptr);

#endif
