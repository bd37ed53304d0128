/*
 * Tests reading a level file. read_start_location returns the second whitespace-separated word of
 * the stream. read_location_record looks for a line that is exactly <name> and fills a
 * LocationRecord from what follows: a description up to a star, then ten values, each after a
 * label word that is not checked. Every lookup starts from a record with each field marked, so the
 * checks show which fields a lookup writes and which it leaves. Several lookups may run on one
 * stream in turn.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "levelfile.h"

namespace {

// A record's eleven fields in file order, for readable comparisons.
using Fields = std::vector<std::string>;

// Orders the fields as the file gives them: description, picture, the six exits, then the three
// person names.
Fields fields_of(const LocationRecord& r) {
    return {r.description, r.picture, r.north,      r.east,       r.south,     r.west,
            r.up,          r.down,    r.npcname[0], r.npcname[1], r.npcname[2]};
}

// The inverse of fields_of; f must hold at least eleven entries.
LocationRecord record_of(const Fields& f) {
    return LocationRecord{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], {f[8], f[9], f[10]}};
}

// What the location held before a lookup: every field marked, so that a
// field that the lookup leaves alone shows.
const Fields kBefore = {"alt",  "alt.bmp", "altN", "altO", "altS", "altW",
                        "altH", "altR",    "alt0", "alt1", "alt2"};

struct Lookup {
    std::string name;
    bool found;
    Fields after;  // the fields after the lookup, starting from kBefore
};

struct Case {
    const char* what;
    std::string file;
    std::vector<Lookup> lookups;  // one after another on the same stream
};

// The ten values after the star, each behind its label, spread over lines as a level file may
// write them.
const char* const kWaldPairs =
    "Bild: gfx/wald.bmp\n"
    "Nord: Lichtung Ost: None Sued: Dorf West: None\n"
    "Hoch: None Runter: H\xf6hle\n"
    "Person: Anna Person: None Person: Bert\n";

// What reading wald() yields. The description keeps its line breaks and stops before the star.
const Fields kWald = {"Ein dunkler Wald.\nDie B\xe4ume rauschen.\n",
                      "gfx/wald.bmp",
                      "Lichtung",
                      "None",
                      "Dorf",
                      "None",
                      "None",
                      "H\xf6hle",
                      "Anna",
                      "None",
                      "Bert"};

// A complete record: the header line, two description lines, the star, then the pairs.
std::string wald() {
    return std::string("<Wald>\nEin dunkler Wald.\nDie B\xe4ume rauschen.\n*") + kWaldPairs;
}

// A second lookup of the same name on one stream finds the first record again. A lookup after one
// that hit the end still finds its record. So each lookup does not go on from where the previous
// one stopped.
TEST(LevelFile, RecordsReadAsTheFileSays) {
    const Fields untouched = kBefore;
    const std::vector<Case> cases = {
        {"a record between others, description with its line breaks",
         "Start: Wald\n<Dorf>\nEin Dorf.*B: None N: None O: None S: None W: None H: None R: None "
         "P: None P: None P: None\n" +
             wald() + "<Ende>\nx*",
         {{"Wald", true, kWald}}},
        {"label words are not checked and values may stand on any line",
         "<Wald>\nEin dunkler Wald.\nDie B\xe4ume rauschen.\n*\nx\ngfx/wald.bmp\t1 Lichtung 2\n"
         "None\n\n3 Dorf 4 None 5 None 6 H\xf6hle a Anna b None c Bert",
         {{"Wald", true, kWald}}},
        {"a header with a blank after it never matches",
         "<Wald> \nText*" + std::string(kWaldPairs),
         {{"Wald", false, untouched}}},
        {"a header with a blank before it never matches",
         " <Wald>\nText*" + std::string(kWaldPairs),
         {{"Wald", false, untouched}}},
        {"names are compared exactly and case-sensitively",
         wald(),
         {{"wald", false, untouched}, {"Wal", false, untouched}, {"Wald ", false, untouched}}},
        {"\"none\" in lower case is a name like any other",
         "<Wald>\nText*B: none N: none O: None S: None W: None H: None R: None "
         "P: none P: None P: None",
         {{"Wald",
           true,
           {"Text", "none", "none", "None", "None", "None", "None", "None", "none", "None",
            "None"}}}},
        {"two records with one name: the first wins, every time",
         "<Wald>\nErster*B: eins.bmp N: A O: B S: C W: D H: E R: F P: G P: H P: I\n" + wald(),
         {{"Wald", true, {"Erster", "eins.bmp", "A", "B", "C", "D", "E", "F", "G", "H", "I"}},
          {"Wald", true, {"Erster", "eins.bmp", "A", "B", "C", "D", "E", "F", "G", "H", "I"}}}},
        {"a description line equal to a header, before the real header, is taken as it",
         "<Dorf>\nDas Dorf.\n<Wald>\nam Rand*B: None N: A O: B S: C W: D H: E R: F P: G P: H "
         "P: I\n" +
             wald(),
         {{"Wald", true, {"am Rand", "None", "A", "B", "C", "D", "E", "F", "G", "H", "I"}}}},
        {"a record cut off by the end of the file keeps the fields it does not reach",
         "<Wald>\nKurz.*Bild: w.bmp Nord: Lichtung Ost:",
         {{"Wald",
           true,
           {"Kurz.", "w.bmp", "Lichtung", "altO", "altS", "altW", "altH", "altR", "alt0", "alt1",
            "alt2"}}}},
        {"a record cut off before its picture: no picture, every other field kept",
         "<Wald>\nKurz.*Bild:",
         {{"Wald",
           true,
           {"Kurz.", "", "altN", "altO", "altS", "altW", "altH", "altR", "alt0", "alt1", "alt2"}}}},
        {"a description without a star runs to the end; nothing else is read",
         "<Wald>\nOhne Stern.\nBild: a.bmp Nord: X\n",
         {{"Wald",
           true,
           {"Ohne Stern.\nBild: a.bmp Nord: X\n", "", "altN", "altO", "altS", "altW", "altH",
            "altR", "alt0", "alt1", "alt2"}}}},
        {"a header on the last line without a line end: empty description, no picture",
         "x\n<Wald>",
         {{"Wald",
           true,
           {"", "", "altN", "altO", "altS", "altW", "altH", "altR", "alt0", "alt1", "alt2"}}}},
        {"an empty description",
         "<Wald>\n*B: None N: A O: B S: C W: D H: E R: F P: G P: H P: I",
         {{"Wald", true, {"", "None", "A", "B", "C", "D", "E", "F", "G", "H", "I"}}}},
        {"after a lookup that reached the end, a record is found again",
         wald(),
         {{"Zora", false, untouched}, {"Wald", true, kWald}}},
        {"CR LF line ends read like LF ones",
         "Start: Wald\r\n<Dorf>\r\nx*\r\n<Wald>\r\nEin dunkler Wald.\r\nDie B\xe4ume rauschen.\r\n*"
         "Bild: gfx/wald.bmp\r\nNord: Lichtung Ost: None Sued: Dorf West: None\r\n"
         "Hoch: None Runter: H\xf6hle\r\nPerson: Anna Person: None Person: Bert\r\n",
         {{"Wald", true, kWald}}},
        {"a lone carriage return inside a line is kept",
         "<Wald>\nA\rB*B: None N: A O: B S: C W: D H: E R: F P: G P: H P: I",
         {{"Wald", true, {"A\rB", "None", "A", "B", "C", "D", "E", "F", "G", "H", "I"}}}},
    };
    // Each lookup starts from a fresh kBefore record. In the cut-off cases, only the fields
    // reached are written and the rest keep their alt markers. A picture that is never reached
    // becomes empty rather than kept.
    for (const Case& c : cases) {
        std::istringstream in(c.file);
        for (const Lookup& want : c.lookups) {
            LocationRecord record = record_of(kBefore);
            EXPECT_EQ(read_location_record(in, want.name, record), want.found)
                << c.what << " / " << want.name;
            EXPECT_EQ(fields_of(record), want.after) << c.what << " / " << want.name;
        }
    }
}

// The second word is taken whatever the first is and whatever whitespace, line ends included,
// separates them. With fewer than two words the result is empty, and a CR LF line end leaves no
// carriage return on the word.
TEST(LevelFile, StartLocationIsTheSecondWord) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Start: Wald\n<Wald>\n", "Wald"},
        {"Anfang\nWald\n", "Wald"},
        {"  \n\tirgendwas   H\xf6hle rest", "H\xf6hle"},
        {"Start:\r\nWald\r\n", "Wald"},
        {"Start:", ""},
        {"", ""},
    };
    for (const auto& [file, name] : cases) {
        std::istringstream in(file);
        EXPECT_EQ(read_start_location(in), name) << file;
    }
}

// The start name read first on a stream is then found by read_location_record on that same stream,
// and the whole record comes back.
TEST(LevelFile, TheRecordOfTheStartLocationIsFoundAfterTheStartLine) {
    std::istringstream in("Start: Wald\n" + wald());
    const std::string start = read_start_location(in);
    LocationRecord record = record_of(kBefore);
    ASSERT_TRUE(read_location_record(in, start, record));
    EXPECT_EQ(fields_of(record), kWald);
}

}  // namespace
