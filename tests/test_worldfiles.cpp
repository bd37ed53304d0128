// The one way in for a world's pictures, fonts and sounds: what passes its
// checks is decoded exactly as the library's own loaders decode the file;
// what fails them is refused, with a reason, before any decoder sees it.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "crafted.h"
#include "introfile.h"
#include "support.h"
#include "worldfiles.h"

namespace {

// gtest builds a fresh fixture, and so a fresh temporary folder, for each test.
class WorldFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ts::start_allegro(false); }

    // Puts the bytes into the test's folder and returns the full path the loaders take.
    std::string write(const std::string& name, const std::string& bytes) {
        ts::write_file(dir.file(name), bytes);
        return dir.file(name);
    }

    ts::TempDir dir;
};

std::string pixel_differences(BITMAP* a, BITMAP* b) {
    // Unequal sizes are reported as such; otherwise the count of differing pixels, or "" when all
    // match, which the tests compare against.
    if (a->w != b->w || a->h != b->h)
        return std::to_string(a->w) + "x" + std::to_string(a->h) + " vs " + std::to_string(b->w) +
               "x" + std::to_string(b->h);
    int differ = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) differ += getpixel(a, x, y) != getpixel(b, x, y);
    return differ ? std::to_string(differ) + " pixels differ" : "";
}

// One crafted file each: the checks' verdict and the loader's answer.
struct Row {
    const char* what;
    const char* name;  // the extension picks the check
    std::string bytes;
    const char* problem;  // part of the reason; "" when it loads
    // The expected flag: a file shorter than its header says may still load, flagged rather than
    // refused.
    bool cut_short;
};

std::vector<Row> rows() {
    // A 24-bit row of 4097 pixels is 12291 bytes, padded to a multiple of four as 12292, so one
    // full row follows and only the width breaks the limit.
    std::string wide = crafted::bmp_claiming(4097, 1, 24, 0, std::string(12292, '\0'));
    std::string palette_too_long = crafted::bmp(4, 4, 8);
    // Byte 10 is the low byte of the header's pixel-data offset; raising it by 4 makes it disagree
    // with where the palette ends.
    palette_too_long[10] = static_cast<char>(palette_too_long[10] + 4);
    std::string no_palette = crafted::pcx_font();
    // A PCX's 256-colour palette is its last 768 bytes after a marker byte; zeroing the byte
    // before them removes the marker.
    no_palette[no_palette.size() - 769] = 0;
    std::string stray = crafted::pcx_font();
    // Two bytes equal to the marker, inserted just before the real one.
    stray.insert(stray.size() - 769, "\x0c\x0c");
    std::string riff_wrong = crafted::wav(1, 8, 10);
    // Byte 4 is the low byte of the RIFF length, now at odds with the file's size.
    riff_wrong[4] = 99;
    std::string twice_data = crafted::wav(1, 8, 10);
    // The bytes from offset 36 on are appended again as a second data chunk; byte 4 then takes the
    // new length less 8.
    twice_data += twice_data.substr(36);
    twice_data[4] = static_cast<char>(twice_data.size() - 8);
    // Rows with an empty problem must load; the two cut_short rows show that a file shorter than
    // its header loads with the lack flagged, not refused.
    return {
        {"BMP of 8 bits whose width times height overflows", "a.bmp",
         crafted::bmp_8bit_overflowing(), "larger than 4096x4096", false},
        {"RLE8 BMP cut short", "a.bmp", crafted::bmp_rle8_cut_short(), "compressed", false},
        {"BMP claiming 20000x20000", "a.bmp", crafted::bmp_20000(), "larger than 4096x4096", false},
        {"BMP one pixel too wide", "a.bmp", wide, "larger than 4096x4096", false},
        {"BMP at the largest size", "a.bmp",
         crafted::bmp_claiming(4096, 4096, 1, 0, std::string(64, '\x55')), "", true},
        {"BMP stored top-down", "a.bmp", crafted::bmp_claiming(4, -4, 24, 0, std::string(48, 0)),
         "top-down", false},
        {"BMP of 16 bits", "a.bmp", crafted::bmp_claiming(4, 4, 16, 0, std::string(32, 0)),
         "bits per pixel", false},
        {"BMP whose palette runs into the pixels", "a.bmp", palette_too_long, "palette", false},
        {"BMP header alone", "a.bmp", crafted::bmp(4, 4, 24).substr(0, 40), "not a BMP", false},
        {"BMP shorter than its header says", "a.bmp", crafted::bmp(40, 30, 24).substr(0, 200), "",
         true},
        {"PCX font with three planes", "f.pcx", crafted::pcx_three_planes(), "one plane", false},
        {"PCX font header with no data", "f.pcx", crafted::pcx_header_only(), "not a run-length",
         false},
        {"PCX font with zero bytes per line", "f.pcx", crafted::pcx_zero_bytes_per_line(),
         "bytes per line", false},
        {"PCX font grid claiming 65535x65535", "f.pcx", crafted::pcx_grid_65535(),
         "larger than 4096x4096", false},
        {"PCX font without its palette", "f.pcx", no_palette, "palette", false},
        {"PCX font with stray palette markers", "f.pcx", stray, "stray bytes", false},
        {"PCX font whose runs end early", "f.pcx", crafted::pcx_font_with(1, 13, 12, 50),
         "cut short", false},
        {"WAV cut short", "s.wav", crafted::wav_cut_short(), "longer than the file", false},
        {"WAV of 8-bit stereo with an odd length", "s.wav", crafted::wav_odd_stereo(), "odd length",
         false},
        {"WAV whose length is not the file's", "s.wav", riff_wrong, "length contradicts", false},
        {"WAV with two data chunks", "s.wav", twice_data, "twice", false},
        {"WAV header alone", "s.wav", crafted::wav(1, 8, 10).substr(0, 20), "length contradicts",
         false},
        {"picture of a kind the game does not read", "a.tga", crafted::bmp(4, 4, 24), "not a .bmp",
         false},
        {"empty picture", "a.bmp", "", "not a BMP", false},
    };
}

