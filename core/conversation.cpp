/*
 * The constructor finds the person and reads the portrait path; each next() then reads one page
 * pair until a read yields no full pair.
 */
#include "conversation.h"

#include "peoplefile.h"

Conversation::Conversation(std::istream& peoplefile, const std::string& name, HeaderIndex* index)
    : in(peoplefile), present(find_person(in, name, index)), over(!present) {
    if (present) portrait_path = read_portrait_path(in);
}

bool Conversation::next(std::string& npcpage, std::string& playerpage) {
    if (over) return false;
    // Once over is set it stays set, so later calls return false without reading.
    over = read_page_pair(in, npcpage, playerpage) != PageRead::pair;
    return !over;
}
