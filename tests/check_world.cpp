/*
 * Builds a small clean world in a temporary folder, changes it by a list of Change records, runs
 * check_world on it and compares the findings with what each table row expects. write_world lays
 * down every file, apply makes one change to it, and the two expect_ helpers run a fresh world per
 * row so no row sees another's changes. start must come first so the library is set up before any
 * picture or font is checked.
 */
#include "check_world.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support.h"

namespace fs = std::filesystem;

namespace cw {

// Two places linked both ways, Hof to Turm by Nord and Ost and Turm back by Sued. Each record is
// its text up to "*", then Bild, six exits and three Person lines. The trailing numbers mark the
// lines a case's expected finding points at.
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

// The one person named by Hof's first Person line; two texts, each ended by "*", then the closing
// marker.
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
    // Fifty numbered lines, in1 to in50.
    for (int i = 1; i <= 50; ++i)  // in1 on line 3
        text += "in" + std::to_string(i) + " = Zeile " + std::to_string(i) + "\n";
    return text;
}

void write_world(const ts::TempDir& dir) {
    // The pictures, fonts and music the game reads by fixed path.
    ts::write_fixture_assets(dir.path());
    ts::write_menu_assets(dir.path());
    dir.write(kLevelFile, kLevel);
    dir.write(kPeopleFile, kPeople);
    dir.write(kIntroFile, intro());
    ts::write_bmp(dir.file("gfx/hof.bmp"), 200, 120, ts::Rgb{10, 90, 10});
    ts::write_bmp(dir.file("gfx/anna.bmp"), 60, 80, ts::Rgb{90, 10, 10});
    // gross is 600 by 300 and hoch is 560 by 341, for cases about picture size.
    ts::write_bmp(dir.file("gfx/gross.bmp"), 600, 300, ts::Rgb{10, 10, 90});
    ts::write_bmp(dir.file("gfx/hoch.bmp"), 560, 341, ts::Rgb{10, 10, 90});
    // portrait-breit is one pixel wider than portrait-voll, at the same height.
    ts::write_bmp(dir.file("gfx/portrait-breit.bmp"), 241, 280, ts::Rgb{90, 10, 90});
    ts::write_bmp(dir.file("gfx/portrait-voll.bmp"), 240, 280, ts::Rgb{90, 10, 90});
    // Starts with the BMP signature "BM" but holds only text.
    dir.write("gfx/kaputt.bmp", "BM das ist kein Bild");
    ts::write_grid_font(dir.file("font/chiller.pcx"), 2);     // 16 pixels a character
    ts::write_grid_font(dir.file("font/oldenglish.pcx"), 3);  // 24 pixels a character
}

void start() {
    // Being static, the library is started once per process however many tests call start; each
    // call still asserts it worked.
    static const bool started = start_checker_allegro();
    ASSERT_TRUE(started);
}

std::string listing(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings) out += format_finding(f) + "\n";
    return out;
}

void apply(const ts::TempDir& dir, const Change& c) {
    const std::string path = dir.file(c.file);
    // These three first delete the file and assert it existed, so a typo in c.file fails the test
    // instead of silently creating a new file.
    if (c.op == Op::remove || c.op == Op::folder || c.op == Op::special) {
        ASSERT_TRUE(fs::remove(path)) << path;
        if (c.op == Op::folder) fs::create_directory(path);
        if (c.op == Op::special) ts::make_special(path, c.special, c.to);
        return;
    }
    // put ignores what was there and writes c.to as the whole file.
    if (c.op == Op::put) return ts::write_file(path, c.to);
    if (c.op == Op::grow) {
        // Sets the file's length to c.size, with std::filesystem filling the new part.
        fs::resize_file(path, c.size);
        return;
    }
    std::string text = ts::read_file(path);
    if (c.op == Op::append) {
        text += c.to;
    } else {
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        // from must occur exactly once, so the replacement cannot hit the wrong place. A failing
        // ASSERT returns here before anything is written.
        ASSERT_EQ(text.find(c.from, at + 1), std::string::npos) << "not unique: " << c.from;
        text.replace(at, c.from.size(), c.to);
    }
    ts::write_file(path, text);
}

Change level(const std::string& from, const std::string& to) {
    return {Op::replace, kLevelFile, from, to};
}
Change people(const std::string& from, const std::string& to) {
    return {Op::replace, kPeopleFile, from, to};
}
Change append(const std::string& file, const std::string& text) {
    return {Op::append, file, "", text};
}
Change removed(const std::string& file) { return {Op::remove, file, "", ""}; }
Change special(const std::string& file, ts::Special kind, const std::string& first_bytes) {
    return {Op::special, file, "", first_bytes, kind};
}
// fifo is given only to reach the size field; grow does not use it.
Change grow(const std::string& file, std::uint64_t size) {
    return {Op::grow, file, "", "", ts::Special::fifo, size};
}

std::string lines_of(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\n";
    return text;
}

const std::string kAllNone =
    "Bild None Nord None Ost None Sued None West None Hoch None Runter None "
    "Person None Person None Person None\n";
const std::string kLongName(32, 'A');
const std::string kCutName(kLongestWord + 10, 'A');
// The finding shows the first 40 bytes, then "..." and the full length.
const std::string kCutNamed = "\"" + std::string(40, 'A') + "...\" (" +
                              std::to_string(kLongestWord + 10) +
                              " bytes, of which the game keeps only the first 262144)";
const std::string kTooLongText(kLongestText + 5, '\n');
const std::string kPanelWideName = "Leuchtturmwaerterhof";

Change put(const std::string& file, const std::string& bytes) { return {Op::put, file, "", bytes}; }

void expect_each_found_once(const std::vector<Case>& cases) {
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finding);
        ts::TempDir dir;
        write_world(dir);
        for (const Change& change : c.changes) apply(dir, change);
        const auto findings = check_world(dir.path());
        // An ASSERT returns from the whole function, so a case with the wrong number of findings
        // stops the rest of the table.
        ASSERT_EQ(findings.size(), 1u) << listing(findings);
        const Finding& f = findings[0];
        EXPECT_EQ(f.severity, c.severity) << format_finding(f);
        EXPECT_EQ(f.file, c.file);
        EXPECT_EQ(f.line, c.line) << format_finding(f);
        EXPECT_NE(f.message.find(c.phrase), std::string::npos) << format_finding(f);
        // An error must make the checker exit with 2 and a warning with 1.
        EXPECT_EQ(exit_status(findings), c.severity == E ? 2 : 1);
    }
}

void expect_no_findings(const std::vector<std::pair<const char*, std::vector<Change>>>& rows) {
    start();
    for (const auto& [what, changes] : rows) {
        SCOPED_TRACE(what);
        ts::TempDir dir;
        write_world(dir);
        for (const Change& change : changes) apply(dir, change);
        const auto findings = check_world(dir.path());
        // EXPECT, unlike ASSERT, lets every row run even after one fails.
        EXPECT_TRUE(findings.empty()) << listing(findings);
    }
}

}  // namespace cw
