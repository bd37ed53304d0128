#ifndef ABENTEUER_TESTS_CRAFTED_H
#define ABENTEUER_TESTS_CRAFTED_H

// Pictures, fonts and sounds built byte by byte: well-formed ones of each
// variant the game accepts, and the hostile ones that once broke the
// library's loaders.

#include <string>

namespace crafted {

// An uncompressed BMP of 1, 4, 8, 24 or 32 bits with a full palette where
// it has one; pixel bytes follow a fixed pattern.
std::string bmp(int w, int h, int bits);
// A BMP header claiming w x h at bits with that compression, then pixels.
std::string bmp_claiming(int w, int h, int bits, int compression, const std::string& pixels);
// An 8-bit PCX grid font of three cells (space, "!", "\""), each 3x4 pixels
// with one glyph pixel.
std::string pcx_font();
// The same grid with its header's planes, bytes per line or size changed.
std::string pcx_font_with(int planes, int bytes_per_line, int xmax, int ymax);
// A grid font of one cell, the space, w x h pixels all set: as tall or as
// wide as a world's font may be.
std::string pcx_one_cell_font(int w, int h);
// An 8-bit PCX grid font of cells cells from the space on, each w x h, per_row
// to a row; when inked, every glyph but the space's has its top left pixel
// set and the rest empty.
std::string pcx_grid_font(int w, int h, int cells, int per_row, bool inked);
// A PCM WAV of frames frames.
std::string wav(int channels, int bits, int frames);

// The hostile ones.
std::string bmp_8bit_overflowing();  // 65536 x 65537 pixels of 8 bits
std::string bmp_rle8_cut_short();    // RLE8 data that stops after a few runs
std::string bmp_20000();             // claims 20000 x 20000 pixels
std::string pcx_three_planes();      // a font header claiming three planes
std::string pcx_header_only();       // a font header with nothing after it
std::string pcx_zero_bytes_per_line();
std::string pcx_grid_65535();  // a font grid claiming 65535 x 65535
std::string wav_cut_short();   // data chunk longer than the file
std::string wav_odd_stereo();  // 8-bit stereo data of an odd length

}  // namespace crafted

#endif
