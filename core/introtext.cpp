#include "introtext.h"

#include <cstddef>
#include <string_view>

#include "datafile.h"

namespace {

// Line ends never reach here: a line stops at CR or LF.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Where the line starting at pos ends, and where the next one starts: CR LF
// and LF CR are one line end, CR CR and LF LF two.
std::size_t line_end(std::string_view bytes, std::size_t pos, std::size_t& next) {
    const std::size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
        next = bytes.size();
        return next;
    }
    next = end + 1;
    if (next < bytes.size() && (bytes[next] == '\r' || bytes[next] == '\n') &&
        bytes[next] != bytes[end])
        ++next;
    return end;
}

struct Entry {
    std::string_view name;  // empty for a blank line or a comment
    std::string_view value;
};

// A line is a name, then any blanks and '=' signs, then the value, with the
// blanks around it dropped. A name ends at a blank, '=' or '#'; a line with
// no name (blank, or '#' first) is a comment. A NUL ends the line's text.
Entry split(std::string_view line) {
    line = line.substr(0, line.find('\0'));
    std::size_t i = 0;
    while (i < line.size() && is_blank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !is_blank(line[i]) && line[i] != '=' && line[i] != '#') ++i;
    Entry entry{line.substr(start, i - start), {}};
    if (entry.name.empty()) return entry;
    while (i < line.size() && (is_blank(line[i]) || line[i] == '=')) ++i;
    std::size_t end = line.size();
    while (end > i && is_blank(line[end - 1])) --end;
    entry.value = line.substr(i, end - i);
    return entry;
}

bool is_section(std::string_view name) { return name.front() == '[' && name.back() == ']'; }

// Which value the entry's name is: 0 to 49 the lines, kIntroLines the
// question, -1 any other key. Names are matched without regard to case; the
// keys are ASCII, and no other byte folds onto an ASCII letter.
int key_index(std::string_view name) {
    if (name.size() > std::string_view(kIntroQuestionKey).size()) return -1;
    std::string key(name);
    for (char& c : key) c = ascii_lower(c);
    if (key == kIntroQuestionKey) return kIntroLines;
    for (int n = 1; n <= kIntroLines; ++n)
        if (key == intro_line_key(n)) return n - 1;
    return -1;
}

}  // namespace

const char* const kIntroQuestionKey = "nameask";

std::string intro_line_key(int n) { return "in" + std::to_string(n); }

std::string IntroText::line(int page, int k) const {
    return lines[kIntroLinesPerPage * (page - 1) + k - 1].value_or("");
}

std::string IntroText::question() const { return name_question.value_or(""); }

bool IntroText::operator==(const IntroText& other) const {
    return lines == other.lines && name_question == other.name_question;
}

IntroText read_intro_text(const std::string& bytes) {
    IntroText text;
    std::array<bool, kIntroLines + 1> seen{};
    const std::string_view all(bytes);
    std::size_t next = 0;
    for (std::size_t pos = 0; pos < all.size(); pos = next) {
        const std::size_t end = line_end(all, pos, next);
        const Entry entry = split(all.substr(pos, end - pos));
        if (entry.name.empty()) continue;
        // The intro has no section: what follows the first section line is
        // never read.
        if (is_section(entry.name)) break;
        const int index = key_index(entry.name);
        // The first line of a key is the one read, even with no value.
        if (index < 0 || seen[index]) continue;
        seen[index] = true;
        if (entry.value.empty()) continue;
        (index == kIntroLines ? text.name_question : text.lines[index]) = std::string(entry.value);
    }
    return text;
}

IntroText read_intro_file(const char* path) {
    std::string bytes, problem;
    read_world_file(path, kLargestIntroFile, bytes, problem);
    return read_intro_text(bytes);
}
