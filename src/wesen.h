#ifndef ABENTEUER_WESEN_H
#define ABENTEUER_WESEN_H

#include <allegro.h>

#include <string>

#include "creatures.h"
#include "datafile.h"
#include "headerindex.h"

// Reads the people file and shows conversations.
class npc : public wesen {
  public:
    npc();
    ~npc();
    void showconv(std::string personname);

  private:
    std::string npctext;
    std::string playertext;
    DataFile npcfile;
    HeaderIndex npcindex{"./data/npc.dat"};
};

#endif
