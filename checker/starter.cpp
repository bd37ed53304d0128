/*
 * Writes a small starter world into a new folder: two place records and one person as text, the
 * intro as fifty keyed lines and a name question, pictures painted with Allegro and saved as BMP,
 * two grid fonts as PCX and a WAV tune. write_starter_world refuses a folder that is there and not
 * empty, writes everything inside an OutputFolder, and calls finish only after every write has
 * succeeded. Each helper paints or encodes one file and reports success as a bool, and the helpers
 * are joined by && so the first failure skips the rest. The pictures take their sizes and frames
 * from the boxes in screens.h.
 */
#include "starter.h"

#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "outfile.h"
#include "screens.h"

namespace fs = std::filesystem;

namespace {

// The world's texts, Latin-1.
const char* const kLevel =
    "Start Anleger\n"
    "\n"
    "Zwischen den Orten steht, was das Spiel nie liest: Platz f\xfcr Notizen.\n"
    "\n"
    "<Anleger>\n"
    "Ein morscher Bootssteg ragt in die graue See. M\xf6wen schreien \xfc"
    "ber dir.\n"
    "Im Norden liegt ein kleiner Hafen.\n"
    "*\n"
    "Bild gfx/orte/anleger.bmp\n"
    "Nord Hafen   Ost None   Sued None   West None   Hoch None   Runter None\n"
    "Person None   Person None   Person None\n"
    "\n"
    "<Hafen>\n"
    "Ein kleiner Hafen. Boote schaukeln an ihren Leinen, und eine Frau\n"
    "flickt ein Netz. Im S\xfc"
    "den liegt der Anleger.\n"
    "*\n"
    "Bild gfx/orte/hafen.bmp\n"
    "Nord None   Ost None   Sued Anleger   West None   Hoch None   Runter None\n"
    "Person Hanna   Person None   Person None\n";

// The people file: a free line before the first block, then Hanna's block with her portrait path
// and the conversation's lines with * between them. Hanna is the name in the first Person slot of
// the Hafen record above.
const char* const kPeople =
    "Die Menschen der Welt, jede Person ein Block.\n"
    "\n"
    "<Hanna>\n"
    "Bild gfx/wesen/npc/hanna.bmp\n"
    "Ein neues Gesicht! Willkommen im Hafen.\n"
    "*\n"
    "Danke. Was gibt es hier zu tun?\n"
    "*\n"
    "Schreib die Welt weiter: neue Orte in\n"
    "data/level.dat, neue Menschen hier.\n"
    "*\n"
    "Das mache ich.\n"
    "*\n"
    "<endnpc>*\n";

// The intro's ten pages of five lines.
const char* const kIntro[50] = {
    "Dies ist die Vorgeschichte deiner Welt.",
    "Sie steht in data/intro.ini, in den",
    "Schl\xfcsseln in1 bis in50: zehn Seiten",
    "zu je f\xfcnf Zeilen.",
    "Eine Taste bl\xe4ttert um.",
    "Erz\xe4hle hier, wie alles beginnt:",
    "wer der Spieler ist, woher er kommt",
    "und was ihn an diesen Ort f\xfchrt.",
    "",
    "Jede Zeile steht f\xfcr sich.",
    "Zeilen werden nicht umgebrochen.",
    "Der Pr\xfc"
    "fer misst jede Zeile",
    "in der Schrift, die sie zeichnet,",
    "und meldet, was nicht passt.",
    "",
    "Ein Boot bringt dich an einen Steg.",
    "Der Wind riecht nach Salz und Teer.",
    "",
    "Im Norden liegt ein kleiner Hafen.",
    "",
    "Dort wartet jemand auf dich.",
    "",
    "Wer es ist und was sie will,",
    "steht in data/npc.dat.",
    "",
    "Die Orte stehen in data/level.dat:",
    "jeder mit Bild, Beschreibung,",
    "sechs Ausg\xe4ngen und drei Personen.",
    "",
    "",
    "Die Bilder liegen in gfx/orte,",
    "die Portr\xe4ts in gfx/wesen/npc.",
    "Ersetze sie durch deine eigenen.",
    "",
    "",
    "Bevor du spielst, pr\xfc"
    "fe die Welt:",
    "",
    "abenteuer-check ORDNER",
    "",
    "",
    "Dann spiele sie:",
    "",
    "abenteuer ORDNER",
    "",
    "",
    "Die Reise beginnt.",
    "",
    "",
    "",
    "Viel Gl\xfc"
    "ck!",
};
// Written as the nameask key after the fifty intro lines.
const char* const kNameQuestion = "Wie ist dein Name?";

// Binary mode writes the Latin-1 bytes exactly as they are, with no newline translation; a stream
// that failed to open also fails the flush, so one bool covers both opening and writing.
bool write_text(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

// Builds the ini: a comment line, then in1 to in50 from kIntro[0] to kIntro[49], so kIntro[0]
// becomes "in1 = ..." and an empty entry becomes "in9 = " with nothing after it.
std::string intro_file() {
    std::string text = "# Die Vorgeschichte: in1 bis in50, f\xfcnf Zeilen je Seite.\n";
    for (int i = 0; i < 50; ++i) text += "in" + std::to_string(i + 1) + " = " + kIntro[i] + "\n";
    return text + "nameask = " + kNameQuestion + "\n";
}

// Packs a colour for a 24-bit bitmap whatever the screen's colour depth is, because every picture
// painted here is created at depth 24.
int rgb(int r, int g, int b) { return makecol_depth(24, r, g, b); }

// A picture of the given size, drawn by draw, saved as a 24-bit BMP.
template <class Draw>
bool paint(const fs::path& path, int w, int h, Draw draw) {
    // The depth matches rgb; if the bitmap cannot be made, nothing is drawn and the picture counts
    // as failed.
    BITMAP* b = create_bitmap_ex(24, w, h);
    if (!b) return false;
    draw(b);
    // save_bmp returns 0 on success, and a true-colour bitmap needs no palette; the bitmap is
    // destroyed whether or not the save worked.
    const bool saved = save_bmp(path.string().c_str(), b, nullptr) == 0;
    destroy_bitmap(b);
    return saved;
}

// t runs from 0 in the top row to just under 255 in the bottom one, for example row 339 of a
// 340-row picture gives 339*255/340 = 254; rows above the horizon get a sky that brightens by t/4,
// rows below get a sea.
void sky_and_sea(BITMAP* b, int horizon) {
    for (int y = 0; y < b->h; ++y) {
        const int t = y * 255 / b->h;
        const int c =
            y < horizon ? rgb(40 + t / 4, 50 + t / 4, 80 + t / 4) : rgb(20, 40 + t / 6, 60 + t / 5);
        hline(b, 0, y, b->w - 1, c);
    }
}

// Draws in the library's own font; background -1 leaves the pixels behind the letters untouched.
void label(BITMAP* b, const char* text, int x, int y, int colour) {
    textout_ex(b, font, text, x, y, colour, -1);
}

// A frame of brass around the inside of a box, as the game's screens hold
// their pictures and texts.
void frame(BITMAP* b, const screens::Box& inside, int margin, int fill) {
    // The brass reaches 4 pixels beyond the fill on every side; rectfill includes both corners
    // while a Box's right and bottom lie outside it, hence -1 and +3. For kPictureFrame with
    // margin 0: brass over x 20..587, fill over 24..583, exactly the box.
    rectfill(b, inside.left - margin - 4, inside.top - margin - 4, inside.right + margin + 3,
             inside.bottom + margin + 3, rgb(150, 115, 60));
    rectfill(b, inside.left - margin, inside.top - margin, inside.right + margin - 1,
             inside.bottom + margin - 1, fill);
}

// A 560x340 picture: horizon at 180, a plank with posts at x 210, 250, 290 and 330, and the
// place's name.
void place_anleger(BITMAP* b) {
    sky_and_sea(b, 180);
    rectfill(b, 200, 200, 360, 215, rgb(90, 60, 30));
    for (int x = 210; x < 360; x += 40) rectfill(b, x, 215, x + 6, 290, rgb(70, 45, 20));
    label(b, "Anleger", 16, 16, rgb(230, 230, 230));
}

// A quay from row 230 down, and houses at x 60, 210 and 360 (the loop stops before 510), each with
// a triangular roof.
void place_hafen(BITMAP* b) {
    sky_and_sea(b, 150);
    rectfill(b, 0, 230, b->w - 1, b->h - 1, rgb(80, 75, 70));
    for (int x = 60; x < 500; x += 150) {
        rectfill(b, x, 120, x + 90, 229, rgb(150, 140, 120));
        triangle(b, x - 10, 120, x + 100, 120, x + 45, 80, rgb(120, 40, 30));
    }
    label(b, "Hafen", 16, 16, rgb(230, 230, 230));
}

// Hair: the upper half of the head.
void arcfill_top(BITMAP* b, int hair) {
    for (int y = 60; y < 110; ++y) {
        const int half = static_cast<int>(std::sqrt(std::max(0, 62 * 62 - (y - 120) * (y - 120))));
        hline(b, 120 - half, y, 120 + half, hair);
    }
}

// A 240x280 portrait; the hair is drawn after the head so it covers the head's top, and the eyes
// at row 115 lie below the hair's last row, 109.
void person(BITMAP* b, int hair, int coat) {
    clear_to_color(b, rgb(30, 30, 40));
    ellipsefill(b, 120, 250, 90, 70, coat);
    circlefill(b, 120, 120, 60, rgb(230, 190, 160));
    arcfill_top(b, hair);
    circlefill(b, 98, 115, 6, rgb(40, 40, 60));
    circlefill(b, 142, 115, 6, rgb(40, 40, 60));
    line(b, 105, 150, 135, 150, rgb(150, 60, 60));
}

// The 800x600 location screen: the picture frame, the widened parchment, two dark panels on the
// right and a dark strip from row 520 to the bottom.
void location_background(BITMAP* b) {
    clear_to_color(b, rgb(35, 38, 48));
    frame(b, screens::kPictureFrame, 0, rgb(10, 12, 18));
    // The parchment reaches 12 pixels to each side of the description's
    // lines and a few above and below them, as in the game's own world.
    const screens::Box& p = screens::kParchment;
    frame(b, screens::Box{p.left - 12, p.top - 4, p.right + 12, p.bottom}, 0, rgb(225, 205, 160));
    // The lower panel below shares kPanel's top, right and bottom but starts at x 608, left of
    // where the panel's text begins at 630.
    frame(b, screens::Box{608, 19, 784, 175}, 0, rgb(12, 14, 20));
    frame(b, screens::Box{608, 191, 784, 511}, 0, rgb(18, 20, 28));
    rectfill(b, 0, 520, b->w - 1, b->h - 1, rgb(10, 10, 12));
}

// The page box gets a margin of 8, so its fill covers x 32..767 and rows 327..596; the brass would
// end at row 600, one row below the bitmap, and is clipped there.
void conversation_background(BITMAP* b) {
    clear_to_color(b, rgb(35, 38, 48));
    frame(b, screens::kPortraitFrame, 0, rgb(10, 10, 14));
    frame(b, screens::kPageBox, 8, rgb(14, 16, 22));
}

// A 48x40 continue arrow: a brass border and a triangle pointing right.
void arrow(BITMAP* b) {
    clear_to_color(b, rgb(20, 20, 28));
    rect(b, 0, 0, b->w - 1, b->h - 1, rgb(150, 115, 60));
    triangle(b, 14, 10, 36, 20, 14, 30, rgb(240, 200, 120));
}

// Centres the text: 400 minus half its width; row 296 puts the 8-pixel-high font around the middle
// row, 300.
void splash(BITMAP* b, const char* text) {
    clear_to_color(b, rgb(10, 12, 20));
    label(b, text, 400 - text_length(font, text) / 2, 296, rgb(230, 220, 190));
}

// The two-pixel edge is magenta, the colour Allegro treats as transparent in true-colour sprites.
// Shade 110 gives rgb(110, 82, 55); the text is centred, at (42 - 8) / 2 = 17 for the 42-pixel
// buttons.
void button(BITMAP* b, const char* text, int shade) {
    clear_to_color(b, rgb(255, 0, 255));
    rectfill(b, 2, 2, b->w - 3, b->h - 3, rgb(shade, shade * 3 / 4, shade / 2));
    label(b, text, (b->w - text_length(font, text)) / 2, (b->h - 8) / 2, rgb(250, 240, 210));
}

// A grid font as the game loads it, from the library's own 8x8 font drawn
// scale times as large: colour 255 around and between the cells, 0 inside,
// 1 for the glyphs; a character the library's font lacks keeps its cell
// empty.
bool grid_font(const fs::path& path, int scale) {
    // At scale 2 a cell is 16 pixels; 224 characters (32 to 255) make 14 rows of 16, so the grid
    // is 16*17+1 = 273 by 14*17+1 = 239 pixels, with one-pixel lines between the cells.
    const int cell = 8 * scale, per_row = 16, count = 224, rows = count / per_row;
    BITMAP* grid = create_bitmap_ex(8, per_row * (cell + 1) + 1, rows * (cell + 1) + 1);
    BITMAP* glyph = create_bitmap_ex(8, 8, 8);
    if (!grid || !glyph) return false;
    clear_to_color(grid, 255);
    for (int i = 0; i < count; ++i) {
        const int x = (i % per_row) * (cell + 1) + 1, y = (i / per_row) * (cell + 1) + 1;
        rectfill(grid, x, y, x + cell - 1, y + cell - 1, 0);
        clear_to_color(glyph, 0);
        // Cell i holds character 32 + i: i 0 is the space, i 223 is 255.
        const int c = 32 + i;
        bool known = false;
        // A character is drawn only if one of the font's ranges contains it.
        for (int r = 0; r < get_font_ranges(font); ++r)
            known =
                known || (c >= get_font_range_begin(font, r) && c <= get_font_range_end(font, r));
        const char text[2] = {static_cast<char>(c), '\0'};
        if (known) textout_ex(glyph, font, text, 0, 0, 1, -1);
        // Scales the 8x8 glyph into the cell, so at scale 2 each pixel becomes a 2x2 block.
        stretch_blit(glyph, grid, 0, 0, 8, 8, x, y, cell, cell);
    }
    // Allegro palettes run from 0 to 63: index 1 is white, 255 is magenta (red and blue full, no
    // green), and every other index, 0 among them, is black.
    PALETTE pal;
    for (int i = 0; i < 256; ++i) pal[i].r = pal[i].g = pal[i].b = 0;
    pal[1].r = pal[1].g = pal[1].b = 63;
    pal[255].r = pal[255].b = 63;
    const bool saved = save_pcx(path.string().c_str(), grid, pal) == 0;
    destroy_bitmap(glyph);
    destroy_bitmap(grid);
    return saved;
}

// Little-endian, low byte first: 0x1234 becomes 0x34, 0x12.
void put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}
// The low half goes first, so the four bytes are little-endian too.
void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Four seconds of a soft chord that swells and fades, 16-bit mono PCM.
std::string music() {
    // 22050 frames a second for four seconds: 88200 frames, 176400 bytes of samples.
    const int rate = 22050, frames = rate * 4;
    std::string samples;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // swell rises from 0 at the start to 1 in the middle and falls back to 0 at the end.
        const double swell = std::sin(3.14159265 * i / frames);
        // Three tones at 220, 277 and 330 Hz, each of amplitude 2500; their sum stays within 7500,
        // well inside the 16-bit range, so the cast below does not overflow.
        const double v = swell * 2500 *
                         (std::sin(2 * 3.14159265 * 220 * t) + std::sin(2 * 3.14159265 * 277 * t) +
                          std::sin(2 * 3.14159265 * 330 * t));
        // The int16 cast drops the fraction, and going through unsigned keeps the two's-complement
        // pattern: -1 becomes 0xFFFF.
        put16(samples, static_cast<unsigned>(static_cast<std::int16_t>(v)) & 0xFFFF);
    }
    std::string wav = "RIFF";
    // The RIFF size counts what follows it: "WAVE" (4), the fmt chunk with its header (24), the
    // data header (8) and the samples, hence 36 plus the samples.
    put32(wav, 36 + static_cast<std::uint32_t>(samples.size()));
    wav += "WAVEfmt ";
    // The fmt chunk: 16 bytes long, format 1 (PCM), one channel, the rate, bytes per second (rate
    // * 2 for 16-bit mono), 2 bytes per frame, 16 bits per sample.
    put32(wav, 16);
    put16(wav, 1);
    put16(wav, 1);
    put32(wav, rate);
    put32(wav, rate * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, static_cast<std::uint32_t>(samples.size()));
    return wav + samples;
}

