// The world checker: each fault of a small world found once, with its
// severity, file, line and explanation; a clean world without findings; the
// map; the program's output and exit status; and the shipped world clean.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "check.h"
#include "crafted.h"
#include "datafile.h"
#include "levelfile.h"
#include "map.h"
#include "screens.h"
#include "support.h"
#include "text_run.h"
#include "world.h"
#include "worldfiles.h"

namespace fs = std::filesystem;

namespace {

const char* const kLevel =
    "Start Hof\n"  // 1
    "<Hof>\n"      // 2
    "Ein Hof.\n"   // 3
    "*\n"          // 4
    "Bild gfx/hof.bmp\n"
    "Nord Turm\n"  // 6
    "Ost Turm\n"
    "Sued None\n"
    "West None\n"
    "Hoch None\n"
    "Runter None\n"
    "Person Anna\n"  // 12
    "Person None\n"
    "Person None\n"
    "<Turm>\n"  // 15
    "Ein Turm mit H\xf6he.\n"
    "*\n"
    "Bild None\n"
    "Nord None\n"
    "Ost None\n"
    "Sued Hof\n"
    "West None\n"
    "Hoch None\n"
    "Runter None\n"
    "Person None\n"
    "Person None\n"
    "Person None\n";  // 27

const char* const kPeople =
    "Leute\n"
    "<Anna>\n"             // 2
    "Bild gfx/anna.bmp\n"  // 3
    "Guten Tag.\n"
    "*\n"  // 5
    "Hallo.\n"
    "*\n"  // 7
    "<endnpc>*\n";

std::string intro() {
    std::string text =
        "# Vorgeschichte\nnameask = Wie hei\xdf"
        "t du?\n";
    for (int i = 1; i <= 50; ++i)  // in1 on line 3
        text += "in" + std::to_string(i) + " = Zeile " + std::to_string(i) + "\n";
    return text;
}

const char* const kLevelFile = "data/level.dat";
const char* const kPeopleFile = "data/npc.dat";
const char* const kIntroFile = "data/intro.ini";

// Writes a complete clean world into dir: the shared fixture and menu assets, the three data
// files, the pictures that cases switch records to, and the two page fonts. Every test starts from
// this and edits it with apply, so a case's single finding comes from its change alone.
void write_world(const ts::TempDir& dir) {
    // The pictures, fonts and music the game reads by fixed path.
    ts::write_fixture_assets(dir.path());
    ts::write_menu_assets(dir.path());
    dir.write(kLevelFile, kLevel);
    dir.write(kPeopleFile, kPeople);
    dir.write(kIntroFile, intro());
    // Hof's picture and Anna's portrait fit their frames; the other pictures are there only for
    // cases that point a record at them.
    ts::write_bmp(dir.file("gfx/hof.bmp"), 200, 120, ts::Rgb{10, 90, 10});
    ts::write_bmp(dir.file("gfx/anna.bmp"), 60, 80, ts::Rgb{90, 10, 10});
    // Against the 560x340 picture frame, gross is too wide and too high, and hoch is one row too
    // high. Against the 240x280 portrait frame, portrait-breit is one column too wide and
    // portrait-voll fits exactly.
    ts::write_bmp(dir.file("gfx/gross.bmp"), 600, 300, ts::Rgb{10, 10, 90});
    ts::write_bmp(dir.file("gfx/hoch.bmp"), 560, 341, ts::Rgb{10, 10, 90});
    ts::write_bmp(dir.file("gfx/portrait-breit.bmp"), 241, 280, ts::Rgb{90, 10, 90});
    ts::write_bmp(dir.file("gfx/portrait-voll.bmp"), 240, 280, ts::Rgb{90, 10, 90});
    // Starts like a BMP but holds no picture, for the case of a picture that cannot be loaded.
    dir.write("gfx/kaputt.bmp", "BM das ist kein Bild");
    ts::write_grid_font(dir.file("font/chiller.pcx"), 2);     // 16 pixels a character
    ts::write_grid_font(dir.file("font/oldenglish.pcx"), 3);  // 24 pixels a character
}

// The static local calls start_checker_allegro once per process; later calls only assert that
// first result again, so every test may call start first.
void start() {
    static const bool started = start_checker_allegro();
    ASSERT_TRUE(started);
}

// Formats each finding on its own line, for the failure messages of the assertions below.
std::string listing(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings) out += format_finding(f) + "\n";
    return out;
}

// One change of the clean world: put writes the file anew with to, folder
// puts a folder in its place, special what special names.
enum class Op { replace, append, remove, put, folder, special, grow };
// One edit to the clean world. The helpers below build it in aggregate order (op, file, from, to,
// special, size), so they break if the fields are reordered. The special helper passes a sparse
// file's first bytes in to. grow names a special kind only to reach size, and apply reads size for
// grow alone.
struct Change {
    Op op;
    std::string file, from, to;
    ts::Special special = ts::Special::fifo;
    std::uint64_t size = 0;  // grow: the file's new size, the rest a hole
};

// Applies one change to dir. remove, folder and special first delete what stands at the path. put
// overwrites the file and grow resizes it. replace and append read the file, edit the text in
// memory and write it back whole.
void apply(const ts::TempDir& dir, const Change& c) {
    const std::string path = dir.file(c.file);
    if (c.op == Op::remove || c.op == Op::folder || c.op == Op::special) {
        // fs::remove returns false when nothing stood at the path, so a change naming a file the
        // clean world lacks fails here instead of testing nothing.
        ASSERT_TRUE(fs::remove(path)) << path;
        if (c.op == Op::folder) fs::create_directory(path);
        // For a sparse file, c.to holds the bytes written before the hole.
        if (c.op == Op::special) ts::make_special(path, c.special, c.to);
        return;
    }
    // put needs no existing file, because write_file creates the file and its folders.
    if (c.op == Op::put) return ts::write_file(path, c.to);
    if (c.op == Op::grow) {
        // The added bytes are a hole; agreements uses this to make a file one byte longer than the
        // game reads.
        fs::resize_file(path, c.size);
        return;
    }
    // Both append and replace go through the whole file text, so the file must already exist.
    std::string text = ts::read_file(path);
    if (c.op == Op::append) {
        text += c.to;
    } else {
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        ASSERT_EQ(text.find(c.from, at + 1), std::string::npos) << "not unique: " << c.from;
        text.replace(at, c.from.size(), c.to);
    }
    ts::write_file(path, text);
}

struct Case {
    const char* finding;
    std::vector<Change> changes;
    Severity severity;
    std::string file;
    int line;
    std::string phrase;
};

// level and people replace text in the level or people file. append adds text at a file's end,
// remove deletes the file, special puts a non-regular file in its place, and grow enlarges it.
Change level(const std::string& from, const std::string& to) {
    return {Op::replace, kLevelFile, from, to};
}
Change people(const std::string& from, const std::string& to) {
    return {Op::replace, kPeopleFile, from, to};
}
Change append(const std::string& file, const std::string& text) {
    return {Op::append, file, "", text};
}
Change remove(const std::string& file) { return {Op::remove, file, "", ""}; }
Change special(const std::string& file, ts::Special kind, const std::string& first_bytes = "") {
    return {Op::special, file, "", first_bytes, kind};
}
Change grow(const std::string& file, std::uint64_t size) {
    return {Op::grow, file, "", "", ts::Special::fifo, size};
}

// Repeats line count times, each with its newline. For example, lines_of("Zeile", 15) gives 15
// lines, one more than the parchment holds.
std::string lines_of(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\n";
    return text;
}