TEST_F(WorldFiles, EachCraftedFileIsRefusedOrLoadsWithItsVerdict) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.what);
        const std::string path = write(row.name, row.bytes);
        FileVerdict v;
        void* loaded = nullptr;
        // The name decides the loader: .wav goes to load_sound, f.pcx to load_picture_font,
        // everything else, the .tga too, to load_picture.
        if (std::strstr(row.name, ".wav")) {
            SAMPLE* s = load_sound(path.c_str(), &v);
            if (s) destroy_sample(s);
            // Only whether a result came back is kept; the object is already destroyed.
            loaded = s;
        } else if (std::strstr(row.name, "f.pcx")) {
            FONT* f = load_picture_font(path.c_str(), &v);
            if (f) destroy_font(f);
            loaded = f;
        } else {
            BITMAP* b = load_picture(path.c_str(), &v);
            if (b) destroy_bitmap(b);
            loaded = b;
        }
        const bool loads = std::string(row.problem).empty();
        EXPECT_EQ(loaded != nullptr, loads) << v.problem;
        if (loads)
            EXPECT_EQ(v.problem, "");
        else
            EXPECT_NE(v.problem, "");
        // For a loading row row.problem is "", which find matches at 0, so this checks only the
        // reasons of refused rows.
        EXPECT_NE(v.problem.find(row.problem), std::string::npos) << v.problem;
        EXPECT_EQ(v.cut_short, row.cut_short);
    }
}

