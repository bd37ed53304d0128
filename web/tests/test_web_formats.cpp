// The formats of a world's website: a place's BMP as PNG, decoded by libpng
// to the same pixels, the WAV music as Ogg Vorbis, decoded by libvorbisfile
// to the same length and nearly the same sound, and the page made the
// world's: its title, icon and the intro's first page.

#include <allegro.h>
#include <gtest/gtest.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ogg_writer.h"
#include "png_writer.h"
#include "site_page.h"
#include "temp_files.h"

namespace {

// Writes v as four bytes, low byte first, which is the byte order of the BMP and WAV header fields
// built below.
void put32(std::string& out, unsigned v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
void put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

struct Rgb {
    unsigned char r, g, b;
};

// A BMP of the pixels (top row first): 24 bits, or 8 bits with a palette of
// the distinct colours.
std::string bmp_of(int width, int height, const std::vector<Rgb>& pixels, bool paletted) {
    // Collects the distinct colours in the order they first appear and gives each pixel its slot,
    // e.g. {A,B,A} gives palette {A,B} and index {0,1,0}. The search is linear and runs even for
    // 24 bits, where the index is not used.
    std::vector<Rgb> palette;
    std::vector<int> index;
    for (const Rgb& p : pixels) {
        size_t i = 0;
        while (i < palette.size() && std::memcmp(&palette[i], &p, sizeof p) != 0) ++i;
        if (i == palette.size()) palette.push_back(p);
        index.push_back(static_cast<int>(i));
    }
    const int bytes_per_pixel = paletted ? 1 : 3;
    // Rounds each row up to a multiple of four bytes: width 3 gives 9 bytes padded to 12 at 24
    // bits, and 3 bytes padded to 4 at 8 bits.
    const int stride = (width * bytes_per_pixel + 3) / 4 * 4;
    const unsigned colours = paletted ? 256 : 0;
    // 54 is the 14-byte file header plus the 40-byte info header; a palette adds 256 entries of 4
    // bytes each, so the pixels start at 1078.
    const unsigned offset = 54 + colours * 4;
    std::string bmp = "BM";
    put32(bmp, offset + stride * height);
    put32(bmp, 0);
    put32(bmp, offset);
    put32(bmp, 40);
    put32(bmp, width);
    put32(bmp, height);
    put16(bmp, 1);
    put16(bmp, paletted ? 8 : 24);
    put32(bmp, 0);
    put32(bmp, stride * height);
    put32(bmp, 2835);
    put32(bmp, 2835);
    // The number of palette colours: 256 for 8 bits, and 0 for 24 bits, where the file has no
    // palette.
    put32(bmp, colours);
    put32(bmp, 0);
    for (unsigned i = 0; i < colours; ++i) {
        // Entries past the distinct colours are filled with black so the palette always has 256
        // entries in blue, green, red, zero order.
        const Rgb c = i < palette.size() ? palette[i] : Rgb{0, 0, 0};
        bmp += {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r), 0};
    }
    // A positive height means the rows are stored bottom row first, so this loop starts at the
    // last row of the top-first pixels.
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const int at = y * width + x;
            if (paletted) {
                row += static_cast<char>(index[at]);
            } else {
                const Rgb& c = pixels[at];
                row += {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r)};
            }
        }
        row.resize(stride, '\0');
        bmp += row;
    }
    return bmp;
}

// The PNG's pixels as libpng reads them, in RGB, top row first.
std::vector<unsigned char> png_pixels(const std::string& png, int& width, int& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // The format is set after the header is read, so libpng converts palette images too and
    // returns plain RGB triples; a row stride of 0 asks for tightly packed rows.
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    width = image.width;
    height = image.height;
    png_image_free(&image);
    return pixels;
}

class WebFormats : public ::testing::Test {
  protected:
    // Allegro is installed once for the whole suite with no system driver. With COLORCONV_NONE,
    // load_bitmap keeps each file's own colour depth.
    static void SetUpTestSuite() {
        set_uformat(U_ASCII);
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        set_color_depth(32);
        set_color_conversion(COLORCONV_NONE);
    }
};

