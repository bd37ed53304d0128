/*
 * Checks the level file. If it was not found, only that is reported. Otherwise the file's encoding
 * and NUL bytes come first, then its start line, then every record that check_each_first hands
 * over. Last comes a walk over the exits from the start, which warns about every record it never
 * reaches. A record check covers its closing "*", the header lines inside its description, the
 * description's layout on the parchment, its name in the panel, its kept bytes and its pair count.
 * It then checks each value: wrongly cased "None", the picture, exit targets and people.
 */
#include "places.h"

#include <cctype>
#include <map>
#include <set>
#include <sstream>

#include "check.h"
#include "data_checks.h"
#include "datafile.h"
#include "pictures.h"
#include "report.h"
#include "texts.h"
#include "world.h"

namespace {

// Indexed by f - north, in the order of the exit fields.
const char* const kExitNames[kExitCount] = {"north", "east", "south", "west", "up", "down"};

// True for any other casing of "none", such as "NONE" or "none". The exact reserved word and every
// other length give false.
bool is_wrong_none(const std::string& word) {
    if (word.size() != 4 || word == "None") return false;
    std::string lower = word;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "none";
}

std::set<std::string> exit_targets(const Level& level) {
    // The start name and every exit value are collected, "None" included, for the header-line
    // check.
    std::set<std::string> names{level.start.text};
    for (const Record& r : level.records)
        for (int f = north; f <= down && f < static_cast<int>(r.values.size()); ++f)
            names.insert(r.values[f].text);
    return names;
}

class PlaceChecks {
  public:
    PlaceChecks(Report& report, Texts& texts, Pictures& pictures, const Measures& builtin,
                const Level& level, const People& people)
        : report(report),
          texts(texts),
          pictures(pictures),
          builtin(builtin),
          level(level),
          people(people) {}

    void run() {
        if (!level.found)
            return check_unread(report, kLevelFile, level.file, kLargestDataFile,
                                "the game stops with \"Konnte Leveldatei nicht finden!!!\"");
        check_latin1(report, kLevelFile, level.file);
        check_nul(report, kLevelFile, level.file);
        // The start is checked before any record; the reachability walk at the end relies on the
        // first-record lines that check_each_first returns.
        check_start();
        const std::set<std::string> looked_up = exit_targets(level);
        const std::map<std::string, int> first_record = check_each_first(
            report, kLevelFile, level.records, "record", "no lookup can ever match it",
            [&](const Record& r) { check_record(r, looked_up); });
        check_reachable(first_record);
    }

  private:
    Report& report;
    Texts& texts;
    Pictures& pictures;
    const Measures& builtin;
    const Level& level;
    const People& people;

    void check_start() {
        if (level.start.text.empty())
            report.error(
                kLevelFile, 1,
                "the file has no start line: a label word, then the name of the start location");
        else if (!level.has_record(level.start.text))
            report.error(kLevelFile, level.start.line,
                         "the start location " + named(level.start) + " " +
                             has_no("record", level.start) +
                             ": the game starts on an empty screen");
    }

    void check_record(const Record& r, const std::set<std::string>& looked_up) {
        // Without the closing "*" the record's picture, exits and people were never read, so
        // nothing past this error is checked.
        if (!r.closed) {
            report.error(kLevelFile, r.header_line,
                         "the description of " + quoted(r.name) +
                             " has no closing \"*\": it runs to the end of the file, and the "
                             "record's picture, exits and people are never read");
            return;
        }
        const std::string where = "the description of " + quoted(r.name);
        // The header-line check spans from the description's first line to the line that holds its
        // closing "*".
        check_header_lines(report, kLevelFile, level.file, r.description_line,
                           level.file.line_of(r.description_end), where, looked_up,
                           "the \"*\" that ends " + where,
                           "the description is not closed before it, so the game shows it and "
                           "everything up to the next \"*\" as the text of " +
                               quoted(r.name) +
                               ", and takes the words after that \"*\" for its picture, exits "
                               "and people");
        texts.check(kLevelFile, r.description, r.description_line,
                    TextPlace{&builtin, kBuiltinFont, screens::kParchment, "the parchment"}, where);
        texts.check(kLevelFile, r.name, r.header_line, in_panel(screens::kPlaceNameTop),
                    "the name " + quoted(r.name));
        check_kept(report, kLevelFile, level.file, level.file.start_of(r.description_line),
                   r.description_end, where);
        // A short record is reported, but the values it does have are still each checked.
        if (r.values.size() < field_count) report_missing_pairs(r);
        for (int f = 0; f < static_cast<int>(r.values.size()); ++f)
            check_value(r, static_cast<Field>(f));
    }

