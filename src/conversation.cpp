/*
 * Reads one person's talk from a people file. The constructor finds the person and the portrait,
 * then next gives page pairs until none remain.
 */
#include "conversation.h"

#include "peoplefile.h"

Conversation::Conversation(std::istream& peoplefile, const std::string& name)
    : in(peoplefile), present(find_person(in, name)), over(!present) {
    if (present) portrait_path = read_portrait_path(in);
}

bool Conversation::next(std::string& npcpage, std::string& playerpage) {
    if (over) return false;
    over = read_page_pair(in, npcpage, playerpage) != PageRead::pair;
    return !over;
}