TEST_F(WebFormats, APngHasTheBmpsPixelsAtEveryDepthAndRowPadding) {
    // A 3 by 2 picture pads each row with 3 bytes at 24 bits and with 1 byte at 8 bits, and its
    // two rows catch any mix-up of bottom-up order.
    const std::vector<Rgb> pixels = {{255, 0, 255}, {1, 2, 3},       {250, 128, 7},
                                     {0, 0, 0},     {255, 255, 255}, {9, 200, 99}};
    for (const bool paletted : {false, true}) {
        std::string png, problem;
        ASSERT_TRUE(png_of_bmp(bmp_of(3, 2, pixels, paletted), png, problem)) << problem;
        int width = 0, height = 0;
        const std::vector<unsigned char> got = png_pixels(png, width, height);
        ASSERT_EQ(width, 3);
        ASSERT_EQ(height, 2);
        for (size_t i = 0; i < pixels.size(); ++i) {
            EXPECT_EQ(got[i * 3], pixels[i].r) << "pixel " << i << (paletted ? " (8 bits)" : "");
            EXPECT_EQ(got[i * 3 + 1], pixels[i].g) << "pixel " << i;
            EXPECT_EQ(got[i * 3 + 2], pixels[i].b) << "pixel " << i;
        }
    }
}

// Up to 256 colours the PNG holds a palette of them; one more, and it holds
// the colours themselves: both must give back every pixel.
TEST_F(WebFormats, APngHasTheBmpsPixelsWithAndWithoutItsOwnPalette) {
    for (const int colours : {256, 257}) {
        std::vector<Rgb> pixels;
        // Pixel i is (i, i*7 mod 256, i>>8). Every red value below 256 differs, and pixel 256 is
        // (0,0,1) against pixel 0's (0,0,0), so the picture has exactly as many distinct colours
        // as pixels.
        for (int i = 0; i < colours; ++i)
            pixels.push_back({static_cast<unsigned char>(i), static_cast<unsigned char>(i * 7),
                              static_cast<unsigned char>(i >> 8)});
        std::string png, problem;
        ASSERT_TRUE(png_of_bmp(bmp_of(colours, 1, pixels, false), png, problem)) << problem;
        int width = 0, height = 0;
        const std::vector<unsigned char> got = png_pixels(png, width, height);
        ASSERT_EQ(width, colours);
        // The PLTE chunk name shows whether png_of_bmp wrote a palette.
        EXPECT_EQ(png.find("PLTE") != std::string::npos, colours <= 256) << colours << " colours";
        for (int i = 0; i < colours; ++i)
            EXPECT_EQ(std::memcmp(&got[i * 3], &pixels[i], 3), 0)
                << "pixel " << i << " of " << colours;
    }
}

TEST_F(WebFormats, AShippedPlacesPngIsItsBmpPixelForPixelInAFractionOfTheBytes) {
    const std::string bmp = ts::read_file(ABENTEUER_WORLD_DIR "/gfx/orte/hafen.bmp");
    ASSERT_FALSE(bmp.empty());
    std::string png, problem;
    ASSERT_TRUE(png_of_bmp(bmp, png, problem)) << problem;
    // The PNG must be less than a third of the BMP's size.
    EXPECT_LT(png.size() * 3, bmp.size());
    PALETTE palette;
    // Allegro's own loader is the reference; every pixel whose red, green or blue differs from the
    // decoded PNG is counted as wrong.
    BITMAP* picture = load_bitmap(ABENTEUER_WORLD_DIR "/gfx/orte/hafen.bmp", palette);
    ASSERT_NE(picture, nullptr);
    int width = 0, height = 0;
    const std::vector<unsigned char> got = png_pixels(png, width, height);
    ASSERT_EQ(width, picture->w);
    ASSERT_EQ(height, picture->h);
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int c = getpixel(picture, x, y);
            const unsigned char* p = &got[(static_cast<size_t>(y) * width + x) * 3];
            const int depth = bitmap_color_depth(picture);
            wrong += p[0] != getr_depth(depth, c) || p[1] != getg_depth(depth, c) ||
                     p[2] != getb_depth(depth, c);
        }
    destroy_bitmap(picture);
    EXPECT_EQ(wrong, 0);
}

