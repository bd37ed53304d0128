#ifndef ABENTEUER_CONVERSATION_H
#define ABENTEUER_CONVERSATION_H

// A conversation with one person as the people file tells it: the person's
// portrait, then pairs of pages, the person's and the player's, until the
// end marker, the end of the file or a read error. No screen: the front ends
// show the pages.

#include <istream>
#include <string>

#include "headerindex.h"

class Conversation {
  public:
    // Looks the person up from the top of the file, whatever the last read
    // left behind, through the file's index when there is one. found()
    // tells whether the file has the person.
    Conversation(std::istream& peoplefile, const std::string& name, HeaderIndex* index = nullptr);

    bool found() const { return present; }
    // The portrait path the person's block names; empty when the file ends
    // first or the person was not found.
    const std::string& portrait() const { return portrait_path; }
    // The next pair of pages. False when the conversation is over; the
    // pages are then not to be shown.
    bool next(std::string& npcpage, std::string& playerpage);

  private:
    std::istream& in;
    bool present;
    bool over;
    std::string portrait_path;
};

#endif