// All ten label/value pairs set to None on one line. An appended header, description and "*"
// followed by this line make a complete record that names nobody and leads nowhere.
const std::string kAllNone =
    "Bild None Nord None Ost None Sued None West None Hoch None Runter None "
    "Person None Person None Person None\n";
// 32 characters, one more than a player can type.
const std::string kLongName(32, 'A');
// Longer than the game keeps of a word.
const std::string kCutName(kLongestWord + 10, 'A');
// The form in which a finding quotes a name that is too long: its first 40 characters, "...", and
// its length. For kCutName that is 40 A's and kLongestWord + 10 bytes. The picture-path case
// quotes "gfx/" and 36 A's, out of 4 + kLongestWord + 10 + 4 = kLongestWord + 18 bytes.
const std::string kCutNamed = "\"" + std::string(40, 'A') + "...\" (" +
                              std::to_string(kLongestWord + 10) +
                              " bytes, of which the game keeps only the first 262144)";
const std::string kTooLongText(kLongestText + 5, '\n');
// One character wider than the panel holds in the built-in font.
const std::string kPanelWideName = "Leuchtturmwaerterhof";

// Short names keep the case table readable.
const Severity E = Severity::error;
const Severity W = Severity::warning;

// Each case plants one fault in the clean world and expects exactly one finding. The pixel numbers
// follow from the fonts. 71 characters of the 8-pixel built-in font are 568 pixels and, drawn from
// x 24, end at 592, past 584. 46 characters of the 16-pixel page font are 736 pixels and end at
// 776, past 760. The panel's 20-character name is 160 pixels against 154.
const std::vector<Case> kCases = {
    {"start location without a record",
     {level("Start Hof", "Start Hoff")},
     E,
     kLevelFile,
     1,
     "start location \"Hoff\" has no record"},
    {"exit to a name without a record",
     {level("Nord Turm", "Nord Turn")},
     E,
     kLevelFile,
     6,
     "leads to \"Turn\", which has no record"},
    {"exit written none",
     {level("Nord Turm", "Nord none")},
     E,
     kLevelFile,
     6,
     "\"none\" is not the reserved word \"None\""},
    {"exit written NONE",
     {level("Nord Turm", "Nord NONE")},
     E,
     kLevelFile,
     6,
     "\"NONE\" is not the reserved word \"None\""},
    {"header line with blanks",
     {append(kLevelFile, "< Keller>\nKalt.\n*\n")},
     E,
     kLevelFile,
     28,
     "holds blanks"},
    {"two records with the same name",
     {append(kLevelFile, "<Turm>\nNoch einer.\n*\n" + kAllNone)},
     W,
     kLevelFile,
     28,
     "second record for \"Turm\": the first one, at line 15, wins"},
    {"description line taken for a header",
     {level("Ein Hof.\n", "Ein Hof.\n<Turm>\n")},
     E,
     kLevelFile,
     4,
     "the game takes it for the header of \"Turm\""},
    {"description line that is a header line no record has",
     {level("Ein Hof.\n", "Ein Hof.\n<Nie>\n")},
     E,
     kLevelFile,
     4,
     "is the header line \"<Nie>\": the description is not closed before it"},
    {"description not closed before the next record",
     {level("Ein Hof.\n*\n", "Ein Hof.\n")},
     E,
     kLevelFile,
     14,
     "the \"*\" that ends the description of \"Hof\" is missing before it"},
    {"pages running on into the next block",
     {people("*\n<endnpc>*\n", "*\n"),
      append(kPeopleFile, "<Bert>\nBild gfx/anna.bmp\nHm.\n*\nJa.\n*\n<endnpc>*\n")},
     E,
     kPeopleFile,
     8,
     "the conversation with \"Anna\" runs on into it"},
    {"record that cannot be reached",
     {append(kLevelFile, "<Keller>\nKalt.\n*\n" + kAllNone)},
     W,
     kLevelFile,
     28,
     "\"Keller\" cannot be reached"},
    {"description without its closing *",
     {level("H\xf6he.\n*\n", "H\xf6he.\n")},
     E,
     kLevelFile,
     15,
     "has no closing \"*\""},
    {"record cut off by the end of the file",
     {level("Person None\nPerson None\nPerson None\n", "Person None\nPerson None\n")},
     E,
     kLevelFile,
     15,
     "ends after 9 of its ten label/value pairs"},
    {"record cut off by the next record",
     {level("Person None\nPerson None\n<Turm>", "Person None\n<Turm>")},
     E,
     kLevelFile,
     2,
     "runs into the header at line 14"},
    {"picture that does not exist",
     {level("gfx/hof.bmp", "gfx/hoff.bmp")},
     E,
     kLevelFile,
     5,
     "\"gfx/hoff.bmp\" does not exist"},
    {"picture that Allegro cannot load",
     {level("gfx/hof.bmp", "gfx/kaputt.bmp")},
     E,
     kLevelFile,
     5,
     "the game cannot load the picture \"gfx/kaputt.bmp\""},
    {"picture larger than its frame",
     {level("gfx/hof.bmp", "gfx/gross.bmp")},
     E,
     kLevelFile,
     5,
     "is 600x300 pixels, larger than the inside of its frame, 560x340"},
    {"picture higher than its frame",
     {level("gfx/hof.bmp", "gfx/hoch.bmp")},
     E,
     kLevelFile,
     5,
     "is 560x341 pixels, larger than the inside of its frame, 560x340"},
    {"portrait larger than its frame",
     {people("gfx/anna.bmp", "gfx/portrait-breit.bmp")},
     E,
     kPeopleFile,
     3,
     "the portrait \"gfx/portrait-breit.bmp\" is 241x280 pixels, larger than the inside of its "
     "frame, 240x280"},
    {"player's portrait larger than its frame",
     {{Op::put, "gfx/wesen/npc/player.bmp", "", crafted::bmp(240, 281, 24)}},
     E,
     "gfx/wesen/npc/player.bmp",
     0,
     "is 240x281 pixels, larger than the inside of its frame, 240x280"},
    {"portrait that does not exist",
     {people("gfx/anna.bmp", "gfx/anne.bmp")},
     E,
     kPeopleFile,
     3,
     "\"gfx/anne.bmp\" does not exist"},
    {"person without a block",
     {level("Person Anna", "Person Anne")},
     E,
     kLevelFile,
     12,
     "\"Anne\" at \"Hof\" has no block <Anne>"},
    {"block without an end marker",
     {people("*\n<endnpc>*\n", "*\n")},
     E,
     kPeopleFile,
     2,
     "block of \"Anna\" has no end marker"},
    {"block whose last page runs to the end of the file",
     {people("Hallo.\n*\n<endnpc>*\n", "Hallo.\n")},
     E,
     kPeopleFile,
     2,
     "block of \"Anna\" has no end marker"},
    {"end marker after a person's page",
     {people("Hallo.\n*\n",
             "Hallo.\n*\nTsch\xfc"
             "ss.\n*\n")},
     W,
     kPeopleFile,
     7,
     "followed directly by the end marker, so it is never shown"},
    {"<endnpc> that is no marker",
     {people("*\n<endnpc>*", "*<endnpc>*")},
     E,
     kPeopleFile,
     7,
     "\"<endnpc>\" is no end marker"},
    {"page line taken for a header",
     {people("Guten Tag.\n", "Guten Tag.\n<Bert>\n"),
      append(kPeopleFile, "<Bert>\nBild gfx/anna.bmp\nHm.\n*\nJa.\n*\n<endnpc>*\n")},
     E,
     kPeopleFile,
     5,
     "the game takes it for the header of \"Bert\""},
    {"person header with blanks",
     {append(kPeopleFile, "<Bert >\nBild gfx/anna.bmp\nHm.\n*\nJa.\n*\n<endnpc>*\n")},
     E,
     kPeopleFile,
     9,
     "holds blanks"},
    {"two people with the same name",
     {append(kPeopleFile, "<Anna>\nBild gfx/anna.bmp\nNoch.\n*\nJa.\n*\n<endnpc>*\n")},
     W,
     kPeopleFile,
     9,
     "second block for \"Anna\""},
    {"person name longer than a player can type",
     {level("Person Anna", "Person " + kLongName),
      append(kPeopleFile, "<" + kLongName + ">\nBild gfx/anna.bmp\nHm.\n*\nJa.\n*\n<endnpc>*\n")},
     E,
     kLevelFile,
     12,
     "has 32 characters, but a player can type only 31"},
    {"start name longer than the game keeps",
     {level("Start Hof", "Start " + kCutName)},
     E,
     kLevelFile,
     1,
     "the start location " + kCutNamed +
         " has no record of the name the game keeps: the game starts on an empty screen"},
    {"exit name longer than the game keeps",
     {level("Nord Turm", "Nord " + kCutName)},
     E,
     kLevelFile,
     6,
     "leads to " + kCutNamed + ", which has no record of the name the game keeps"},
    {"picture path longer than the game keeps",
     {level("gfx/hof.bmp", "gfx/" + kCutName + ".bmp")},
     E,
     kLevelFile,
     5,
     "\"gfx/" + std::string(36, 'A') + "...\" (" + std::to_string(kLongestWord + 18) +
         " bytes, of which the game keeps only the first 262144)"},
    {"description longer than the game keeps",
     {level("Ein Hof.\n", kTooLongText)},
     W,
     kLevelFile,
     3 + static_cast<int>(kLongestText),
     "the description of \"Hof\" has 1048581 bytes, and the game keeps only its first 1048576: "
     "from here on it is never shown"},
    {"page longer than the game keeps",
     {people("Hallo.\n", kTooLongText)},
     W,
     kPeopleFile,
     5 + static_cast<int>(kLongestText),
     "a page of \"Anna\" has 1048582 bytes, and the game keeps only its first 1048576"},
    {"description line wider than the parchment",
     {level("Ein Hof.\n", std::string(71, 'x') + "\n")},
     E,
     kLevelFile,
     3,
     "is 568 pixels wide in the built-in 8x8 font; drawn from x 24, it ends at x 592, past the "
     "right edge of the parchment at x 584. At most 560 pixels (70 characters) fit"},
    {"description longer than the parchment",
     {level("Ein Hof.\n", lines_of("Zeile", 15))},
     E,
     kLevelFile,
     17,
     "this line stands at y 515 and is 8 pixels high in the built-in 8x8 font, past the bottom "
     "at y 517; the parchment holds 14 lines from y 375"},
    {"place name wider than the panel",
     {level("Nord Turm", "Nord " + kPanelWideName), level("Ost Turm", "Ost " + kPanelWideName),
      level("<Turm>", "<" + kPanelWideName + ">")},
     E,
     kLevelFile,
     15,
     "past the right edge of the panel at x 784. At most 154 pixels (19 characters) fit"},
    {"person's name wider than the panel",
     {level("Person Anna", "Person " + kPanelWideName),
      people("<Anna>", "<" + kPanelWideName + ">")},
     E,
     kLevelFile,
     12,
     "the person's name \"" + kPanelWideName + "\" is 160 pixels wide"},
    {"page line wider than the text box",
     {people("Hallo.\n", std::string(46, 'x') + "\n")},
     E,
     kPeopleFile,
     6,
     "is 736 pixels wide in font/chiller.pcx; drawn from x 40, it ends at x 776, past the right "
     "edge of the text box at x 760. At most 720 pixels (45 characters) fit"},
    {"page line under the continue arrow",
     {people("Hallo.\n", lines_of("Ja", 9) + std::string(43, 'x') + "\n")},
     E,
     kPeopleFile,
     15,
     "it ends at x 728, under the continue arrow at x 720, which covers its end. Beside it at "
     "most 680 pixels (42 characters) fit"},
    {"page longer than the text box",
     {people("Hallo.\n", lines_of("Ja", 14))},
     E,
     kPeopleFile,
     19,
     "this line stands at y 587 and is 16 pixels high in font/chiller.pcx, past the bottom at y "
     "589; the text box holds 14 lines from y 335"},
    {"intro line wider than the screen",
     {{Op::replace, kIntroFile, "in1 = Zeile 1\n", "in1 = " + std::string(32, 'x') + "\n"}},
     E,
     kIntroFile,
     3,
     "768 pixels wide in font/oldenglish.pcx"},
    {"Windows-1252 quotes in a description",
     {level("Ein Hof.", "Ein \x84Hof\"."), level("mit H\xf6he.", "mit \x84H\xf6he\".")},
     E,
     kLevelFile,
     3,
     "Windows-1252's low double quote (byte 0x84) has no glyph in the built-in 8x8 font, the "
     "font that draws it here: the game shows \"^\" in its place, on 2 lines, this one first. "
     "Write \" instead."},
    {"a tab in a description",
     {level("Ein Hof.", "Ein\tHof.")},
     E,
     kLevelFile,
     3,
     "a tab (byte 0x09) has no glyph in the built-in 8x8 font"},
    {"a letter the page font lacks",
     {{Op::put, "font/chiller.pcx", "", crafted::pcx_grid_font(8, 8, 96, 16, true)},
      people("Hallo.", "H\xf6rt.")},
     E,
     kPeopleFile,
     6,
     "the character \"\xf6\" (byte 0xF6) has no glyph in font/chiller.pcx"},
    {"bytes that look like UTF-8",
     {level("H\xf6he", "H\xc3\xb6he")},
     E,
     kLevelFile,
     16,
     "look like UTF-8"},
    {"intro keys after a section line",
     {{Op::replace, kIntroFile, "in50 = ", "[Teil]\nin50 = "}},
     E,
     kIntroFile,
     52,
     "never read (the game looks only before the first [section]), so their lines stay empty: "
     "in50"},
    {"missing intro keys",
     {{Op::replace, kIntroFile, "in7 = Zeile 7\nin8 = Zeile 8\nin9 = Zeile 9\n", ""}},
     W,
     kIntroFile,
     0,
     "no value for the intro keys in7 to in9"},
    {"missing level file", {remove(kLevelFile)}, E, kLevelFile, 0, "Konnte Leveldatei"},
    {"missing people file", {remove(kPeopleFile)}, E, kPeopleFile, 0, "Konnte NPCdatei"},
    {"missing intro file", {remove(kIntroFile)}, E, kIntroFile, 0, "ten black pages"},
    {"missing font",
     {remove("font/chiller.pcx")},
     E,
     "font/chiller.pcx",
     0,
     "the conversation pages cannot be measured"},
    {"font that cannot be loaded",
     {{Op::put, "font/oldenglish.pcx", "", crafted::pcx_three_planes()}},
     E,
     "font/oldenglish.pcx",
     0,
     "the file cannot be loaded (PCX picture that is not 8 bits in one plane): the game stops "
     "with \"Konnte Datei nicht laden\" at the intro, and the intro lines cannot be measured"},
    {"intro font with only the space's cell",
     {{Op::put, "font/oldenglish.pcx", "", crafted::pcx_grid_font(8, 8, 1, 16, true)}},
     E,
     "font/oldenglish.pcx",
     0,
     "none of the font's characters from \"!\" on has a pixel set: the intro's story, its "
     "question and the name typed are invisible"},
    {"page font whose glyphs are all empty",
     {{Op::put, "font/chiller.pcx", "", crafted::pcx_grid_font(8, 8, 224, 16, false)}},
     E,
     "font/chiller.pcx",
     0,
     "none of the font's characters from \"!\" on has a pixel set: the conversation pages and "
     "the placeholder text of a place without a picture are invisible"},
    {"level file that cannot be read",
     {{Op::folder, kLevelFile, "", ""}},
     E,
     kLevelFile,
     0,
     "a folder, not a file: the game stops with \"Konnte Leveldatei nicht finden!!!\""},
    {"people file that is a FIFO",
     {special(kPeopleFile, ts::Special::fifo)},
     E,
     kPeopleFile,
     0,
     "a FIFO (named pipe), not a file: the game stops with \"Konnte NPCdatei nicht finden!!!\" "
     "when a game starts"},
    {"level file larger than the game reads",
     {special(kLevelFile, ts::Special::sparse_8gib, kLevel)},
     E,
     kLevelFile,
     0,
     "file too large (more than 64 MiB, the most the game reads): the game stops with \"Konnte "
     "Leveldatei nicht finden!!!\""},
    {"intro that is a socket",
     {special(kIntroFile, ts::Special::socket)},
     E,
     kIntroFile,
     0,
     "a socket, not a file: the intro shows ten black pages"},
    {"intro larger than the game reads",
     {special(kIntroFile, ts::Special::sparse_8gib, intro())},
     E,
     kIntroFile,
     0,
     "file too large (more than 1 MiB, the most the game reads): the intro shows ten black pages"},
    {"font that is a folder",
     {special("font/chiller.pcx", ts::Special::folder)},
     E,
     "font/chiller.pcx",
     0,
     "a folder, not a file: the game stops with \"Konnte Datei nicht laden\" at the first place "
     "of a game"},
    {"music that is a link to an endless device",
     {special("sound/music/journey_01.wav", ts::Special::endless_device)},
     W,
     "sound/music/journey_01.wav",
     0,
     "a character device, not a file: the title menu stays silent"},
    {"place picture that is a FIFO",
     {special("gfx/hof.bmp", ts::Special::fifo)},
     E,
     kLevelFile,
     5,
     "the picture \"gfx/hof.bmp\" is a FIFO (named pipe), not a file: the game shows the "
     "placeholder text instead"},
    {"portrait that is a socket",
     {special("gfx/anna.bmp", ts::Special::socket)},
     E,
     kPeopleFile,
     3,
     "the picture \"gfx/anna.bmp\" is a socket, not a file: the game shows no portrait"},
    {"missing splash picture",
     {remove("gfx/splash/brel.bmp")},
     E,
     "gfx/splash/brel.bmp",
     0,
     "the file is missing: the game stops with \"Konnte Datei nicht laden\" at the splash "
     "screen"},
    {"screen background that cannot be loaded",
     {{Op::put, "gfx/ingame/convbg.bmp", "", crafted::bmp_rle8_cut_short()}},
     E,
     "gfx/ingame/convbg.bmp",
     0,
     "the file cannot be loaded (compressed BMP picture): the game stops with \"Konnte Datei "
     "nicht laden\" at the first conversation"},
    {"menu button claiming 20000x20000",
     {{Op::put, "gfx/menue/stbtn_off.bmp", "", crafted::bmp_20000()}},
     E,
     "gfx/menue/stbtn_off.bmp",
     0,
     "larger than 4096x4096 pixels): the game stops with \"Konnte Datei nicht laden\" at the "
     "title menu"},
    {"music that cannot be loaded",
     {{Op::put, "sound/music/journey_01.wav", "", crafted::wav_odd_stereo()}},
     W,
     "sound/music/journey_01.wav",
     0,
     "the file cannot be loaded (WAV sound data of an odd length): the title menu stays silent"},
    {"portrait that cannot be loaded",
     {{Op::put, "gfx/anna.bmp", "", crafted::bmp_8bit_overflowing()}},
     E,
     kPeopleFile,
     3,
     "cannot load the picture \"gfx/anna.bmp\" (BMP picture larger than 4096x4096 pixels)"},
    {"picture shorter than its header says",
     {{Op::put, "gfx/hof.bmp", "", crafted::bmp(200, 120, 24).substr(0, 5000)}},
     W,
     kLevelFile,
     5,
     "\"gfx/hof.bmp\" is shorter than its header says: the rows it lacks are drawn white"},
    {"NUL byte in a description",
     {level("Ein Turm mit", std::string("Ein Turm\0mit", 12))},
     W,
     kLevelFile,
     16,
     "a NUL byte: the game's text ends there"},
    {"NUL byte in a page",
     {people("Hallo.", std::string("Hal\0lo.", 7))},
     W,
     kPeopleFile,
     6,
     "a NUL byte"},
};

