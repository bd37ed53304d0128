/*
 * Reads one person's block in file order: find_person places the stream after the header,
 * read_portrait_path takes the two words after it, then read_page_pair is called until it returns
 * end.
 */
#include "peoplefile.h"

#include "datafile.h"

std::string person_header(const std::string& name) { return "<" + name + ">"; }

bool find_person(std::istream& in, const std::string& name, HeaderIndex* index) {
    return find_header(in, person_header(name), index);
}

std::string read_portrait_path(std::istream& in) {
    std::string skipped, path;
    if (!read_word(in, skipped)) return "";
    read_word(in, path);
    return path;
}

bool is_end_marker(const std::string& page) { return page == "\n<endnpc>"; }

PageRead read_page_pair(std::istream& in, std::string& npctext, std::string& playertext) {
    const bool person_page_ended = read_until(in, '*', npctext);
    // Read before the checks, so every call moves past both pages.
    read_until(in, '*', playertext);
    if (!person_page_ended) return PageRead::end;
    if (is_end_marker(npctext) || is_end_marker(playertext)) return PageRead::end;
    return PageRead::pair;
}
