/*
 * Checks world files byte by byte before the library decodes them: BMP and PCX pictures, PCX font
 * grids and PCM WAV sounds. The load functions pick a check by extension, read at most
 * kLargestFile bytes, run the check into a FileVerdict, and decode only bytes that pass. Decoding
 * reads from the same string through an in-memory PACKFILE. A failure leaves a problem text in the
 * verdict, and when the library itself fails a generic one is filled in.
 */
#include "worldfiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A full-size 32-bit BMP with a palette's room to spare.
const std::size_t kLargestFile = 72u << 20;
// The highest sample rate a world's sound may claim.
const uint32_t kHighestRate = 192000;

// Little-endian; bytes 0x34 0x12 give 0x1234. The caller must keep at + 1 inside b.
uint32_t u16_at(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

// Two little-endian halves; bytes 78 56 34 12 give 0x12345678.
uint32_t u32_at(const std::string& b, std::size_t at) {
    return u16_at(b, at) | u16_at(b, at + 2) << 16;
}

// The problem is set and the boolean flag is false.
FileVerdict refused(const char* problem) { return FileVerdict{problem, false}; }

// --- BMP: a BITMAPINFOHEADER, uncompressed, palette right before the pixels.

const std::size_t kBmpHeader = 14 + 40;

// The size test comes first, so every fixed-offset read below (up to offset 50) lies inside the 54
// header bytes.
const char* bmp_header_problem(const std::string& b) {
    if (b.size() < kBmpHeader || b[0] != 'B' || b[1] != 'M') return "not a BMP picture";
    if (u32_at(b, 14) != 40) return "BMP header of an unsupported kind";
    const int32_t width = static_cast<int32_t>(u32_at(b, 18));
    const int32_t height = static_cast<int32_t>(u32_at(b, 22));
    // A negative height, which marks a top-down BMP, is refused here too.
    if (width < 1 || height < 1) return "BMP picture with no pixels or stored top-down";
    if (width > kLargestPicture || height > kLargestPicture)
        return "BMP picture larger than 4096x4096 pixels";
    if (u16_at(b, 26) != 1) return "BMP picture with more than one plane";
    const uint32_t bits = u16_at(b, 28);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return "BMP picture with an unsupported number of bits per pixel";
    if (u32_at(b, 30) != 0) return "compressed BMP picture";
    // Four bytes per palette entry: 8 bits allow 4 << 8 = 1024 bytes, 1 bit allows 8, and 24 or 32
    // bits allow none.
    const uint32_t palette_room = bits <= 8 ? 4u << bits : 0;
    const uint32_t offset = u32_at(b, 10);
    // offset < kBmpHeader is tested first, so the subtraction cannot wrap. An 8-bit picture with a
    // full palette has offset 54 + 1024 = 1078.
    if (offset < kBmpHeader || offset - kBmpHeader > palette_room || (offset - kBmpHeader) % 4)
        return "BMP pixels not right after the header and palette";
    const uint32_t used = u32_at(b, 46);
    // For offset 1078 the palette holds (1078 - 54) / 4 = 256 entries, so the used-colours field
    // must be 0 or 256.
    if (used != 0 && used != (offset - kBmpHeader) / 4)
        return "BMP palette size contradicts header";
    // Only the start is checked here; pixels missing at the end only set cut_short in check_bmp.
    if (offset > b.size()) return "BMP pixels begin after the end of the file";
    return nullptr;
}

// Bytes of pixel data the header promises, rows padded to four bytes.
uint64_t bmp_pixel_bytes(const std::string& b) {
    // Rows are padded to 32 bits: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes per row.
    const uint64_t row = (uint64_t{u32_at(b, 18)} * u16_at(b, 28) + 31) / 32 * 4;
    return row * u32_at(b, 22);
}

// --- PCX: 8 bits, one plane, run-length coded, 256-colour palette at the end.

const std::size_t kPcxHeader = 128;
// One marker byte followed by 256 colours of three bytes each.
const std::size_t kPcxPalette = 769;

const char* pcx_header_problem(const std::string& b) {
    if (b.size() < kPcxHeader + kPcxPalette || b[0] != 10 || b[2] != 1)
        return "not a run-length coded PCX picture";
    if (b[3] != 8 || b[65] != 1) return "PCX picture that is not 8 bits in one plane";
    // The corners are inclusive, so the width is x1 - x0 + 1.
    const uint32_t x0 = u16_at(b, 4), y0 = u16_at(b, 6), x1 = u16_at(b, 8), y1 = u16_at(b, 10);
    if (x1 < x0 || y1 < y0) return "PCX picture with no pixels";
    // x1 - x0 is the width minus one, so this refuses a width or height above kLargestPicture.
    if (x1 - x0 >= static_cast<uint32_t>(kLargestPicture) ||
        y1 - y0 >= static_cast<uint32_t>(kLargestPicture))
        return "PCX picture larger than 4096x4096 pixels";
    const uint32_t per_line = u16_at(b, 66);
    // Each line holds the width's bytes, or one more as padding: width 5 allows 5 or 6.
    if (per_line < x1 - x0 + 1 || per_line > x1 - x0 + 2)
        return "PCX bytes per line do not match its width";
    if (static_cast<unsigned char>(b[b.size() - kPcxPalette]) != 12)
        return "PCX picture without its 256-colour palette at the end";
    return nullptr;
}

// Walks the runs the way the decoder consumes them, line by line (a run
// never carries over into the next line), and proves that every line ends
// before the palette and that the first palette marker after the pixels is
// the one at the end.
const char* pcx_runs_problem(const std::string& b) {
    // end is where the palette marker sits; no run may reach it.
    const std::size_t end = b.size() - kPcxPalette;
    const uint32_t per_line = u16_at(b, 66);
    // y1 >= y0 was checked in pcx_header_problem, so this count does not wrap.
    const uint32_t lines = u16_at(b, 10) - u16_at(b, 6) + 1;
    std::size_t at = kPcxHeader;
    for (uint32_t y = 0; y < lines; ++y) {
        // x counts the decoded bytes of the line; a run that goes past per_line ends the line.
        for (uint32_t x = 0; x < per_line;) {
            if (at >= end) return "PCX picture data cut short";
            const unsigned char code = static_cast<unsigned char>(b[at++]);
            // A byte with both top bits clear is one literal pixel. Otherwise its low six bits are
            // a count for the next byte: 0xC5 followed by a value gives five pixels.
            if ((code & 0xC0) != 0xC0) {
                ++x;
                continue;
            }
            if (at >= end) return "PCX picture data cut short";
            ++at;
            x += code & 0x3F;
        }
    }
    // The first byte 12 at or after the last run must be the palette marker itself.
    if (b.find('\x0c', at) != end) return "PCX picture with stray bytes before its palette";
    return nullptr;
}

// --- A font's grid: every pixel not of colour 255 lies in a cell, a
// rectangle with a ring of 255 all round; the cells of a row of the grid
// share their top and height, and the rows do not overlap. The library's
// grid reader trusts the layout (a grid without a single cell crashes it),
// so only such a grid reaches it, with at most one cell per character from
// the space to 255.

const unsigned char kGridColour = 255;
// One cell for each character from 32 to 255: 224 at most.
const int kMostCells = 256 - ' ';

struct Cell {
    int x, y, w, h;
};

// Anything outside the bitmap counts as grid colour, so the walks below stop at the edges.
bool grid_at(BITMAP* grid, int x, int y) {
    return x < 0 || y < 0 || x >= grid->w || y >= grid->h || grid->line[y][x] == kGridColour;
}

// The cell whose top left pixel is (x, y), or w 0 when it is no rectangle
// with its ring.
Cell cell_from(BITMAP* grid, int x, int y) {
    // The width and height are found by walking right and down to the first grid pixel.
    Cell c{x, y, 0, 0};
    while (!grid_at(grid, x + c.w, y)) ++c.w;
    while (!grid_at(grid, x, y + c.h)) ++c.h;
    // The ring needs a row and a column on every side inside the bitmap.
    if (x < 1 || y < 1 || x + c.w >= grid->w || y + c.h >= grid->h) return Cell{x, y, 0, 0};
    // Every ring pixel must be grid colour and every inner pixel must not, including at the
    // corners.
    for (int j = -1; j <= c.h; ++j)
        for (int i = -1; i <= c.w; ++i) {
            const bool ring = i < 0 || j < 0 || i == c.w || j == c.h;
            if (grid_at(grid, x + i, y + j) != ring) return Cell{x, y, 0, 0};
        }
    return c;
}

const char* grid_problem(BITMAP* grid) {
    if (bitmap_color_depth(grid) != 8) return "font grid that is not 8 bits";
    // Pixels of cells already found are marked, so that a cell's inner pixels are not taken for
    // new cells.
    std::vector<char> seen(static_cast<std::size_t>(grid->w) * grid->h, 0);
    std::vector<Cell> cells;
    for (int y = 0; y < grid->h; ++y)
        for (int x = 0; x < grid->w; ++x) {
            // The scan runs row by row, so the first unmarked non-grid pixel is always the
            // top-left of a new cell.
            if (grid_at(grid, x, y) || seen[static_cast<std::size_t>(y) * grid->w + x]) continue;
            const Cell c = cell_from(grid, x, y);
            if (c.w == 0) return "font grid with a cell that is no rectangle in a frame";
            if (!cells.empty()) {
                const Cell& last = cells.back();
                // A cell with the same top must have the same height. Otherwise it must start
                // below the last row's ring: after top 1 and height 8, the next top is at least
                // 10.
                if (c.y == last.y ? c.h != last.h : c.y <= last.y + last.h)
                    return "font grid whose cells are not in rows";
            }
            if (cells.size() == static_cast<std::size_t>(kMostCells))
                return "font grid with more cells than characters";
            cells.push_back(c);
            for (int j = 0; j < c.h; ++j)
                std::fill_n(seen.begin() + static_cast<std::ptrdiff_t>(y + j) * grid->w + x, c.w,
                            1);
        }
    // A grid without a single cell is refused here, before it can reach the library.
    return cells.empty() ? "font grid without a cell" : nullptr;
}

// --- WAV: PCM in one "fmt " and one "data" chunk, chunks filling the file.

struct WavFormat {
    bool seen = false;
    uint32_t block = 0;
};

const char* wav_format_problem(const std::string& b, std::size_t at, uint32_t length,
                               WavFormat& format) {
    if (format.seen) return "WAV sound with two formats";
    // The length is checked before the reads below; the caller has already made sure the chunk
    // lies inside the file.
    if (length < 16) return "WAV format chunk too short";
    const uint32_t channels = u16_at(b, at + 2), rate = u32_at(b, at + 4);
    const uint32_t bits = u16_at(b, at + 14);
    if (u16_at(b, at) != 1) return "WAV sound that is not plain PCM";
    if (channels != 1 && channels != 2) return "WAV sound neither mono nor stereo";
    if (bits != 8 && bits != 16) return "WAV sound neither 8 nor 16 bits";
    if (rate < 1 || rate > kHighestRate) return "WAV sample rate out of range";
    // Bytes per frame: stereo at 16 bits gives 4. At 44100 Hz, the byte-rate field must then be
    // 176400.
    format.block = channels * bits / 8;
    if (u16_at(b, at + 12) != format.block || u32_at(b, at + 8) != rate * format.block)
        return "WAV format fields contradict each other";
    format.seen = true;
    return nullptr;
}

const char* wav_problem(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return "not a WAV sound";
    // The RIFF size counts everything after its first eight bytes.
    if (u32_at(b, 4) != b.size() - 8) return "WAV length contradicts the file's size";
    WavFormat format;
    bool data = false;
    for (std::size_t at = 12; at < b.size();) {
        if (b.size() - at < 8) return "WAV chunk header cut short";
        const uint32_t length = u32_at(b, at + 4);
        // The test uses subtraction, so a huge length cannot overflow at + 8 + length.
        if (length > b.size() - at - 8) return "WAV chunk longer than the file";
        const std::string id = b.substr(at, 4);
        at += 8;
        if (id == "fmt ") {
            if (const char* p = wav_format_problem(b, at, length, format)) return p;
        } else if (id == "data") {
            // The data chunk must come after the format chunk and appear only once.
            if (!format.seen || data) return "WAV sound data without a format or twice";
            // An empty data chunk, or a partial frame, is refused.
            if (length == 0 || length % format.block) return "WAV sound data of an odd length";
            data = true;
        }
        at += length;
    }
    return data ? nullptr : "WAV sound without data";
}

// --- Decoding from memory: a PACKFILE that reads a string.

struct MemoryFile {
    // A reference into the caller's string; from_memory keeps it alive until the PACKFILE is
    // closed.
    const std::string& bytes;
    std::size_t at;
};

MemoryFile& of(void* user) { return *static_cast<MemoryFile*>(user); }

int mem_close(void*) { return 0; }
int mem_getc(void* user) {
    MemoryFile& m = of(user);
    return m.at < m.bytes.size() ? static_cast<unsigned char>(m.bytes[m.at++]) : EOF;
}
int mem_ungetc(int c, void* user) {
    MemoryFile& m = of(user);
    // This only steps back; the byte read next is the string's own byte at that position.
    if (m.at == 0) return EOF;
    --m.at;
    return c;
}
long mem_read(void* p, long n, void* user) {
    MemoryFile& m = of(user);
    // Clamped to the bytes left; a negative n reads nothing.
    const std::size_t k = std::min(n < 0 ? 0 : static_cast<std::size_t>(n), m.bytes.size() - m.at);
    std::memcpy(p, m.bytes.data() + m.at, k);
    m.at += k;
    return static_cast<long>(k);
}
// Writing is refused: the file is read-only.
int mem_putc(int, void*) { return EOF; }
long mem_write(const void*, long, void*) { return 0; }
int mem_seek(void* user, int offset) {
    MemoryFile& m = of(user);
    // Seeks go forward only, and never past the end.
    if (offset < 0 || static_cast<std::size_t>(offset) > m.bytes.size() - m.at) return -1;
    m.at += offset;
    return 0;
}
int mem_eof(void* user) { return of(user).at >= of(user).bytes.size(); }
int mem_error(void*) { return 0; }

PACKFILE_VTABLE kMemoryVtable = {mem_close, mem_getc, mem_ungetc, mem_read, mem_putc,
                                 mem_write, mem_seek, mem_eof,    mem_error};

template <typename T, typename Decode>
T* from_memory(const std::string& bytes, Decode decode) {
    MemoryFile m{bytes, 0};
    // m lives on this frame for the whole decode.
    PACKFILE* f = pack_fopen_vtable(&kMemoryVtable, &m);
    if (!f) return nullptr;
    T* result = decode(f);
    pack_fclose(f);
    return result;
}

// The part after the last dot, compared case-insensitively: "A.PCX" matches "pcx". A path without
// a dot matches nothing.
bool has_extension(const char* path, const char* ext) {
    const char* dot = std::strrchr(path, '.');
    if (!dot) return false;
    std::string lower(dot + 1);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == ext;
}

// Reads and checks; true when the bytes may be decoded.
bool read_and_check(const char* path, FileVerdict (*check)(const std::string&), std::string& bytes,
                    FileVerdict* verdict) {
    // read_world_file writes its own problem text on failure, and the check is then skipped.
    FileVerdict v;
    if (read_world_file(path, kLargestFile, bytes, v.problem)) v = check(bytes);
    // Only a problem text refuses; a BMP marked cut_short is still decoded.
    const bool ok = v.problem.empty();
    // verdict may be null when the caller wants only the result.
    if (verdict) *verdict = std::move(v);
    return ok;
}

template <typename T>
T* decoded_or_failed(T* result, FileVerdict* verdict) {
    // An earlier, more precise problem is never replaced.
    if (!result && verdict && verdict->problem.empty())
        verdict->problem = "Allegro could not decode it";
    return result;
}

}  // namespace