    void report_missing_pairs(const Record& r) {
        std::ostringstream m;
        m << "the record of " << quoted(r.name) << " ends after " << r.values.size()
          << " of its ten label/value pairs (picture, six exits, three people)";
        if (r.runs_into_header)
            m << " and runs into the header at line " << r.runs_into_header
              << ": the game reads that record's words for the missing ones";
        else
            m << ": the file ends, and the missing fields keep the values of the place shown "
                 "before";
        report.error(kLevelFile, r.header_line, m.str());
    }

    void check_value(const Record& r, Field f) {
        const Word& v = r.values[f];
        // A value of exactly "None" means an empty field and needs no check.
        if (v.text == "None") return;
        const bool exit = f >= north && f <= down;
        const std::string what = f == picture ? "picture path"
                                 : exit       ? "location name"
                                              : "person's name";
        // A wrongly cased "None" stops the check here, so the word is not also reported as a
        // missing picture, place or person.
        if (is_wrong_none(v.text)) {
            report.error(kLevelFile, v.line,
                         quoted(v.text) +
                             " is not the reserved word \"None\" (capital N, the rest small): "
                             "the game takes it for a " +
                             what);
            return;
        }
        if (f == picture) {
            pictures.check(kLevelFile, v, kPlacePicture);
        } else if (exit) {
            // Only exit targets are looked up among the records; a target with no record gets an
            // error.
            if (!level.has_record(v.text))
                report.error(kLevelFile, v.line,
                             "the exit " + std::string(kExitNames[f - north]) + " of " +
                                 quoted(r.name) + " leads to " + named(v) + ", which " +
                                 has_no("record", v) +
                                 ": going there shows that name over the old place");
        } else {
            check_person(r, v);
        }
    }

    // The place's name and the people present, in the panel on the right.
    TextPlace in_panel(int top) const {
        // The box runs from the given top to the panel's bottom. The place name starts at
        // kPlaceNameTop and the people at kPeopleTop.
        const screens::Box& p = screens::kPanel;
        return TextPlace{&builtin, kBuiltinFont, screens::Box{p.left, top, p.right, p.bottom},
                         "the panel"};
    }

    void check_person(const Record& r, const Word& v) {
        // A name longer than a player can type skips the layout check, because the only thing
        // reported for it is that nobody can address it.
        if (v.length > static_cast<std::size_t>(kLongestTypedName))
            report.error(kLevelFile, v.line,
                         "the person's name " + named(v) + " has " + std::to_string(v.length) +
                             " characters, but a player can type only " +
                             std::to_string(kLongestTypedName) + ": nobody can talk to them");
        else
            texts.check(kLevelFile, v.text, v.line, in_panel(screens::kPeopleTop),
                        "the person's name " + quoted(v.text));
        // Checked only when the people file was found; its absence is reported by the people
        // checks.
        if (people.found && !people.has_block(v.text))
            report.error(kLevelFile, v.line,
                         "the person " + named(v) + " at " + quoted(r.name) + " " +
                             has_no("block", v) + " in " + kPeopleFile +
                             ": talking to them shows nothing");
    }

    void check_reachable(const std::map<std::string, int>& records) {
        // A start with no record was already reported by check_start, so no walk is made.
        if (!level.has_record(level.start.text)) return;
        std::set<std::string> reached{level.start.text};
        std::vector<std::string> todo{level.start.text};
        std::vector<Word> values;
        // A depth-first walk with a stack. A name is marked reached before it is pushed, so each
        // one is pushed once and exit loops end. A target with no record is popped and skipped.
        while (!todo.empty()) {
            const bool found = level.lookup(todo.back(), values);
            todo.pop_back();
            if (!found) continue;
            for (int f = north; f <= down && f < static_cast<int>(values.size()); ++f) {
                const std::string& next = values[f].text;
                if (next != "None" && reached.insert(next).second) todo.push_back(next);
            }
        }
        // Each record name not reached is warned about once, at the line of its first record.
        for (const auto& [name, line] : records)
            if (!reached.count(name))
                report.warning(kLevelFile, line,
                               quoted(name) +
                                   " cannot be reached: no chain of exits leads here from the "
                                   "start " +
                                   quoted(level.start.text));
    }
};

}  // namespace

void check_places(Report& report, Texts& texts, Pictures& pictures, const Measures& builtin,
                  const Level& level, const People& people) {
    PlaceChecks(report, texts, pictures, builtin, level, people).run();
}