// Place pictures match the inside of the picture frame (560x340), portraits the portrait frame
// (240x280); once a paint fails, ok stays false and no later picture is painted.
bool write_pictures(const fs::path& w) {
    const screens::Box& picture = screens::kPictureFrame;
    const screens::Box& portrait = screens::kPortraitFrame;
    bool ok = paint(w / "gfx/orte/anleger.bmp", picture.width(), picture.height(), place_anleger) &&
              paint(w / "gfx/orte/hafen.bmp", picture.width(), picture.height(), place_hafen) &&
              paint(w / "gfx/wesen/npc/hanna.bmp", portrait.width(), portrait.height(),
                    [](BITMAP* b) { person(b, rgb(160, 90, 40), rgb(60, 80, 120)); }) &&
              paint(w / "gfx/wesen/npc/player.bmp", portrait.width(), portrait.height(),
                    [](BITMAP* b) { person(b, rgb(60, 50, 40), rgb(110, 60, 50)); }) &&
              paint(w / "gfx/ingame/guibg.bmp", 800, 600, location_background) &&
              paint(w / "gfx/ingame/convbg.bmp", 800, 600, conversation_background) &&
              paint(w / "gfx/ingame/susparr.bmp", 48, 40, arrow);
    // Each pair becomes gfx/splash/<name>.bmp showing its text.
    const char* splashes[][2] = {
        {"brel", "Eine neue Welt"}, {"pres", "pr\xe4sentiert"}, {"title", "Mein Abenteuer"}};
    for (const auto& [name, text] : splashes)
        ok = ok && paint(w / "gfx/splash" / (std::string(name) + ".bmp"), 800, 600,
                         [text = text](BITMAP* b) { splash(b, text); });
    const char* buttons[][2] = {
        {"stbtn", "Spielen"}, {"optbtn", "Optionen"}, {"endbtn", "Beenden"}};
    // Three looks for each of three buttons make nine files, such as stbtn_on.bmp with shade 160.
    const std::pair<const char*, int> looks[] = {{"off", 110}, {"on", 160}, {"click", 80}};
    for (const auto& [name, text] : buttons)
        for (const auto& [look, shade] : looks)
            ok = ok && paint(w / "gfx/menue" / (std::string(name) + "_" + look + ".bmp"), 144, 42,
                             [text = text, shade = shade](BITMAP* b) { button(b, text, shade); });
    return ok;
}

}  // namespace

