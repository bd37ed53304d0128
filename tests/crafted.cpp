/*
 * Builds picture, font and sound files byte by byte in memory, for tests to write out and feed to
 * the game's loaders. Multi-byte fields go in least significant byte first. The BMP, PCX and WAV
 * makers each share one header writer with their hostile variants. Those variants differ only in
 * the sizes, counts or lengths they claim against the bytes that follow. Fonts are grids in colour
 * 255 with cell interiors 0 and glyph pixels 1, run-length coded, with an 8-bit palette appended.
 */
#include "crafted.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace crafted {

namespace {

// Only the low 16 bits of v are written; put16(s, 0x12345) gives the bytes 0x45, 0x23.
void put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8 & 0xFF);
}

void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// Filler bytes (i * 37 + 7) mod 256, so neighbours differ: 7, 44, 81, 118, and so on; n of 0 gives
// an empty string.
std::string pattern(std::size_t n) {
    std::string p(n, 0);
    for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<char>(i * 37 + 7);
    return p;
}

std::string bmp_with_palette(int w, int h, int bits, int compression, int colours,
                             const std::string& pixels) {
    std::string s = "BM";
    // Pixels start after the 14-byte file header, the 40-byte info header and four bytes per
    // palette entry: 256 colours put them at 54 + 1024 = 1078.
    const uint32_t offset = 54 + 4 * colours;
    put32(s, offset + static_cast<uint32_t>(pixels.size()));
    put32(s, 0);
    put32(s, offset);
    put32(s, 40);
    put32(s, static_cast<uint32_t>(w));
    put32(s, static_cast<uint32_t>(h));
    put16(s, 1);
    put16(s, static_cast<uint32_t>(bits));
    put32(s, static_cast<uint32_t>(compression));
    put32(s, static_cast<uint32_t>(pixels.size()));
    put32(s, 2835);
    put32(s, 2835);
    put32(s, 0);
    put32(s, 0);
    for (int i = 0; i < colours; ++i) {
        s += static_cast<char>(i * 3);
        s += static_cast<char>(i * 5);
        s += static_cast<char>(i * 7);
        s += '\0';
    }
    return s + pixels;
}

// The grid: colour 255 around and between three cells of 0, each with one
// glyph pixel of colour 1.
const int kGridW = 13, kGridH = 6;

std::string grid_pixels() {
    // Cells span x 1-3, 5-7 and 9-11 over rows 1-4, with a column of 255 between them; the glyph
    // pixels land in row 2 at x 2, 6 and 11, the third shifted one right.
    std::string px(kGridW * kGridH, static_cast<char>(255));
    for (int c = 0; c < 3; ++c)
        for (int y = 1; y < 5; ++y)
            for (int x = 1 + c * 4; x < 4 + c * 4; ++x) px[y * kGridW + x] = 0;
    for (int c = 0; c < 3; ++c) px[2 * kGridW + 2 + c * 4 + (c == 2)] = 1;
    return px;
}

std::string pcx_header(int planes, int bytes_per_line, int xmax, int ymax) {
    std::string s;
    s += '\x0a';
    s += '\x05';
    s += '\x01';
    s += '\x08';
    for (uint32_t v : {0u, 0u, static_cast<uint32_t>(xmax), static_cast<uint32_t>(ymax), 72u, 72u})
        put16(s, v);
    s += std::string(48, '\0');
    s += '\0';
    s += static_cast<char>(planes);
    put16(s, static_cast<uint32_t>(bytes_per_line));
    put16(s, 1);
    return s + std::string(58, '\0');
}

std::string pcx_palette() {
    std::string s(1, '\x0c');
    for (int i = 0; i < 768; ++i) s += static_cast<char>(i / 3);
    return s;
}

// Each byte alone; those that look like a run's count go as a run of one.
std::string pcx_runs(const std::string& px) {
    std::string out;
    for (char c : px) {
        // A byte with both top bits set would read as a count, so it gets 0xC1, a count of one,
        // before it: 0xC5 becomes 0xC1 0xC5.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0xC0) out += '\xc1';
        out += c;
    }
    return out;
}

// Run-length coded a line at a time, as the decoder reads it: runs of up
// to 63 equal bytes, a byte that looks like a run's count as a run of one.
std::string pcx_rle(const std::string& px, int w, int h) {
    std::string out;
    for (int y = 0; y < h; ++y) {
        const char* row = px.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w;) {
            int n = 1;
            while (x + n < w && n < 63 && row[x + n] == row[x]) ++n;
            // Four bytes of 0 become 0xC4 0x00; a lone 0x05 goes as itself.
            if (n > 1 || (static_cast<unsigned char>(row[x]) & 0xC0) == 0xC0)
                out += static_cast<char>(0xC0 | n);
            out += row[x];
            x += n;
        }
    }
    return out;
}