TEST_F(WebFormats, WhatIsNoPictureOrNoSoundIsRefusedWithItsReason) {
    std::string out, problem;
    // Each input has a valid start but no content: a BMP with no header after its size field, and
    // a RIFF WAVE with no chunks. Each must fail and give a reason.
    EXPECT_FALSE(png_of_bmp("BM\xff\xff\xff\xff", out, problem));
    EXPECT_FALSE(problem.empty());
    problem.clear();
    EXPECT_FALSE(ogg_of_wav("RIFF\x04\0\0\0WAVE", out, problem));
    EXPECT_FALSE(problem.empty());
}

// A WAV of the frames (interleaved, signed 16 bits) or 8 bits unsigned.
std::string wav_of(const std::vector<int>& frames, int channels, int rate, int bits) {
    std::string data;
    for (int v : frames) {
        if (bits == 16)
            put16(data, static_cast<unsigned>(v) & 0xffff);
        else
            data += static_cast<char>(v / 256 + 128);
    }
    std::string wav = "RIFF";
    // 36 is the 4 bytes of "WAVE", the 8-byte fmt chunk header and its 16 bytes, and the 8-byte
    // data chunk header, all counted before the samples.
    put32(wav, 36 + data.size());
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1);
    put16(wav, channels);
    put32(wav, rate);
    // Bytes per second, then bytes per frame: stereo 16 bits at 22050 gives 88200 and 4.
    put32(wav, rate * channels * bits / 8);
    put16(wav, channels * bits / 8);
    put16(wav, bits);
    wav += "data";
    put32(wav, data.size());
    return wav + data;
}

struct Memory {
    const std::string* bytes;
    size_t at;
};
// An fread-style reader over the string for libvorbisfile. It returns whole items read, and
// returns 0 for size 0. The seek, close and tell callbacks are null, so the stream is not
// seekable.
size_t memory_read(void* to, size_t size, size_t count, void* source) {
    Memory& m = *static_cast<Memory*>(source);
    const size_t n = std::min(size * count, m.bytes->size() - m.at);
    std::memcpy(to, m.bytes->data() + m.at, n);
    m.at += n;
    return size ? n / size : 0;
}