// Nothing but a regular file reaches a decoder, and nothing blocks on the
// way: a FIFO in a picture's, a font's or the music's place is refused at
// once, as a folder or a device is.
TEST_F(WorldFiles, MissingSpecialAndOversizedFilesAreRefused) {
    const struct {
        const char* name;
        ts::Special kind;
        const char* problem;
    } rows[] = {
        {"fifo", ts::Special::fifo, "a FIFO (named pipe), not a file"},
        {"socket", ts::Special::socket, "a socket, not a file"},
        {"zero", ts::Special::endless_device, "a character device, not a file"},
        {"folder", ts::Special::folder, "a folder, not a file"},
        {"sparse", ts::Special::sparse_8gib, "file too large"},
    };
    // Each special file is made under all three extensions, and all three loaders must refuse it
    // with the same exact reason.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const char* ext : {".bmp", ".pcx", ".wav"}) {
            const std::string path = dir.file(std::string(row.name) + ext);
            ts::make_special(path, row.kind, "BM");
            FileVerdict v;
            if (std::string(ext) == ".wav")
                EXPECT_EQ(load_sound(path.c_str(), &v), nullptr);
            else if (std::string(ext) == ".pcx")
                EXPECT_EQ(load_picture_font(path.c_str(), &v), nullptr);
            else
                EXPECT_EQ(load_picture(path.c_str(), &v), nullptr);
            EXPECT_EQ(v.problem, row.problem) << ext;
        }
    }
    // One verdict is reused, so each call must overwrite the previous reason.
    FileVerdict v;
    EXPECT_EQ(load_picture(dir.file("none.bmp").c_str(), &v), nullptr);
    EXPECT_EQ(v.problem, "missing");
    // truncate makes a 100 MiB file of zeros without writing them, refused on its size alone.
    ts::sh("truncate -s 100M " + dir.file("huge.wav"));
    EXPECT_EQ(load_sound(dir.file("huge.wav").c_str(), &v), nullptr);
    EXPECT_EQ(v.problem, "file too large");
}

// Whatever passes is decoded as the library's own loader decodes the file.
TEST_F(WorldFiles, PicturesDecodeAsTheLibraryLoadsThem) {
    // A width of 37 needs row padding at every depth but 32; at 24 bits a row is 111 bytes stored
    // as 112.
    for (int bits : {1, 4, 8, 24, 32}) {
        SCOPED_TRACE(bits);
        const std::string path = write("p.bmp", crafted::bmp(37, 21, bits));
        BITMAP* ours = load_picture(path.c_str());
        BITMAP* theirs = load_bitmap(path.c_str(), nullptr);
        ASSERT_TRUE(ours && theirs);
        EXPECT_EQ(pixel_differences(ours, theirs), "");
        destroy_bitmap(ours);
        destroy_bitmap(theirs);
    }
    // 1000 bytes of a 40 by 30 24-bit picture whose pixels alone need 3600, so most rows are
    // missing.
    const std::string cut = write("cut.bmp", crafted::bmp(40, 30, 24).substr(0, 1000));
    BITMAP* ours = load_picture(cut.c_str());
    BITMAP* theirs = load_bitmap(cut.c_str(), nullptr);
    ASSERT_TRUE(ours && theirs);
    EXPECT_EQ(pixel_differences(ours, theirs), "");
    // Rows are stored bottom-up, so the missing ones are the top rows, (0, 0) among them.
    EXPECT_EQ(ts::pixel(ours, 0, 0), (ts::Rgb{255, 255, 255})) << "the rows it lacks are white";
    destroy_bitmap(ours);
    destroy_bitmap(theirs);
    // A PCX read as a plain picture must also match the library's own loader.
    const std::string pcx = write("p.pcx", crafted::pcx_font());
    ours = load_picture(pcx.c_str());
    theirs = load_bitmap(pcx.c_str(), nullptr);
    ASSERT_TRUE(ours && theirs);
    EXPECT_EQ(pixel_differences(ours, theirs), "");
    destroy_bitmap(ours);
    destroy_bitmap(theirs);
}

// Every character 32..255 drawn in both fonts.
std::string glyph_differences(FONT* a, FONT* b) {
    if (text_height(a) != text_height(b)) return "heights differ";
    // 224 characters, 32 to 255, plus the terminating zero.
    char all[225];
    for (int c = 32; c < 256; ++c) all[c - 32] = static_cast<char>(c);
    all[224] = 0;
    // The width of the whole run, so a glyph of another width shows here before any pixel is
    // compared.
    if (text_length(a, all) != text_length(b, all)) return "widths differ";
    BITMAP* in_a = create_bitmap(text_length(a, all), text_height(a));
    BITMAP* in_b = create_bitmap(in_a->w, in_a->h);
    // A background unlike the white text, so both glyph pixels and gaps must match.
    for (BITMAP* canvas : {in_a, in_b}) clear_to_color(canvas, makecol(1, 2, 3));
    textout_ex(in_a, a, all, 0, 0, makecol(255, 255, 255), -1);
    textout_ex(in_b, b, all, 0, 0, makecol(255, 255, 255), -1);
    const std::string differ = pixel_differences(in_a, in_b);
    destroy_bitmap(in_a);
    destroy_bitmap(in_b);
    return differ;
}