FileVerdict check_bmp(const std::string& bytes) {
    if (const char* p = bmp_header_problem(bytes)) return refused(p);
    FileVerdict v;
    // A 3×2 picture at 24 bits promises 2 × 12 = 24 pixel bytes; fewer after the offset set
    // cut_short.
    v.cut_short = bytes.size() - u32_at(bytes, 10) < bmp_pixel_bytes(bytes);
    return v;
}

FileVerdict check_pcx(const std::string& bytes) {
    if (const char* p = pcx_header_problem(bytes)) return refused(p);
    // The header check runs first, so the run walk reads only inside the file.
    if (const char* p = pcx_runs_problem(bytes)) return refused(p);
    return FileVerdict{};
}

FileVerdict check_wav(const std::string& bytes) {
    if (const char* p = wav_problem(bytes)) return refused(p);
    return FileVerdict{};
}

BITMAP* decode_bmp(const std::string& bytes) {
    // Colours a palette leaves out are black, not whatever the stack held.
    PALETTE palette = {};
    return from_memory<BITMAP>(bytes, [&](PACKFILE* f) { return load_bmp_pf(f, palette); });
}

BITMAP* decode_pcx(const std::string& bytes) {
    PALETTE palette = {};
    return from_memory<BITMAP>(bytes, [&](PACKFILE* f) { return load_pcx_pf(f, palette); });
}

