#include "png_writer.h"

#include <allegro.h>
#include <png.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "worldfiles.h"

namespace {

struct BitmapGone {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using Bitmap = std::unique_ptr<BITMAP, BitmapGone>;

// The picture as the library decodes it: a paletted one as its colours'
// numbers, any other in 32 bits.
Bitmap decoded(const std::string& bmp, bool paletted) {
    const int depth = get_color_depth(), conversion = get_color_conversion();
    set_color_depth(32);
    set_color_conversion(paletted ? COLORCONV_NONE : COLORCONV_TOTAL);
    Bitmap picture(decode_bmp(bmp));
    set_color_conversion(conversion);
    set_color_depth(depth);
    return picture;
}

unsigned little_endian(const std::string& bytes, size_t at, int size) {
    unsigned value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(at + i < bytes.size() ? bytes[at + i] : 0);
    return value;
}

// The colours of a BMP of 8 bits or fewer, exactly as the file has them
// (the library keeps only 6 bits of each); colours it leaves out are black.
std::vector<png_byte> file_palette(const std::string& bmp) {
    const unsigned header = little_endian(bmp, 14, 4), bits = little_endian(bmp, 28, 2);
    const size_t entry = header == 12 ? 3 : 4;
    std::vector<png_byte> palette(256 * 3, 0);
    for (size_t i = 0; i < (1u << bits); ++i) {
        const size_t at = 14 + header + i * entry;
        if (at + 3 > bmp.size()) break;
        for (int c = 0; c < 3; ++c) palette[i * 3 + c] = static_cast<png_byte>(bmp[at + 2 - c]);
    }
    return palette;
}

// The picture's pixels in RGB, top row first.
std::vector<png_byte> rgb_of(const std::string& bmp, int& width, int& height) {
    std::vector<png_byte> pixels;
    const bool paletted = little_endian(bmp, 28, 2) <= 8;
    const std::vector<png_byte> palette = paletted ? file_palette(bmp) : std::vector<png_byte>();
    const Bitmap picture = decoded(bmp, paletted);
    if (!picture) return pixels;
    width = picture->w;
    height = picture->h;
    pixels.resize(static_cast<size_t>(width) * height * 3);
    png_byte* to = pixels.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, to += 3) {
            const int c = getpixel(picture.get(), x, y);
            if (paletted) {
                std::copy_n(&palette[(c & 0xff) * 3], 3, to);
            } else {
                to[0] = static_cast<png_byte>(getr32(c));
                to[1] = static_cast<png_byte>(getg32(c));
                to[2] = static_cast<png_byte>(getb32(c));
            }
        }
    return pixels;
}

// The picture as a PNG encodes it: RGB, or where it has at most 256 colours,
// their numbers and a palette of them, a third of the bytes before
// compression.
struct PngPixels {
    int width = 0, height = 0;
    int type = PNG_COLOR_TYPE_RGB;
    int bytes_per_pixel = 3;
    std::vector<png_byte> pixels;
    std::vector<png_color> palette;
};

PngPixels indexed_if_few_colours(PngPixels rgb) {
    const size_t count = rgb.pixels.size() / 3;
    const auto colour_at = [&rgb](size_t i) {
        const png_byte* p = &rgb.pixels[i * 3];
        return unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2];
    };
    std::map<unsigned, png_byte> number;
    for (size_t i = 0; i < count; ++i) {
        number.emplace(colour_at(i), 0);
        if (number.size() > 256) return rgb;
    }
    PngPixels indexed;
    indexed.width = rgb.width;
    indexed.height = rgb.height;
    indexed.type = PNG_COLOR_TYPE_PALETTE;
    indexed.bytes_per_pixel = 1;
    for (auto& [colour, n] : number) {
        n = static_cast<png_byte>(indexed.palette.size());
        indexed.palette.push_back({static_cast<png_byte>(colour >> 16),
                                   static_cast<png_byte>(colour >> 8),
                                   static_cast<png_byte>(colour)});
    }
    indexed.pixels.resize(count);
    for (size_t i = 0; i < count; ++i) indexed.pixels[i] = number[colour_at(i)];
    return indexed;
}

// libpng's writer, freed whatever happens.
class PngWriter {
  public:
    PngWriter() : png(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr)) {
        if (png) info = png_create_info_struct(png);
    }
    ~PngWriter() { png_destroy_write_struct(&png, info ? &info : nullptr); }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Only the chunks the picture needs: the header, its palette, its pixels.
    bool write(PngPixels& picture, int filters, std::string& out) {
        if (!png || !info) return false;
        std::vector<png_bytep> rows(picture.height);
        for (int y = 0; y < picture.height; ++y)
            rows[y] =
                &picture.pixels[static_cast<size_t>(y) * picture.width * picture.bytes_per_pixel];
        if (setjmp(png_jmpbuf(png))) return false;
        png_set_write_fn(png, &out, append, nullptr);
        png_set_IHDR(png, info, picture.width, picture.height, 8, picture.type, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (!picture.palette.empty())
            png_set_PLTE(png, info, picture.palette.data(),
                         static_cast<int>(picture.palette.size()));
        png_set_compression_level(png, 9);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        return true;
    }

  private:
    static void append(png_structp png, png_bytep data, png_size_t length) {
        static_cast<std::string*>(png_get_io_ptr(png))
            ->append(reinterpret_cast<char*>(data), length);
    }
    png_structp png;
    png_infop info = nullptr;
};

// The smaller of the PNGs with every row unfiltered and every row as the
// difference to its left neighbour: the world's painted pictures pack best
// one of these two ways, better than with the filters libpng guesses row by
// row (a quarter smaller) and at a third of the time of trying every one.
bool smallest_png(PngPixels& picture, std::string& png) {
    png.clear();
    for (const int filters : {PNG_FILTER_NONE, PNG_FILTER_SUB}) {
        std::string candidate;
        if (!PngWriter().write(picture, filters, candidate)) return false;
        if (png.empty() || candidate.size() < png.size()) png.swap(candidate);
    }
    return true;
}

}  // namespace

bool png_of_bmp(const std::string& bmp, std::string& png, std::string& problem) {
    const FileVerdict verdict = check_bmp(bmp);
    if (!verdict.problem.empty()) {
        problem = verdict.problem;
        return false;
    }
    PngPixels rgb;
    rgb.pixels = rgb_of(bmp, rgb.width, rgb.height);
    if (rgb.pixels.empty()) {
        problem = "the picture cannot be decoded";
        return false;
    }
    PngPixels picture = indexed_if_few_colours(std::move(rgb));
    if (!smallest_png(picture, png)) {
        problem = "the picture cannot be written as PNG";
        return false;
    }
    return true;
}