int write_starter_world(const std::string& dir, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    // Refuses dir when something is there (symlink_status does not follow links, so a link counts
    // as taken) and it is not an empty directory; an empty directory passes, and an empty name is
    // left to folder.create.
    if (!dir.empty() && fs::exists(fs::symlink_status(dir, ec)) &&
        !(fs::is_directory(fs::symlink_status(dir, ec)) && fs::is_empty(dir, ec))) {
        err << "abenteuer-check: " << dir
            << " is there already: name a new folder (or an empty one) for the new world\n";
        return 2;
    }
    // The world is made in a new folder beside dir and takes its name only
    // when it is complete: nothing is written into a folder that is there.
    OutputFolder folder;
    if (!folder.create(dir)) {
        err << "abenteuer-check: " << describe(folder.problem()) << "\n";
        return 2;
    }
    const fs::path w(folder.path());
    for (const char* sub : {"data", "gfx/orte", "gfx/wesen/npc", "gfx/ingame", "gfx/splash",
                            "gfx/menue", "font", "sound/music"})
        fs::create_directories(w / sub, ec);
    // The chain stops at the first failed step; both fonts are the library's font at scale 2.
    const bool ok = !ec && write_text(w / "data/level.dat", kLevel) &&
                    write_text(w / "data/npc.dat", kPeople) &&
                    write_text(w / "data/intro.ini", intro_file()) && write_pictures(w) &&
                    grid_font(w / "font/chiller.pcx", 2) &&
                    grid_font(w / "font/oldenglish.pcx", 2) &&
                    write_text(w / "sound/music/journey_01.wav", music());
    if (!ok) {
        // The reason given is the kept folder error if there is one, otherwise errno as the
        // failing call left it.
        const int error = ec ? ec.value() : errno;
        err << "abenteuer-check: cannot write the new world into " << dir << ": "
            << std::strerror(error) << "\n";
        return 2;
    }
    // Only now does the folder take the name dir.
    if (!folder.finish()) {
        err << "abenteuer-check: " << describe(folder.problem()) << "\n";
        return 2;
    }
    out << "A new world with two places and one person is in " << dir << ".\n"
        << "Check it with: abenteuer-check " << dir << "\n"
        << "Play it with:  abenteuer " << dir << "   (or abenteuer-text " << dir << ")\n";
    return 0;
}
