// The world checker as a whole: a clean world without findings, its verdicts
// on data files held to what the text game does, the map, the program's
// output and exit status, --new and --fix-encoding, and the shipped world
// clean. Each part's own faults are found in test_check_*.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "check.h"
#include "check_world.h"
#include "map.h"
#include "support.h"
#include "text_run.h"

namespace fs = std::filesystem;

namespace {

using namespace cw;

TEST(Check, CleanWorldHasNoFindings) {
    start();
    ts::TempDir dir;
    write_world(dir);
    const auto findings = check_world(dir.path());
    EXPECT_TRUE(findings.empty()) << listing(findings);
    EXPECT_EQ(exit_status(findings), 0);
}

// What a world does to a game: the messages it stops with for its data
// files (none while it plays), and whether its intro shows black pages.
struct Outcome {
    std::string stop;
    bool black_intro = false;
    bool operator==(const Outcome& o) const {
        return stop == o.stop && black_intro == o.black_intro;
    }
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "stops with \"" << o.stop << "\", " << (o.black_intro ? "black intro" : "intro");
}

const char* const kLevelStop = "Konnte Leveldatei nicht finden!!!";
const char* const kPeopleStop = "Konnte NPCdatei nicht finden!!!";

// What the checker says the game does.
Outcome checker_says(const ts::TempDir& dir) {
    const std::string out = dir.file("check.txt");
    ts::sh(std::string(ABENTEUER_CHECK_BIN) + " " + dir.path() + " >" + out);
    const std::string report = ts::read_file(out);
    Outcome o;
    for (const char* stop : {kLevelStop, kPeopleStop})
        if (report.find(std::string("the game stops with \"") + stop + "\"") != std::string::npos)
            o.stop += stop;
    o.black_intro = report.find(std::string(kIntroFile) + ": error: ") != std::string::npos &&
                    report.find("the intro shows ten black pages") != std::string::npos;
    return o;
}

// What the text game does with a player who types a name and ends.
Outcome game_does(const ts::TempDir& dir) {
    const ts::TextRun run = ts::run_text_game(dir.path(), "", "Ida\nende\n");
    Outcome o;
    if (run.status == 1) o.stop = run.err.substr(0, run.err.find('\n'));
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status << " " << run.err;
    // Without a single intro line the prompt comes first.
    o.black_intro = run.status == 0 && run.out.rfind("Eingabe: ", 0) == 0;
    return o;
}

struct Agreement {
    std::string what;
    std::vector<Change> changes;
    Outcome outcome;
};

std::vector<Agreement> agreements() {
    std::vector<Agreement> rows = {
        {"a small world", {}, {}},
        {"a world whose start record is missing", {level("Start Hof", "Start Hoff")}, {}},
        {"a start name longer than the game keeps, with its record",
         {level("Start Hof", "Start " + kCutName),
          append(kLevelFile, "<" + kCutName + ">\nLang.\n*\n" + kAllNone)},
         {}},
    };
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
    apply(dir, level("Hoch None\nRunter None\nPerson None\nPerson None\nPerson None\n",
                     "Hoch None\nRunter Gruft\nPerson None\nPerson None\nPerson None\n"));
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
    ts::TempDir dir;
    write_world(dir);
    const std::string run = std::string(ABENTEUER_CHECK_BIN) + " --map " + dir.file("map.dot") +
                            " " + dir.path() + " > " + dir.file("out.txt");
    EXPECT_EQ(ts::sh(run), 0);
    EXPECT_EQ(ts::read_file(dir.file("out.txt")), "No findings.\n");
    EXPECT_NE(ts::read_file(dir.file("map.dot")).find("\"Hof\" -> \"Turm\""), std::string::npos);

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

    EXPECT_EQ(ts::sh(std::string(ABENTEUER_CHECK_BIN) + " --bogus 2>/dev/null"), 2);
}

// What the program says and how it ends for a folder it cannot check.
TEST(Check, ProgramNamesAFolderThatHoldsNoWorld) {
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
    const std::string world = dir.file("meine welt");
    const std::string make =
        std::string(ABENTEUER_CHECK_BIN) + " --new '" + world + "' >" + dir.file("out.txt");
    ASSERT_EQ(ts::sh(make), 0);
    const auto findings = check_world(world);
    EXPECT_TRUE(findings.empty()) << listing(findings);
    const ts::TextRun run = ts::run_text_game(world, "", "Ida\nn\nrede\nHanna\n\n\n\n\nende\n");
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* shown : {"Aktueller Ort: Anleger", "Aktueller Ort: Hafen",
                              "Ein neues Gesicht! Willkommen im Hafen.", "Das mache ich."})
        EXPECT_NE(run.out.find(shown), std::string::npos) << shown << "\n" << run.out;

    const std::string before = ts::read_file(world + "/data/level.dat");
    EXPECT_EQ(ts::sh(make + " 2>/dev/null"), 2);
    EXPECT_EQ(ts::read_file(world + "/data/level.dat"), before);

    // Its fonts leave empty the cells of what the built-in font has not:
    // such a character shows as a gap.
    std::string people = ts::read_file(world + "/data/npc.dat");
    people.replace(people.find("Das mache ich."), 14,
                   "\x84"
                   "Das mache ich.\x93");
    ts::write_file(world + "/data/npc.dat", people);
    const auto gaps = check_world(world);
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
        const bool converted = row.after != row.before;
        const std::vector<std::string> kept = {"level.dat", "level.dat.orig"};
        EXPECT_EQ(files, converted ? kept : std::vector<std::string>{"level.dat"});
        if (converted) {
            EXPECT_EQ(ts::read_file(dir.file("data/level.dat.orig")), row.before);
        }
    }
}

TEST(Check, ShippedWorldIsClean) {
    const std::string root = ABENTEUER_SOURCE_DIR;
    if (!fs::exists(root + "/data/level.dat"))
        GTEST_SKIP() << "no shipped world in " << root << " (data/level.dat is missing)";
    start();
    const auto findings = check_world(root);
    EXPECT_TRUE(findings.empty()) << listing(findings);
}

}  // namespace
