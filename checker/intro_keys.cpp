/*
 * Checks the intro file in two readings: key_lines scans its lines plainly to find where each
 * intro key stands and which keys follow the first section line, while read_intro_file gives the
 * values the game gets. check_intro matches the two by key, reports keys hidden behind a section
 * and keys without a value, and hands each value with its screen position to Texts::check.
 */
#include "intro_keys.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data_checks.h"
#include "datafile.h"
#include "introtext.h"
#include "report.h"
#include "textfile.h"
#include "texts.h"

namespace {

// The number of a story line key ("in7"), 0 for any other key.
int story_line(const std::string& key) {
    // "in" alone, or "in" followed by anything other than digits, is no story line; "in0" also
    // yields 0.
    if (key.size() < 3 || key.compare(0, 2, "in") != 0) return 0;
    if (key.find_first_not_of("0123456789", 2) != std::string::npos) return 0;
    return std::atoi(key.c_str() + 2);
}

// "in3, in7 to in9, nameask": runs of story lines written as ranges.
std::string key_list(const std::vector<std::string>& keys) {
    std::string list;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::size_t last = i;
        // A key that is not a story line has the number 0 and never starts a run, even when in1
        // follows it; a run of two keys is written as a pair, three or more as a range.
        while (story_line(keys[i]) && last + 1 < keys.size() &&
               story_line(keys[last + 1]) == story_line(keys[last]) + 1)
            ++last;
        list += (list.empty() ? "" : ", ") + keys[i];
        if (last > i + 1)
            list += " to " + keys[last];
        else if (last == i + 1)
            list += ", " + keys[last];
        i = last;
    }
    return list;
}

// Every key the intro asks for, in the order it shows them.
std::vector<std::string> intro_keys() {
    std::vector<std::string> keys;
    for (int i = 1; i <= kIntroLines; ++i) keys.push_back(intro_line_key(i));
    // The question key comes last, after the kIntroLines line keys: check_intro takes an index
    // below intro.lines.size() as a line and the rest as the question.
    keys.push_back(kIntroQuestionKey);
    return keys;
}

// Where the intro's keys stand in the file, as a plain reading of its lines
// finds them.
struct KeyLines {
    std::map<std::string, int> before_section;  // key to its line
    // The first section line, and the intro's keys after it: never read.
    int section = 0;
    std::vector<std::string> after_section;
};

KeyLines key_lines(const TextFile& file, const std::vector<std::string>& keys) {
    KeyLines found;
    for (int i = 0; i < file.line_count(); ++i) {
        std::string line(file.line(i + 1));
        line.erase(0, line.find_first_not_of(" \t"));
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            if (!found.section) found.section = i + 1;
            continue;
        }
        // A line without "=" gives its whole text as the key; blanks before "=" are trimmed, so
        // "in3 = x" yields in3.
        std::string key = line.substr(0, line.find('='));
        key.erase(key.find_last_not_of(" \t") + 1);
        // emplace keeps the first line of a key written twice. After the first section, only the
        // intro's keys are collected, once for each time they occur.
        if (!found.section)
            found.before_section.emplace(key, i + 1);
        else if (std::find(keys.begin(), keys.end(), key) != keys.end())
            found.after_section.push_back(key);
    }
    return found;
}

}  // namespace

void check_intro(Report& report, Texts& texts, const Measures* intro_font) {
    TextFile file;
    // Everything else needs the text, so an unreadable file ends the check with what the game does
    // instead.
    if (!file.load(report.path_of(kIntroFile), kLargestIntroFile))
        return check_unread(
            report, kIntroFile, file, kLargestIntroFile,
            "the intro shows ten black pages and asks for the name without a question");
    check_latin1(report, kIntroFile, file);
    check_nul(report, kIntroFile, file);

    const std::vector<std::string> keys = intro_keys();
    KeyLines where = key_lines(file, keys);
    if (!where.after_section.empty())
        report.error(kIntroFile, where.section,
                     "the intro keys after this section line are never read (the game looks "
                     "only before the first [section]), so their lines stay empty: " +
                         key_list(where.after_section));
    const std::set<std::string> hidden(where.after_section.begin(), where.after_section.end());

    const IntroText intro = read_intro_file(report.path_of(kIntroFile).c_str());
    std::vector<std::string> missing;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::optional<std::string>& value =
            k < intro.lines.size() ? intro.lines[k] : intro.name_question;
        if (!value) {
            // A key written with nothing after "=" is an empty line meant.
            if (!hidden.count(keys[k]) && !where.before_section.count(keys[k]))
                missing.push_back(keys[k]);
            continue;
        }
        const bool ask = keys[k] == kIntroQuestionKey;
        const screens::Box& all = screens::kScreen;
        const TextPlace at{
            intro_font, kIntroFont,
            screens::Box{ask ? screens::kQuestionLeft : screens::kIntroLeft,
                         ask ? 250 : 75 * static_cast<int>(k % 5 + 1), all.right, all.bottom},
            "the screen"};
        texts.check(kIntroFile, *value, where.before_section[keys[k]], at,
                    "the intro key " + keys[k]);
    }
    if (!missing.empty())
        report.warning(
            kIntroFile, 0,
            "no value for the intro keys " + key_list(missing) + ": their lines stay empty");
}