TEST_F(WorldFiles, FontsHaveTheGlyphsTheLibraryLoads) {
    std::vector<std::string> fonts = {write("small.pcx", crafted::pcx_font())};
    ts::write_grid_font(dir.file("grid.pcx"), 2);
    fonts.push_back(dir.file("grid.pcx"));
    // Shipped fonts are compared only where the repository's copies can be opened.
    for (const char* shipped : {"/font/chiller.pcx", "/font/oldenglish.pcx"})
        if (std::FILE* f =
                std::fopen((ABENTEUER_SOURCE_DIR + std::string(shipped)).c_str(), "rb")) {
            std::fclose(f);
            fonts.push_back(ABENTEUER_SOURCE_DIR + std::string(shipped));
        }
    for (const std::string& path : fonts) {
        SCOPED_TRACE(path);
        FONT* ours = load_picture_font(path.c_str());
        FONT* theirs = load_font(path.c_str(), nullptr, nullptr);
        ASSERT_TRUE(ours && theirs);
        EXPECT_EQ(glyph_differences(ours, theirs), "");
        destroy_font(ours);
        destroy_font(theirs);
    }
}

TEST_F(WorldFiles, SoundsDecodeAsTheLibraryLoadsThem) {
    // Mono 8-bit and stereo 16-bit sounds, plus the shipped music where it can be opened.
    std::vector<std::string> sounds = {write("m8.wav", crafted::wav(1, 8, 1001)),
                                       write("s16.wav", crafted::wav(2, 16, 1000))};
    const std::string music = ABENTEUER_SOURCE_DIR + std::string("/sound/music/journey_01.wav");
    if (std::FILE* f = std::fopen(music.c_str(), "rb")) {
        std::fclose(f);
        sounds.push_back(music);
    }
    for (const std::string& path : sounds) {
        SCOPED_TRACE(path);
        SAMPLE* ours = load_sound(path.c_str());
        SAMPLE* theirs = load_wav(path.c_str());
        ASSERT_TRUE(ours && theirs);
        EXPECT_EQ(ours->bits, theirs->bits);
        EXPECT_EQ(ours->stereo, theirs->stereo);
        EXPECT_EQ(ours->freq, theirs->freq);
        // Asserted so that both buffers hold the bytes memcmp reads.
        ASSERT_EQ(ours->len, theirs->len);
        // Length times channels times bytes per sample: a stereo 16-bit sound of len 1000 compares
        // 4000 bytes.
        const size_t bytes = ours->len * (ours->stereo ? 2 : 1) * ours->bits / 8;
        EXPECT_EQ(std::memcmp(ours->data, theirs->data, bytes), 0);
        destroy_sample(ours);
        destroy_sample(theirs);
    }
}

TEST_F(WorldFiles, AnOversizedIntroReadsAsAnEmptyOne) {
    write("intro.ini", "in1=Hallo\n");
    load_intro_file(dir.file("intro.ini").c_str());
    EXPECT_STREQ(get_config_string(nullptr, "in1", ""), "Hallo");
    // 2u << 20 is 2097152 x's in one comment line, 2 MiB.
    write("intro.ini", "in1=Hallo\n#" + std::string(2u << 20, 'x') + "\n");
    load_intro_file(dir.file("intro.ini").c_str());
    // The same key read as "Hallo" from the small file, so the empty answer comes from the size,
    // and nothing of the earlier load remains.
    EXPECT_STREQ(get_config_string(nullptr, "in1", ""), "");
}

}  // namespace
