#ifndef ABENTEUER_CREATURES_H
#define ABENTEUER_CREATURES_H

// The creatures: any being, the fighter and the player. Plain values that
// need no screen; the people reader over them, which draws, is the
// graphical game's (wesen.h).

#include <string>

// A picture of the graphical game. The creatures only hold it; the core
// never looks inside, so it needs no graphics library.
struct BITMAP;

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

#endif