FONT* decode_pcx_font(const std::string& bytes, std::string* problem) {
    // As load_bitmap_font does it: the 8-bit grid stays 8-bit.
    const int conversion = get_color_conversion();
    set_color_conversion(COLORCONV_MOST | COLORCONV_KEEP_TRANS);
    BITMAP* grid = decode_pcx(bytes);
    set_color_conversion(conversion);
    if (!grid) return nullptr;
    const char* wrong = grid_problem(grid);
    // Only a grid that passed reaches grab_font_from_bitmap; the grid is destroyed either way.
    FONT* f = wrong ? nullptr : grab_font_from_bitmap(grid);
    destroy_bitmap(grid);
    // Only a refused grid reports here; a failed decode is left to decoded_or_failed.
    if (wrong && problem) *problem = wrong;
    return f;
}

SAMPLE* decode_wav(const std::string& bytes) {
    return from_memory<SAMPLE>(bytes, [](PACKFILE* f) { return load_wav_pf(f); });
}

BITMAP* load_picture(const char* path, FileVerdict* verdict) {
    const bool pcx = has_extension(path, "pcx");
    // The extension alone chooses the checker and the decoder.
    if (!pcx && !has_extension(path, "bmp")) {
        if (verdict) *verdict = refused("not a .bmp or .pcx picture");
        return nullptr;
    }
    std::string bytes;
    if (!read_and_check(path, pcx ? check_pcx : check_bmp, bytes, verdict)) return nullptr;
    // Decoding happens only after the check has passed.
    return decoded_or_failed(pcx ? decode_pcx(bytes) : decode_bmp(bytes), verdict);
}

FONT* load_picture_font(const char* path, FileVerdict* verdict) {
    if (!has_extension(path, "pcx")) {
        if (verdict) *verdict = refused("not a .pcx font");
        return nullptr;
    }
    std::string bytes;
    if (!read_and_check(path, check_pcx, bytes, verdict)) return nullptr;
    std::string wrong;
    FONT* f = decode_pcx_font(bytes, &wrong);
    // The grid's own problem is set first, so decoded_or_failed does not replace it with the
    // generic text.
    if (!f && verdict && !wrong.empty()) verdict->problem = wrong;
    return decoded_or_failed(f, verdict);
}

SAMPLE* load_sound(const char* path, FileVerdict* verdict) {
    std::string bytes;
    // Sounds have no extension test; the WAV check on the contents decides.
    if (!read_and_check(path, check_wav, bytes, verdict)) return nullptr;
    return decoded_or_failed(decode_wav(bytes), verdict);
}
