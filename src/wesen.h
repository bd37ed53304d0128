#ifndef ABENTEUER_WESEN_H
#define ABENTEUER_WESEN_H

#include <allegro.h>

#include <optional>
#include <string>

#include "creatures.h"
#include "datafile.h"
#include "headerindex.h"
#include "story.h"

// Reads the people file and shows conversations.
class npc : public wesen {
  public:
    npc();
    ~npc();
    // Shows the conversation of the block of that name; false when the file
    // has none.
    bool showconv(std::string personname);
    // The people file's story lines, read at the first call.
    const PeopleStory& story();

  private:
    std::string npctext;
    std::string playertext;
    DataFile npcfile;
    HeaderIndex npcindex{"./data/npc.dat"};
    std::optional<PeopleStory> peoplestory;
};

#endif
