/*
 * Checks the people file for the places that name its persons. If the file was not found, only
 * that is reported. Otherwise the file's encoding and NUL bytes are checked, and then each block
 * that check_each_first hands over. For a block that means its portrait and, per page, the header
 * lines, the text layout in the pages' box, the kept bytes, any stray "<endnpc>", and finally the
 * way the block ends. PeopleChecks only holds the references given to check_people for one run.
 */
#include "people.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "data_checks.h"
#include "datafile.h"
#include "pictures.h"
#include "report.h"
#include "texts.h"
#include "world.h"

namespace {

// Counts the newlines before end, which gives a line offset inside the text: a marker after two
// newlines lies at p.line + 2.
int newlines_in(const std::string& text, std::string::size_type end) {
    return static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
}

// The names the game looks up in the people file: those of the places' people.
std::set<std::string> slot_names(const Level& level) {
    // No slot is filtered, so "None" and every person's name a record holds end up in the set.
    std::set<std::string> names;
    for (const Record& r : level.records)
        for (int f = slot0; f <= slot2 && f < static_cast<int>(r.values.size()); ++f)
            names.insert(r.values[f].text);
    return names;
}

class PeopleChecks {
  public:
    PeopleChecks(Report& report, Texts& texts, Pictures& pictures, const Measures* pages_font,
                 const std::optional<screens::Box>& arrow, const People& people)
        : report(report),
          texts(texts),
          pictures(pictures),
          pages_font(pages_font),
          arrow(arrow),
          people(people) {}

    void run(const Level& level) {
        if (!people.found)
            return check_unread(
                report, kPeopleFile, people.file, kLargestDataFile,
                "the game stops with \"Konnte NPCdatei nicht finden!!!\" when a game starts");
        check_latin1(report, kPeopleFile, people.file);
        check_nul(report, kPeopleFile, people.file);
        // The names gathered here go to each page's header-line check.
        const std::set<std::string> looked_up = slot_names(level);
        // The text passed here is the reason given for the blocks that check_each_first does not
        // hand to check_block.
        check_each_first(report, kPeopleFile, people.blocks, "block",
                         "no conversation can ever find it",
                         [&](const Block& b) { check_block(b, looked_up); });
    }

  private:
    Report& report;
    Texts& texts;
    Pictures& pictures;
    const Measures* pages_font;
    // Held by reference, so the optional must outlive the object; the object is a temporary inside
    // check_people.
    const std::optional<screens::Box>& arrow;
    const People& people;

    void check_block(const Block& b, const std::set<std::string>& looked_up) {
        // "None" is no portrait, and the game shows none.
        if (!b.portrait.text.empty() && b.portrait.text != "None")
            pictures.check(kPeopleFile, b.portrait, kPortrait);
        bool stray_marker = false;
        // check_page comes first in the || so that it runs for every page. Written the other way
        // round, it would skip every page after the first stray marker.
        for (const Page& p : b.pages) stray_marker = check_page(b, p, looked_up) || stray_marker;
        if (b.end == Block::End::marker_after_persons_page)
            report.warning(kPeopleFile, b.pages.back().line,
                           "this page of " + quoted(b.name) +
                               " is the person's and is followed directly by the end marker, so "
                               "it is never shown: pages go in pairs, the person's then the "
                               "player's");
        // When a page already reported a stray "<endnpc>", the missing end marker is not reported
        // again, since that error already spells out the marker's form.
        if (b.end == Block::End::end_of_file && !stray_marker)
            report.error(kPeopleFile, b.header_line,
                         "the block of " + quoted(b.name) +
                             " has no end marker: after the last page's \"*\" write a line break "
                             "and \"<endnpc>*\"");
    }

    // Whether the page holds an "<endnpc>" that is no end marker.
    bool check_page(const Block& b, const Page& p, const std::set<std::string>& looked_up) {
        const std::string where = "a page of " + quoted(b.name);
        check_header_lines(report, kPeopleFile, people.file, p.line, p.last_line, where, looked_up,
                           "the end marker \"<endnpc>*\" of " + quoted(b.name) + "'s block",
                           "the conversation with " + quoted(b.name) +
                               " runs on into it and shows it and what follows as pages");
        texts.check(kPeopleFile, p.text, p.line,
                    TextPlace{pages_font, kPagesFont, screens::kPageBox, "the text box", arrow,
                              "the continue arrow"},
                    where);
        check_kept(report, kPeopleFile, people.file, p.start, p.end, where);
        // Only the first "<endnpc>" of a page is reported; its line is the page's line plus the
        // newlines before it.
        const auto marker = p.text.find("<endnpc>");
        if (marker == std::string::npos) return false;
        report.error(kPeopleFile, p.line + newlines_in(p.text, marker),
                     "this \"<endnpc>\" is no end marker and is shown as page text: the marker is "
                     "a line break after a page's \"*\", then \"<endnpc>\" at the start of a "
                     "line, then \"*\" or the end of the file");
        return true;
    }
};

}  // namespace

// Builds the checks as a temporary and runs them against the level's people slots.
void check_people(Report& report, Texts& texts, Pictures& pictures, const Measures* pages_font,
                  const std::optional<screens::Box>& arrow, const Level& level,
                  const People& people) {
    PeopleChecks(report, texts, pictures, pages_font, arrow, people).run(level);
}
