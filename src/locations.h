#ifndef ABENTEUER_LOCATIONS_H
#define ABENTEUER_LOCATIONS_H

#include <allegro.h>

#include <string>

#include "datafile.h"
#include "headerindex.h"
#include "place.h"

class player;
class npc;

// The current location, read from the level file, and its screen.
class location {
  public:
    location(player* p, npc* n);
    ~location();
    location(const location&) = delete;
    location& operator=(const location&) = delete;

    void getdata();
    void showlocation(bool fade);
    // The composing step of showlocation: the whole screen drawn on
    // DoubleBuffer over bg, both of which must be there.
    void drawlocation();

    std::string getLocationNorth();
    std::string getLocationEast();
    std::string getLocationSouth();
    std::string getLocationWest();
    std::string getLocationUp();
    std::string getLocationDown();

    void Move(std::string target);
    void Talk(std::string personname);
    std::string getnpcname(int slot);

    // The rules of where the player is; this class shows them.
    const Place& place() const { return here; }
    // Whether a place that ends the story has been reached and shown: the
    // game is over, as Escape ends it.
    bool story_over() const { return over; }

  private:
    // Loads the picture the record just read names.
    void loadpicture();
    // At a place that ends the story: its screen stays until a key, then
    // the conversation it names, and the game is over.
    void end_if_story_ends();
    // The conversation the person holds as the marks say; its end may set marks.
    void converse(const std::string& personname);

    DataFile levelfile;
    // Where the level file's records start, so that a move does not read it
    // from the top.
    HeaderIndex levelindex{"./data/level.dat"};
    Place here;
    BITMAP* locationpicture;
    player* thePlayer;
    npc* theNpc;
    // The buffer this game's screens are composed on; made by the first
    // redraw and drawn on again by every later one.
    BITMAP* screenbuffer;
    bool over = false;
};

#endif