// The clean world must give no finding and exit status 0, so every finding in the tests below
// comes from their changes.
TEST(Check, CleanWorldHasNoFindings) {
    start();
    ts::TempDir dir;
    write_world(dir);
    const auto findings = check_world(dir.path());
    EXPECT_TRUE(findings.empty()) << listing(findings);
    EXPECT_EQ(exit_status(findings), 0);
}

// What the game reads as meant: no finding.
TEST(Check, ChangesTheGameTakesAsMeantHaveNoFindings) {
    // Each row changes the world at or just inside a limit the game handles as meant, so the
    // checker must stay silent. The 19-character name is 152 pixels, within the panel's 154. Lines
    // of 70 and 45 characters fill the parchment's 560 pixels and the text box's 720 exactly. The
    // 42-character lines, 672 pixels, stay within the 680 beside the continue arrow.
    start();
    const std::vector<std::pair<const char*, std::vector<Change>>> rows = {
        {"a person without a portrait", {people("gfx/anna.bmp", "None")}},
        {"a place without a picture", {level("gfx/hof.bmp", "None")}},
        {"a font whose glyphs have one pixel each",
         {{Op::put, "font/chiller.pcx", "", crafted::pcx_grid_font(8, 8, 224, 16, true)}}},
        {"a place picture as large as its frame", {level("gfx/hof.bmp", "gfx/orte/voll.bmp")}},
        {"a portrait as large as its frame", {people("gfx/anna.bmp", "gfx/portrait-voll.bmp")}},
        {"a description of 14 lines of 70 characters",
         {level("Ein Hof.\n", lines_of(std::string(70, 'x'), 14))}},
        {"a page of 14 lines of 45 characters, 42 beside the arrow",
         {people("Hallo.\n", lines_of(std::string(45, 'x'), 8) + lines_of(std::string(42, 'x'), 3) +
                                 lines_of(std::string(45, 'x'), 2))}},
        {"a person's name as wide as the panel",
         {level("Person Anna", "Person " + kPanelWideName.substr(1)),
          people("<Anna>", "<" + kPanelWideName.substr(1) + ">")}},
        {"Latin-1 letters and a blank at the end of a line in every font",
         {level("Ein Hof.",
                "Ein H\xf6"
                "f mit \xdf und \xe9. ")}},
    };
    for (const auto& [what, changes] : rows) {
        SCOPED_TRACE(what);
        ts::TempDir dir;
        write_world(dir);
        // A picture exactly the size of the picture frame, 560x340, for the row that points Hof at
        // it; it is written into each row's fresh folder.
        ts::write_bmp(dir.file("gfx/orte/voll.bmp"), 560, 340, ts::Rgb{10, 90, 10});
        for (const Change& change : changes) apply(dir, change);
        const auto findings = check_world(dir.path());
        EXPECT_TRUE(findings.empty()) << listing(findings);
    }
}

