#ifndef ABENTEUER_FUZZ_TARGETS_H
#define ABENTEUER_FUZZ_TARGETS_H

// What the fuzzers feed bytes to. The regression test runs the same
// functions over every case the fuzzers ever found, so a finding stays fixed
// in the normal test run, without clang.

#include <cstddef>
#include <cstdint>

// The people file: the first line of the input is the name searched for,
// the rest is the file. Searches it twice and reads the whole conversation.
void fuzz_people_file(const uint8_t* data, size_t size);
// The level file: the first line of the input is the name looked up, the
// rest is the file. Reads the start line and the record, twice over.
void fuzz_level_file(const uint8_t* data, size_t size);
// A text game in the shipped world, fed the input as typed lines. The game
// must end at the end of its input, whatever the lines were.
void fuzz_text_game(const uint8_t* data, size_t size);
// Multi-line text drawn on a memory bitmap in the built-in font.
void fuzz_text(const uint8_t* data, size_t size);
// A world's picture as a BMP, a font as a PCX grid, a sound as a WAV: each
// checked, and decoded when the check lets it through.
void fuzz_bmp(const uint8_t* data, size_t size);
void fuzz_pcx_font(const uint8_t* data, size_t size);
void fuzz_wav(const uint8_t* data, size_t size);
// The intro file through the library's configuration reader, every line
// the intro shows drawn.
void fuzz_intro(const uint8_t* data, size_t size);
// The intro file through both readers, the library's and the game's own:
// the values of every key the intro asks must be the same.
void fuzz_intro_readers(const uint8_t* data, size_t size);

#endif
