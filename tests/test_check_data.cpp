// The checker on what the three text files share: whether the game can read
// them, their bytes, texts longer than the game keeps, and lines its lookups
// take for headers; and the checker's reading of the files against the
// game's.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "check_world.h"
#include "levelfile.h"
#include "textfile.h"
#include "world.h"

namespace {

using namespace cw;

TEST(CheckData, EachFaultIsFoundOnceWhereItIs) {
    expect_each_found_once({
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
        {"page line taken for a header",
         {people("Guten Tag.\n", "Guten Tag.\n<Bert>\n"),
          append(kPeopleFile, "<Bert>\nBild gfx/anna.bmp\nHm.\n*\nJa.\n*\n<endnpc>*\n")},
         E,
         kPeopleFile,
         5,
         "the game takes it for the header of \"Bert\""},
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
        {"bytes that look like UTF-8",
         {level("H\xf6he", "H\xc3\xb6he")},
         E,
         kLevelFile,
         16,
         "bytes that look like UTF-8 (the 2 bytes 0xC3 0xB6 are how UTF-8 writes \"\xf6\"; the "
         "game shows them as 2 characters) on 1 line, this one first"},
        // The second byte of a "\xdf" is none a terminal shows: the bytes are
        // named, not shown.
        {"a sharp s in UTF-8 on two lines",
         {level("Ein Hof.",
                "Die Stra\xc3\x9f"
                "e."),
          level("Ein Turm",
                "Ein Stra\xc3\x9f"
                "enturm")},
         E,
         kLevelFile,
         3,
         "(the 2 bytes 0xC3 0x9F are how UTF-8 writes \"\xdf\"; the game shows them as 2 "
         "characters) on 2 lines, this one first"},
        // An editor that read Latin-1 as UTF-8 wrote U+FFFD for each umlaut:
        // those are lost, and only typing them again helps.
        {"characters an editor lost",
         {level("Ein Hof.\n",
                "Ein H\xef\xbf\xbd"
                "f.\nM\xef\xbf\xbdwe und M\xef\xbf\xbdwe.\n")},
         E,
         kLevelFile,
         3,
         "(U+FFFD, the bytes EF BF BD) on lines 3 and 4: an editor wrote it where it could not "
         "read "
         "a character, and what stood there is lost"},
        {"a typographic quote in UTF-8",
         {level("Ein Hof.", "Ein \xe2\x80\x9eHof\".")},
         E,
         kLevelFile,
         3,
         "(the 3 bytes 0xE2 0x80 0x9E are how UTF-8 writes one character, U+201E; the game shows "
         "them as 3 characters)"},
        {"missing level file", {removed(kLevelFile)}, E, kLevelFile, 0, "Konnte Leveldatei"},
        {"missing people file", {removed(kPeopleFile)}, E, kPeopleFile, 0, "Konnte NPCdatei"},
        {"missing intro file", {removed(kIntroFile)}, E, kIntroFile, 0, "ten black pages"},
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
         "file too large (more than 1 MiB, the most the game reads): the intro shows ten black "
         "pages"},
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
    });
}

// The checker answers every lookup from its index of the header lines; the
// answer must be the line the game's own scan stops after, however the file
// ends its lines.
TEST(CheckData, HeaderIndexFindsTheLinesTheGamesScanFinds) {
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
    const std::vector<std::string> headers = {"<A>", "<B>", "<AA>", "<>", "<"};
    for (const std::string& bytes : files) {
        TextFile file;
        file.set_bytes(bytes);
        for (const std::string& header : headers) {
            SCOPED_TRACE(testing::PrintToString(bytes) + " " + header);
            std::istringstream game(bytes);
            const bool found = find_line(game, header);
            const std::streamoff after = found ? position(game, file) : 0;
            EXPECT_EQ(file.first_line_equal(header), found ? file.line_of(after - 1) : 0);
            int equal = 0;
            std::string line;
            for (std::istringstream lines(bytes); read_line(lines, line);) equal += line == header;
            EXPECT_EQ(file.count_lines_equal(header), equal);
        }
    }
}

// Where a header stands inside another record, the checker reads the
// record from there without reading the file again; what it finds must be
// what the game reads.
TEST(CheckData, LookupReadsTheValuesTheGameReads) {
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
    const Level level = read_level(dir.file("level.dat"));
    for (int n = 1; n <= file.line_count(); ++n) {
        const std::string line(file.line(n));
        if (!is_header_form(line)) continue;
        const std::string name = header_name(line);
        SCOPED_TRACE(name);
        std::istringstream game(bytes);
        LocationRecord record;
        const bool found = read_location_record(game, name, record);
        std::vector<Word> values;
        ASSERT_EQ(level.lookup(name, values), found);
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
TEST(CheckData, HeaderLinesPastTheKeptTextAreFound) {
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

}  // namespace