// For each case, builds a fresh world, applies the case's changes, and checks the single finding's
// severity, file, line and phrase, and the exit status.
TEST(Check, EachFaultIsFoundOnceWhereItIs) {
    start();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.finding);
        ts::TempDir dir;
        write_world(dir);
        for (const Change& change : c.changes) apply(dir, change);
        const auto findings = check_world(dir.path());
        // ASSERT_EQ ends the whole test at the first case that gives no finding or several,
        // because findings[0] is read next.
        ASSERT_EQ(findings.size(), 1u) << listing(findings);
        const Finding& f = findings[0];
        EXPECT_EQ(f.severity, c.severity) << format_finding(f);
        EXPECT_EQ(f.file, c.file);
        EXPECT_EQ(f.line, c.line) << format_finding(f);
        EXPECT_NE(f.message.find(c.phrase), std::string::npos) << format_finding(f);
        // Any error makes the exit status 2; warnings alone make it 1.
        EXPECT_EQ(exit_status(findings), c.severity == E ? 2 : 1);
    }
}

// The checker answers every lookup from its index of the header lines; the
// answer must be the line the game's own scan stops after, however the file
// ends its lines.
TEST(Check, HeaderIndexFindsTheLinesTheGamesScanFinds) {
    // Header lookups in files that mix \n, \r\n and lone \r line ends, hold a NUL byte, blanks
    // around a header and repeated headers, or lack a final newline. Every header below is looked
    // up in every file.
    const std::vector<std::string> files = {
        "",
        "<A>",
        "<A>\n<B>\r\n<A>\n",
        "x\n<A>\r",
        "<A>\r\r\n<A>\n",
        std::string("\0<A>\n<A>", 8),
        "\n\n<A>\n\n<B>",
        "<A> \n <A>\n<A>\r\n",
        "\r\n<B>\r\n<B>\r\n<B>",
        "<AA>\n<A>\n<>\n<\n",
    };
    // The list includes headers some files never contain, and the short forms "<>" and "<", so the
    // index must also agree with the game on finding nothing.
    const std::vector<std::string> headers = {"<A>", "<B>", "<AA>", "<>", "<"};
    for (const std::string& bytes : files) {
        TextFile file;
        file.set_bytes(bytes);
        for (const std::string& header : headers) {
            SCOPED_TRACE(testing::PrintToString(bytes) + " " + header);
            std::istringstream game(bytes);
            const bool found = find_line(game, header);
            // After a match, the game's stream stands past the matched line, and line_of(after -
            // 1) is the line of the last byte before that point. first_line_equal must report that
            // line, or 0 when the scan finds nothing.
            const std::streamoff after = found ? position(game, file) : 0;
            EXPECT_EQ(file.first_line_equal(header), found ? file.line_of(after - 1) : 0);
            int equal = 0;
            std::string line;
            // Counts matches with the game's own read_line, so count_lines_equal is held to the
            // same idea of a line.
            for (std::istringstream lines(bytes); read_line(lines, line);) equal += line == header;
            EXPECT_EQ(file.count_lines_equal(header), equal);
        }
    }
}