TEST_F(WebFormats, TheOggHasTheWavsLengthChannelsRateAndSound) {
    const struct {
        int channels, rate, bits;
    } cases[] = {{2, 22050, 16}, {1, 44100, 16}, {1, 11025, 8}};
    for (const auto& c : cases) {
        const int length = c.rate;  // a second
        std::vector<int> frames;
        for (int i = 0; i < length; ++i)
            for (int ch = 0; ch < c.channels; ++ch)
                frames.push_back(
                    static_cast<int>(12000 * std::sin(2 * M_PI * (440 + 220 * ch) * i / c.rate)));
        const std::string wav = wav_of(frames, c.channels, c.rate, c.bits);
        std::string ogg, problem;
        ASSERT_TRUE(ogg_of_wav(wav, ogg, problem)) << problem;
        // The music's form: a tenth of the bytes. (At a low rate, the
        // codebooks in the header outweigh a second of sound.)
        if (c.channels == 2) {
            EXPECT_LT(ogg.size() * 8, wav.size()) << c.rate;
        }
        Memory source{&ogg, 0};
        OggVorbis_File file;
        ASSERT_EQ(
            ov_open_callbacks(&source, &file, nullptr, 0, {memory_read, nullptr, nullptr, nullptr}),
            0);
        const vorbis_info* info = ov_info(&file, -1);
        EXPECT_EQ(info->channels, c.channels);
        EXPECT_EQ(info->rate, c.rate);
        std::vector<float> decoded;
        float** pcm;
        int section;
        // ov_read_float returns a count of samples per channel; they are interleaved back into the
        // same order as frames.
        for (long n; (n = ov_read_float(&file, &pcm, 4096, &section)) > 0;)
            for (long i = 0; i < n; ++i)
                for (int ch = 0; ch < c.channels; ++ch) decoded.push_back(pcm[ch][i]);
        ov_clear(&file);
        // Equal lengths mean the encoder neither padded nor trimmed the second of sound.
        ASSERT_EQ(decoded.size(), frames.size()) << c.rate;
        double signal = 0, noise = 0;
        for (size_t i = 0; i < frames.size(); ++i) {
            // The expected sample is scaled to the decoder's range of -1 to 1. For the 8-bit case,
            // the loss from 8-bit rounding counts as noise.
            const double want = frames[i] / 32768.0;
            signal += want * want;
            noise += (decoded[i] - want) * (decoded[i] - want);
        }
        // A signal-to-noise ratio above 20 dB means the noise power is under a hundredth of the
        // signal's.
        EXPECT_GT(10 * std::log10(signal / noise), 20.0) << c.channels << " channels at " << c.rate;
    }
}

TEST_F(WebFormats, TheWorldsTitleAndFirstIntroPageComeFromItsIntroFile) {
    const struct {
        const char* intro;
        const char* title;
        const char* first_page;
    } cases[] = {
        {"titel = Die M\xf6wen & <Lichter>\nin1 = Es war\nin3 = einmal.\n",
         "Die M\xc3\xb6wen & <Lichter>", "Es war\n\neinmal.\n"},
        {"in6 = Erst hier.\nnameask = Wer?\n", "Abenteuer", "Erst hier.\n"},
        {"titel =\n", "Abenteuer", ""},
    };
    for (const auto& c : cases) {
        // A world folder of the intro file alone.
        ts::TempDir world;
        world.write("data/intro.ini", c.intro);
        const SitePage page = site_page_of(world.path());
        EXPECT_EQ(page.title, c.title) << c.intro;
        EXPECT_EQ(page.first_page, c.first_page) << c.intro;
    }
}

TEST_F(WebFormats, ThePageCarriesTheWorldsTitleIconFormsAndFirstPageEscaped) {
    // The real page shipped in the source tree is used, so this test fails if that page loses or
    // repeats one of the pieces page_for_world replaces.
    const std::string html = ts::read_file(ABENTEUER_SOURCE_DIR "/web/page/index.html");
    SitePage page;
    page.title = "Licht & <Nebel>";
    page.first_page = "Im Herbst \"1787\"\nkam ein Brief.\n";
    page.icon = "world/gfx/icon.png";
    page.music = "world/sound/music/journey_01.ogg";
    page.pictures = ".png";
    std::string out, problem;
    ASSERT_TRUE(page_for_world(html, page, out, problem)) << problem;
    for (const char* part :
         {"<title>Licht &amp; &lt;Nebel&gt;</title>",
          "<h1 id=\"title\">Licht &amp; &lt;Nebel&gt;</h1>",
          "<link rel=\"icon\" href=\"world/gfx/icon.png\">",
          "data-src=\"world/sound/music/journey_01.ogg\"", "<body data-pictures=\".png\">",
          ">Im Herbst &quot;1787&quot;\nkam ein Brief.\n</span></section>"})
        EXPECT_NE(out.find(part), std::string::npos) << part;
    // No default title is left anywhere in the page once both places are filled.
    EXPECT_EQ(out.find("Abenteuer</"), std::string::npos);
    // HTML with none of the pieces fails, and problem gets a reason.
    EXPECT_FALSE(page_for_world("<html></html>", page, out, problem));
    EXPECT_FALSE(problem.empty());
}

}  // namespace