std::string wav_file(int channels, int bits, const std::string& data, uint32_t data_claim) {
    // block is the bytes of one frame: two channels of 16 bits give 4, and a byte rate of 22050 *
    // 4 = 88200.
    const uint32_t rate = 22050, block = static_cast<uint32_t>(channels * bits / 8);
    std::string body = "WAVEfmt ";
    put32(body, 16);
    put16(body, 1);
    put16(body, static_cast<uint32_t>(channels));
    put32(body, rate);
    put32(body, rate * block);
    put16(body, block);
    put16(body, static_cast<uint32_t>(bits));
    body += "data";
    // The data size is written as given, apart from the bytes that follow, so a chunk can claim
    // more than the file holds.
    put32(body, data_claim);
    body += data;
    std::string s = "RIFF";
    // The RIFF size counts everything after its own field, from "WAVE" on.
    put32(s, static_cast<uint32_t>(body.size()));
    return s + body;
}

}  // namespace

std::string bmp(int w, int h, int bits) {
    // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits are 9 bytes, and (72 + 31)
    // / 32 * 4 gives 12.
    const std::size_t row = (static_cast<std::size_t>(w) * bits + 31) / 32 * 4;
    return bmp_with_palette(w, h, bits, 0, bits <= 8 ? 1 << bits : 0, pattern(row * h));
}

std::string bmp_claiming(int w, int h, int bits, int compression, const std::string& pixels) {
    return bmp_with_palette(w, h, bits, compression, bits <= 8 ? 1 << bits : 0, pixels);
}

std::string pcx_font() { return pcx_font_with(1, kGridW, kGridW - 1, kGridH - 1); }

std::string pcx_font_with(int planes, int bytes_per_line, int xmax, int ymax) {
    return pcx_header(planes, bytes_per_line, xmax, ymax) + pcx_runs(grid_pixels()) + pcx_palette();
}

std::string pcx_one_cell_font(int w, int h) {
    const int gw = w + 2, gh = h + 2;
    std::string px(static_cast<std::size_t>(gw) * gh, static_cast<char>(255));
    // A border of 255 one pixel wide around the single cell, whose w x h pixels are all colour 1.
    for (int y = 1; y <= h; ++y) px.replace(static_cast<std::size_t>(y) * gw + 1, w, w, '\x01');
    return pcx_header(1, gw, gw - 1, gh - 1) + pcx_runs(px) + pcx_palette();
}

std::string pcx_grid_font(int w, int h, int cells, int per_row, bool inked) {
    // Example: 5 cells of 3x4, 4 per row, make 2 rows in a grid 4 * 4 + 1 = 17 wide and 2 * 5 + 1
    // = 11 tall; cell 4 starts at (1, 6).
    const int rows = (cells + per_row - 1) / per_row;
    const int width = std::min(cells, per_row) * (w + 1) + 1, height = rows * (h + 1) + 1;
    std::string px(static_cast<std::size_t>(width) * height, static_cast<char>(255));
    for (int i = 0; i < cells; ++i) {
        const int x0 = i % per_row * (w + 1) + 1, y0 = i / per_row * (h + 1) + 1;
        for (int y = y0; y < y0 + h; ++y)
            std::fill_n(px.begin() + static_cast<std::ptrdiff_t>(y) * width + x0, w, '\0');
        if (inked && i > 0) px[static_cast<std::size_t>(y0) * width + x0] = 1;
    }
    return pcx_header(1, width, width - 1, height - 1) + pcx_rle(px, width, height) + pcx_palette();
}

std::string wav(int channels, int bits, int frames) {
    const std::string data = pattern(static_cast<std::size_t>(frames) * channels * bits / 8);
    return wav_file(channels, bits, data, static_cast<uint32_t>(data.size()));
}

// 65536 * 65537 = 4295032832 pixels, more than 32 bits can count, with 4096 bytes after the
// header.
std::string bmp_8bit_overflowing() { return bmp_claiming(65536, 65537, 8, 0, pattern(4096)); }

std::string bmp_rle8_cut_short() {
    // Two runs of five, then the data ends without an end-of-picture code.
    return bmp_claiming(64, 64, 8, 1, std::string("\x05\x01\x05\x02", 4));
}

// At 24 bits the header claims 1.2 billion pixel bytes; 60000 follow.
std::string bmp_20000() { return bmp_claiming(20000, 20000, 24, 0, pattern(60000)); }

std::string pcx_three_planes() { return pcx_font_with(3, kGridW, kGridW - 1, kGridH - 1); }

std::string pcx_header_only() { return pcx_header(1, kGridW, kGridW - 1, kGridH - 1); }

std::string pcx_zero_bytes_per_line() { return pcx_font_with(1, 0, kGridW - 1, kGridH - 1); }

// The header claims 65535 x 65535 pixels, while the 13x6 grid's bytes and the palette follow.
std::string pcx_grid_65535() { return pcx_font_with(1, 65535, 65534, 65534); }

std::string wav_cut_short() { return wav_file(1, 16, pattern(300), 100000); }

// 99 bytes where a stereo 8-bit frame takes 2, so the last frame is half there.
std::string wav_odd_stereo() { return wav_file(2, 8, pattern(99), 99); }

}  // namespace crafted