// Where a header stands inside another record, the checker reads the
// record from there without reading the file again; what it finds must be
// what the game reads.
TEST(Check, LookupReadsTheValuesTheGameReads) {
    // The ten label/value pairs on one line, in the order of the fields array below.
    const std::string pairs =
        "Bild b.bmp Nord N1 Ost O1 Sued None West None Hoch None Runter None "
        "Person P1 Person None Person None\n";
    const std::string bytes = "Start Hof\n<Hof>\nText\n<Turm>\nmehr\n<Gang>\n*\n" + pairs +
                              "<Keller>\nText\n<a*b>\n<Boden>\n*\n" + pairs +
                              "<Kurz>\n*\nBild x.bmp Nord\n<Neu>\nText\n*\n" + pairs +
                              "<Offen>\nohne Ende\n<Rest>\n";
    TextFile file;
    file.set_bytes(bytes);
    ts::TempDir dir;
    dir.write("level.dat", bytes);
    // The checker reads the same bytes from a file, and each lookup is compared with the game's
    // read_location_record on a fresh stream.
    const Level level = read_level(dir.file("level.dat"));
    for (int n = 1; n <= file.line_count(); ++n) {
        const std::string line(file.line(n));
        // Every line in header form is looked up, including those inside descriptions, because the
        // game's scan may stop at any of them.
        if (!is_header_form(line)) continue;
        const std::string name = header_name(line);
        SCOPED_TRACE(name);
        std::istringstream game(bytes);
        LocationRecord record;
        const bool found = read_location_record(game, name, record);
        std::vector<Word> values;
        // Checker and game must agree on whether the name has a record at all.
        ASSERT_EQ(level.lookup(name, values), found);
        // The record's fields in the order of the pairs: Bild, Nord, Ost, Sued, West, Hoch,
        // Runter, then the three Person values.
        const std::string* fields[] = {&record.picture,   &record.north,      &record.east,
                                       &record.south,     &record.west,       &record.up,
                                       &record.down,      &record.npcname[0], &record.npcname[1],
                                       &record.npcname[2]};
        // The checker stops where the pairs run into the next header; the
        // game reads on, and what it read up to there is the same.
        for (std::size_t f = 0; f < values.size(); ++f) EXPECT_EQ(values[f].text, *fields[f]);
        // Headers inside a closed description read its record's pairs; one
        // inside a description without its "*" reads none.
        if (name == "Turm" || name == "Gang" || name == "a*b") {
            EXPECT_EQ(values.size(), 10u);
        }
        if (name == "Rest") {
            EXPECT_TRUE(values.empty());
        }
    }
}

// The game's lookups scan every line of a description, also those past the
// part of it that the game keeps to show.
TEST(Check, HeaderLinesPastTheKeptTextAreFound) {
    // A header line placed after more empty description lines than the game keeps must still be
    // reported as taken for a header.
    start();
    ts::TempDir dir;
    write_world(dir);
    const std::string empty_lines(kLongestText + 10, '\n');
    apply(dir, level("Ein Hof.\n", empty_lines + "<Turm>\n"));
    const auto findings = check_world(dir.path());
    const int line = 3 + static_cast<int>(empty_lines.size());
    const auto taken = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
        return f.line == line && f.message.find("the header of \"Turm\"") != std::string::npos;
    });
    EXPECT_NE(taken, findings.end()) << listing(findings);
}

// Fonts and pages at the limits of what the game accepts: glyphs thousands
// of pixels wide or high and lines or pages of hundreds of thousands of
// them. Their sums pass the largest int; the finding must still tell the
// true one.
TEST(Check, WidthsAndHeightsAtTheLimitsAreMeasuredTrue) {
    // Only one matching finding is required here, because these extreme fonts and pages may
    // produce other findings as well.
    start();
    struct Row {
        const char* what;
        std::string font, page, phrase;
    };
    // Worked sums: 926838 × 2317 = 2147483646, one below the largest int, and 600000 × 4094 =
    // 2456400000, above it. The third row stacks 530000 empty lines of 4094-pixel glyphs above the
    // x, so its y passes the largest int too.
    const std::vector<Row> rows = {
        {"a line one pixel narrower than the largest int, drawn from x 40",
         crafted::pcx_grid_font(2317, 2, 224, 1, true), std::string(926838, 'x') + "\n",
         "is 2147483646 pixels wide in font/chiller.pcx"},
        {"a line wider than the largest int", crafted::pcx_grid_font(4094, 2, 224, 1, true),
         std::string(600000, 'x') + "\n", "is 2456400000 pixels wide in font/chiller.pcx"},
        {"a line below half a million empty ones", crafted::pcx_grid_font(2, 4094, 224, 224, true),
         std::string(530000, '\n') + "x\n",
         "this line stands at y 2170884431 and is 4094 pixels high"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ts::TempDir dir;
        write_world(dir);
        apply(dir, {Op::put, "font/chiller.pcx", "", row.font});
        apply(dir, people("Hallo.\n", row.page));
        const auto findings = check_world(dir.path());
        const auto found = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
            return f.file == kPeopleFile && f.message.find(row.phrase) != std::string::npos;
        });
        EXPECT_NE(found, findings.end()) << listing(findings);
    }
}

