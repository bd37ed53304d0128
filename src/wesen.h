#ifndef ABENTEUER_WESEN_H
#define ABENTEUER_WESEN_H

#include <allegro.h>

#include <string>

#include "datafile.h"
#include "headerindex.h"

class wesen {
  public:
    wesen();
    ~wesen();
    std::string getname();
    void setname(std::string newname);

  protected:
    std::string name;
    BITMAP* picture;
};

class fighter : public wesen {
  public:
    fighter();
    int getlvl();
    void setlvl(int value);
    int getvp();
    void setvp(int value);
    int getap();
    void setap(int value);
    int gethp();
    void sethp(int value);
    int gethpmax();
    void sethpmax(int value);

  protected:
    int hp;
    int hpmax;
    int ap;
    int vp;
    int lvl;
};

class player : public fighter {
  public:
    explicit player(std::string playername);
    player();
    int getgold();
    void setgold(int value);

  private:
    int gold;
};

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