// What a world does to a game: the messages it stops with for its data
// files (none while it plays), and whether its intro shows black pages.
struct Outcome {
    // The first stop message, or several concatenated, and whether the intro showed black pages;
    // operator== needs both to match.
    std::string stop;
    bool black_intro = false;
    bool operator==(const Outcome& o) const {
        return stop == o.stop && black_intro == o.black_intro;
    }
};

// Prints an Outcome in the failure messages of EXPECT_EQ.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "stops with \"" << o.stop << "\", " << (o.black_intro ? "black intro" : "intro");
}

const char* const kLevelStop = "Konnte Leveldatei nicht finden!!!";
const char* const kPeopleStop = "Konnte NPCdatei nicht finden!!!";

// What the checker says the game does.
Outcome checker_says(const ts::TempDir& dir) {
    // Runs the program through the shell, writes its standard output into the folder, and reads
    // the report back as text; the exit status is not looked at here.
    const std::string out = dir.file("check.txt");
    ts::sh(std::string(ABENTEUER_CHECK_BIN) + " " + dir.path() + " >" + out);
    const std::string report = ts::read_file(out);
    Outcome o;
    // Appends each stop message the report names, the level file's first. A report naming both
    // gives their concatenation, which matches no single expected outcome.
    for (const char* stop : {kLevelStop, kPeopleStop})
        if (report.find(std::string("the game stops with \"") + stop + "\"") != std::string::npos)
            o.stop += stop;
    // Black pages count only when the report holds both an error for the intro file and that
    // phrase.
    o.black_intro = report.find(std::string(kIntroFile) + ": error: ") != std::string::npos &&
                    report.find("the intro shows ten black pages") != std::string::npos;
    return o;
}

// What the text game does with a player who types a name and ends.
Outcome game_does(const ts::TempDir& dir) {
    // The player types a name and then ends the game; the text game runs in the world's folder.
    const ts::TextRun run = ts::run_text_game(dir.path(), "", "Ida\nende\n");
    Outcome o;
    // Exit status 1 counts as a stop, and its message is the first line of standard error, or all
    // of it if there is no newline.
    if (run.status == 1) o.stop = run.err.substr(0, run.err.find('\n'));
    // Any status other than 0 or 1 fails the test.
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status << " " << run.err;
    // Without a single intro line the prompt comes first.
    o.black_intro = run.status == 0 && run.out.rfind("Eingabe: ", 0) == 0;
    return o;
}

// A world change and the outcome both the checker and the text game must show for it.
struct Agreement {
    std::string what;
    std::vector<Change> changes;
    Outcome outcome;
};

// First three plain worlds, where the game neither stops nor blanks the intro. Then, for each of
// the three data files, the five special kinds and a file one byte past the limit: 3 + 3 × 6 = 21
// rows.
std::vector<Agreement> agreements() {
    std::vector<Agreement> rows = {
        {"a small world", {}, {}},
        {"a world whose start record is missing", {level("Start Hof", "Start Hoff")}, {}},
        {"a start name longer than the game keeps, with its record",
         {level("Start Hof", "Start " + kCutName),
          append(kLevelFile, "<" + kCutName + ">\nLang.\n*\n" + kAllNone)},
         {}},
    };
    // For each data file: the largest size the game reads, and what follows when the file cannot
    // be read. The level and people files stop the game with their own message; the intro shows
    // black pages instead.
    const struct {
        const char* path;
        std::uint64_t limit;
        Outcome without;
    } files[] = {{kLevelFile, kLargestDataFile, {kLevelStop}},
                 {kPeopleFile, kLargestDataFile, {kPeopleStop}},
                 {kIntroFile, kLargestIntroFile, {"", true}}};
    for (const auto& file : files) {
        for (ts::Special kind :
             {ts::Special::fifo, ts::Special::endless_device, ts::Special::socket,
              ts::Special::folder, ts::Special::sparse_8gib})
            rows.push_back({std::string(ts::name_of(kind)) + " as " + file.path,
                            {special(file.path, kind)},
                            file.without});
        // One byte past the limit is the smallest size these rows expect to be refused.
        rows.push_back({std::string(file.path) + " one byte larger than the game reads",
                        {grow(file.path, file.limit + 1)},
                        file.without});
    }
    return rows;
}

// Wherever the checker says the game stops for a data file, the text game
// stops there with that message, and nowhere else; so for the intro's
// black pages.
TEST(Check, SaysWhatTheTextGameDoesWithHostileDataFiles) {
    // The checker and the game are each compared with the row, not only with each other, so a
    // fault shared by both still fails.
    start();
    for (const Agreement& row : agreements()) {
        SCOPED_TRACE(row.what);
        ts::TempDir dir;
        write_world(dir);
        for (const Change& change : row.changes) apply(dir, change);
        EXPECT_EQ(checker_says(dir), row.outcome);
        EXPECT_EQ(game_does(dir), row.outcome);
    }
}

TEST(Check, MapShowsPlacesPeopleAndExits) {
    start();
    ts::TempDir dir;
    write_world(dir);
    // Only Turm's record has this run of lines, since Hof's first Person line names Anna. Turm's
    // exit down now leads to Gruft, which has no record and must appear red and dashed.
    apply(dir, level("Hoch None\nRunter None\nPerson None\nPerson None\nPerson None\n",
                     "Hoch None\nRunter Gruft\nPerson None\nPerson None\nPerson None\n"));
    // The map is Graphviz dot text; the checks look for whole lines in it, in any order.
    const std::string dot = world_map(dir.path());
    const std::vector<std::string> expected = {
        "charset=\"latin1\"",
        "\"Hof\" [label=<<b>Hof</b><br/><font point-size=\"10\">start</font><br/><i>Anna</i>>, "
        "peripheries=2];",
        "\"Turm\" [label=<<b>Turm</b>>];",
        "\"Hof\" -> \"Turm\" [label=\"n\"];",
        "\"Hof\" -> \"Turm\" [label=\"o\"];",
        "\"Turm\" -> \"Hof\" [label=\"s\"];",
        "\"Turm\" -> \"Gruft\" [label=\"runter\", color=red, fontcolor=red];",
        "\"Gruft\" [label=<<b>Gruft</b><br/>no record>, color=red, fontcolor=red, "
        "style=\"rounded,dashed\"];",
    };
    for (const std::string& line : expected)
        EXPECT_NE(dot.find(line), std::string::npos) << line << "\n" << dot;
    // Graphviz itself takes it, where it is installed.
    if (ts::sh("command -v dot >/dev/null") == 0) {
        ts::write_file(dir.file("map.dot"), dot);
        EXPECT_EQ(ts::sh("dot -Tpng " + dir.file("map.dot") + " -o " + dir.file("map.png")), 0);
    }
}

// The program itself: findings on standard output, the map in its file, and
// the exit status by the worst finding.
TEST(Check, ProgramReportsAndExitsByTheWorstFinding) {
    // Runs the built program through the shell. The same command is reused after each change and
    // rewrites out.txt each time.
    ts::TempDir dir;
    write_world(dir);
    const std::string run = std::string(ABENTEUER_CHECK_BIN) + " --map " + dir.file("map.dot") +
                            " " + dir.path() + " > " + dir.file("out.txt");
    // The clean world gives exit status 0 and the single line for no findings.
    EXPECT_EQ(ts::sh(run), 0);
    EXPECT_EQ(ts::read_file(dir.file("out.txt")), "No findings.\n");
    EXPECT_NE(ts::read_file(dir.file("map.dot")).find("\"Hof\" -> \"Turm\""), std::string::npos);

    // An unreachable record is only a warning, so the status becomes 1.
    apply(dir, append(kLevelFile, "<Keller>\nKalt.\n*\n" + kAllNone));
    EXPECT_EQ(ts::sh(run), 1);
    apply(dir, level("Nord Turm", "Nord T\xfcrm"));
    EXPECT_EQ(ts::sh(run), 2);
    // Latin-1 names reach the terminal as UTF-8.
    const std::string out = ts::read_file(dir.file("out.txt"));
    EXPECT_NE(
        out.find("data/level.dat:6: error: the exit north of \"Hof\" leads to \"T\xc3\xbcrm\""),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("1 error, 1 warning."), std::string::npos) << out;

    // An unknown option also ends with status 2; its message on standard error is discarded here.
    EXPECT_EQ(ts::sh(std::string(ABENTEUER_CHECK_BIN) + " --bogus 2>/dev/null"), 2);
}

// What the program says and how it ends for a folder it cannot check.
TEST(Check, ProgramNamesAFolderThatHoldsNoWorld) {
    // Three folders the program cannot check: one that does not exist, a plain file, and an empty
    // folder.
    ts::TempDir dir;
    dir.write("a-file", "x");
    fs::create_directory(dir.file("empty"));
    const struct {
        std::string folder, says;
    } rows[] = {
        {dir.file("nowhere"), "the folder \"" + dir.file("nowhere") + "\" does not exist"},
        {dir.file("a-file"), "\"" + dir.file("a-file") + "\" is no folder"},
        {dir.file("empty"), "the folder \"" + dir.file("empty") +
                                "\" holds no world: it has no data/level.dat, data/npc.dat or "
                                "data/intro.ini. Start a world with: abenteuer-check --new "
                                "FOLDER"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.folder);
        const std::string err = dir.file("err.txt"), out = dir.file("out.txt");
        // Each must exit with 2, put exactly the program's name and the message on standard error,
        // and write nothing to standard output.
        EXPECT_EQ(
            ts::sh(std::string(ABENTEUER_CHECK_BIN) + " " + row.folder + " >" + out + " 2>" + err),
            2);
        EXPECT_EQ(ts::read_file(err), "abenteuer-check: " + row.says + "\n");
        EXPECT_EQ(ts::read_file(out), "");
    }
}

// The world --new writes: clean for the checker, its conversation played by
// the text game from the first place through its exit north; a folder
// already in use is refused and left as it was.
TEST(Check, NewWorldIsCleanAndPlays) {
    start();
    ts::TempDir dir;
    // The world's name has a blank, so the command quotes it in single quotes.
    const std::string world = dir.file("meine welt");
    const std::string make =
        std::string(ABENTEUER_CHECK_BIN) + " --new '" + world + "' >" + dir.file("out.txt");
    ASSERT_EQ(ts::sh(make), 0);
    const auto findings = check_world(world);
    EXPECT_TRUE(findings.empty()) << listing(findings);
    // The player's input, one line each, played from the first place through its exit north into
    // the conversation, then ending the game.
    const ts::TextRun run = ts::run_text_game(world, "", "Ida\nn\nrede\nHanna\n\n\n\n\nende\n");
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* shown : {"Aktueller Ort: Anleger", "Aktueller Ort: Hafen",
                              "Ein neues Gesicht! Willkommen im Hafen.", "Das mache ich."})
        EXPECT_NE(run.out.find(shown), std::string::npos) << shown << "\n" << run.out;

    const std::string before = ts::read_file(world + "/data/level.dat");
    // A second --new into the folder now in use must exit with 2 and leave the level file byte for
    // byte as it was.
    EXPECT_EQ(ts::sh(make + " 2>/dev/null"), 2);
    EXPECT_EQ(ts::read_file(world + "/data/level.dat"), before);

    // Its fonts leave empty the cells of what the built-in font has not:
    // such a character shows as a gap.
    std::string people = ts::read_file(world + "/data/npc.dat");
    // 14 is the length of "Das mache ich.", so the sentence is replaced by itself between the
    // bytes 0x84 and 0x93, two characters the new world's page font has no glyph for.
    people.replace(people.find("Das mache ich."), 14,
                   "\x84"
                   "Das mache ich.\x93");
    ts::write_file(world + "/data/npc.dat", people);
    const auto gaps = check_world(world);
    // Exactly two findings, one per added byte; the first must report a gap in font/chiller.pcx.
    ASSERT_EQ(gaps.size(), 2u) << listing(gaps);
    EXPECT_NE(gaps[0].message.find("Windows-1252's low double quote (byte 0x84) has no glyph in "
                                   "font/chiller.pcx, the font that draws it here: the game "
                                   "shows a gap"),
              std::string::npos)
        << listing(gaps);
}

// --fix-encoding: what each file becomes, what the program says, and that
// the old file is kept beside it; where a character has no Latin-1 form,
// nothing at all is written. (What stands beside the file: test_outputs.)
TEST(Check, FixEncodingConvertsWholeFilesOrNothing) {
    // Each row gives the bytes before, the bytes expected after, the exit status, and a phrase the
    // program must print.
    const struct {
        const char* what;
        std::string before, after;
        int status;
        std::string says;
    } rows[] = {
        {"UTF-8 with a byte-order mark", "\xef\xbb\xbfH\xc3\xb6he\n", "H\xf6he\n", 0,
         "converted 2 characters on 1 line to Latin-1"},
        {"typographic quotes, dashes, an ellipsis, the euro in UTF-8",
         "\xe2\x80\x9e"
         "Da!\xe2\x80\x9c \xe2\x80\x93 5 \xe2\x82\xac\xe2\x80\xa6\n",
         "\"Da!\" - 5 EUR...\n", 0, "converted 5 characters on 1 line"},
        {"Latin-1 with one line added in UTF-8", "M\xf6we\nK\xc3\xbcste\r\nSee\n",
         "M\xf6we\nK\xfcste\r\nSee\n", 0, "converted 1 character on 1 line"},
        {"Windows-1252 quotes and no-break spaces, Latin-1 and UTF-8", "\x84Ja\x93\xc2\xa0!\xa0\n",
         "\"Ja\" ! \n", 0, "converted 4 characters on 1 line"},
        {"Latin-1 already", "Gr\xfc\xdf Gott\n", "Gr\xfc\xdf Gott\n", 0,
         "nothing to convert, the file is Latin-1 already"},
        {"a character without a Latin-1 form", "gut\nein \xe2\x98\x83 hier\n",
         "gut\nein \xe2\x98\x83 hier\n", 2,
         ":2: the character \"\xe2\x98\x83\" has no Latin-1 form"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ts::TempDir dir;
        dir.write("data/level.dat", row.before);
        const std::string said = dir.file("said.txt");
        EXPECT_EQ(ts::sh(std::string(ABENTEUER_CHECK_BIN) + " --fix-encoding " +
                         dir.file("data/level.dat") + " >" + said + " 2>&1"),
                  row.status);
        EXPECT_NE(ts::read_file(said).find(row.says), std::string::npos) << ts::read_file(said);
        EXPECT_EQ(ts::read_file(dir.file("data/level.dat")), row.after);
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(dir.file("data")))
            files.push_back(e.path().filename().string());
        std::sort(files.begin(), files.end());
        // A changed file must leave the old one beside it as level.dat.orig. An unchanged file,
        // including the refused row, must leave no other file.
        const bool converted = row.after != row.before;
        const std::vector<std::string> kept = {"level.dat", "level.dat.orig"};
        EXPECT_EQ(files, converted ? kept : std::vector<std::string>{"level.dat"});
        if (converted) {
            EXPECT_EQ(ts::read_file(dir.file("data/level.dat.orig")), row.before);
        }
    }
}

// The frames the checker measures pictures and texts against are those of
// the shipped backgrounds: just inside each edge the frame's dark inside (or
// the light parchment), just outside it the warm brass rim (or the cold
// stone below the parchment).
TEST(Check, FramesAreThoseOfTheShippedBackgrounds) {
    // Skipped unless the shipped pictures have been built in the source tree.
    start();
    const std::string root = ABENTEUER_SOURCE_DIR;
    if (!fs::exists(root + "/gfx/ingame/guibg.bmp"))
        GTEST_SKIP() << "the shipped world's pictures are not made in " << root;
    struct Frame {
        const char* picture;
        screens::Box box;
        bool warm_inside;
    };
    const Frame frames[] = {{"guibg", screens::kPictureFrame, false},
                            {"guibg", screens::kParchment, true},
                            {"convbg", screens::kPortraitFrame, false}};
    for (const Frame& f : frames) {
        BITMAP* b = load_picture((root + "/gfx/ingame/" + f.picture + ".bmp").c_str());
        ASSERT_NE(b, nullptr) << f.picture;
        // A pixel counts as warm when its red part exceeds its blue, at whatever colour depth the
        // picture loaded with.
        const auto warm = [&](int x, int y) {
            const int c = getpixel(b, x, y), depth = bitmap_color_depth(b);
            return getr_depth(depth, c) > getb_depth(depth, c);
        };
        const screens::Box& box = f.box;
        // The probes along each edge lie 20 pixels in from the box's corner, clear of the corners
        // themselves.
        const int x = box.left + 20, y = box.top + 20;
        // Each edge is probed on both sides. Right and bottom are exclusive, so box.right - 1 is
        // the last column inside and box.right the first outside; the same holds for rows.
        const struct {
            int x, y;
            bool inside;
        } probes[] = {{box.left, y, true},       {box.left - 1, y, false}, {box.right - 1, y, true},
                      {box.right, y, false},     {x, box.top, true},       {x, box.top - 1, false},
                      {x, box.bottom - 1, true}, {x, box.bottom, false}};
        for (const auto& p : probes) {
            // The parchment's sides and top are its own margins, not edges.
            if (f.warm_inside && !(p.y >= box.bottom - 1)) continue;
            SCOPED_TRACE(std::string(f.picture) + " at " + std::to_string(p.x) + ", " +
                         std::to_string(p.y));
            // For the dark frames the inside is cold and the rim warm; for the parchment it is the
            // reverse, so warm must equal whether the probe's side matches warm_inside.
            EXPECT_EQ(warm(p.x, p.y), p.inside == f.warm_inside);
        }
        destroy_bitmap(b);
    }
}

// The guide's sizes and counts are those the checker measures with: the
// frames of the screens, the lines of the built-in font (8 pixels high, 10
// apart), and, where the shipped world is built, its page font's lines and
// the continue arrow's size. Every size "WxH" the guide gives is one of them.
TEST(Check, GuideGivesTheScreensMeasures) {
    start();
    const std::string guide = ts::read_file(ABENTEUER_SOURCE_DIR "/docs/authoring.md");
    const auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
    const auto point = [](int x, int y) {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    };
    using namespace screens;
    // Every size the guide may name: the two frames, the built-in font's 8x8, the 4096x4096 load
    // limit, and the arrow's size when its picture exists.
    std::set<std::string> sizes = {size(kPictureFrame.width(), kPictureFrame.height()),
                                   size(kPortraitFrame.width(), kPortraitFrame.height()), "8x8",
                                   "4096x4096"};
    // Phrases computed from the constants the checker measures with. The line count is (height -
    // 8) / 10 + 1; with the parchment from y 375 to 517 that is (142 - 8) / 10 + 1 = 14. Its 560
    // pixels give 560 / 8 = 70 characters.
    std::vector<std::string> phrases = {
        "**" + size(kPictureFrame.width(), kPictureFrame.height()) + " pixels**",
        "**" + size(kPortraitFrame.width(), kPortraitFrame.height()) + " pixels",
        point(kPictureFrame.left, kPictureFrame.top),
        point(kPortraitFrame.left, kPortraitFrame.top),
        point(kParchment.left, kParchment.top),
        "**" + std::to_string((kParchment.height() - 8) / 10 + 1) + " lines**",
        "**at most " + std::to_string(kParchment.width() / 8) + " characters** (" +
            std::to_string(kParchment.width()) + " pixels, from x " +
            std::to_string(kParchment.left) + " to " + std::to_string(kParchment.right) + ")",
        "**at most " + std::to_string(kPanel.width() / 8) + " characters** (" +
            std::to_string(kPanel.width()) + " pixels, to x " + std::to_string(kPanel.right) + ")",
        "from x " + std::to_string(kPanel.left),
        point(kPageBox.left, kPageBox.top),
        "ends at x " + std::to_string(kPageBox.right) + " and y " + std::to_string(kPageBox.bottom),
        "**at most " + std::to_string(kPageBox.width()) + " pixels**",
        "as many as fit in " + std::to_string(kPageBox.height()) + " pixels",
        point(kArrowLeft, kArrowTop) + ": lines beside it must\nend before x " +
            std::to_string(kArrowLeft),
    };
    const std::string root = ABENTEUER_SOURCE_DIR;
    // The shipped page font adds its phrase only if it loads; lines are h pixels high and h + 2
    // apart, so (height - h) / (h + 2) + 1 of them fit.
    if (FONT* f = load_picture_font((root + "/font/chiller.pcx").c_str())) {
        const int h = text_height(f);
        destroy_font(f);
        phrases.push_back("With the shipped font, " + std::to_string(h) +
                          " pixels high, that is **" +
                          std::to_string((kPageBox.height() - h) / (h + 2) + 1) + " lines**");
    }
    if (BITMAP* arrow = load_picture((root + "/gfx/ingame/susparr.bmp").c_str())) {
        sizes.insert(size(arrow->w, arrow->h));
        destroy_bitmap(arrow);
    }
    for (const std::string& phrase : phrases)
        EXPECT_NE(guide.find(phrase), std::string::npos) << phrase;
    // Every WxH token in the guide must be one of the sizes above. Tokens beginning with 0x, such
    // as a byte written 0x84, are skipped.
    const std::regex any_size("\\b[0-9]+x[0-9]+\\b");
    for (auto it = std::sregex_iterator(guide.begin(), guide.end(), any_size);
         it != std::sregex_iterator(); ++it)
        if (it->str().compare(0, 2, "0x") != 0) {
            EXPECT_TRUE(sizes.count(it->str())) << it->str();
        }
}

TEST(Check, ShippedWorldIsClean) {
    const std::string root = ABENTEUER_SOURCE_DIR;
    // Checks the world in the source tree, skipped where it has no level file.
    if (!fs::exists(root + "/data/level.dat"))
        GTEST_SKIP() << "no shipped world in " << root << " (data/level.dat is missing)";
    start();
    const auto findings = check_world(root);
    EXPECT_TRUE(findings.empty()) << listing(findings);
}

}  // namespace
