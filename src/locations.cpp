#include "locations.h"

#include "datafile.h"
#include "defs.h"
#include "effects.h"
#include "picturecache.h"
#include "textfuncs.h"
#include "wesen.h"

location::location(player* p, npc* n)
    : here(levelfile, &levelindex),
      locationpicture(nullptr),
      thePlayer(p),
      theNpc(n),
      screenbuffer(nullptr) {
    if (!open_datafile(levelfile, "./data/level.dat"))
        fail_missing_datafile("Konnte Leveldatei nicht finden!!!");
    if (here.start()) loadpicture();
    showlocation(true);
    end_if_story_ends();
}

// The screen buffer stays: the title menu takes it over and draws on it
// after the game.
location::~location() {
    if (locationpicture) destroy_bitmap(locationpicture);
    levelfile.close();
}

void location::getdata() {
    if (here.lookup()) loadpicture();
}

void location::loadpicture() {
    // A picture of its own at every visit (decoded only when the file is new
    // or changed); an empty path is what a file cut short leaves.
    const std::string& path = here.record().picture;
    BITMAP* picture = nullptr;
    if (!path.empty() && path != "None") picture = picture_copy(path.c_str());
    if (locationpicture) destroy_bitmap(locationpicture);
    locationpicture = picture;
}

std::string location::getLocationNorth() { return here.exit(Direction::north); }
std::string location::getLocationEast() { return here.exit(Direction::east); }
std::string location::getLocationSouth() { return here.exit(Direction::south); }
std::string location::getLocationWest() { return here.exit(Direction::west); }
std::string location::getLocationUp() { return here.exit(Direction::up); }
std::string location::getLocationDown() { return here.exit(Direction::down); }

namespace {

int white() { return makecol(255, 255, 255); }
int green() { return makecol(0, 255, 0); }
int red() { return makecol(255, 0, 0); }
int black() { return makecol(0, 0, 0); }

void label(const char* text, int x, int y, int colour) {
    textout_ex(DoubleBuffer, font, text, x, y, colour, -1);
}

void draw_status(player* p) {
    label("Status des Spielers:", 610, 235, green());
    textprintf_ex(DoubleBuffer, font, 630, 250, white(), -1, "Name: %s", p->getname().c_str());
    textprintf_ex(DoubleBuffer, font, 630, 265, white(), -1, "Level: %i", p->getlvl());
    textprintf_ex(DoubleBuffer, font, 630, 280, white(), -1, "Gold: %i", p->getgold());
    textprintf_ex(DoubleBuffer, font, 630, 295, white(), -1, "HP: %i/%i", p->gethp(),
                  p->gethpmax());
}

// Each slot keeps its own row, so an empty one leaves a gap.
void draw_people(const Place& here) {
    if (!here.nobody_present()) label("Verf\xfcgbare Personen:", 610, 335, green());
    for (int slot = 0; slot < kPeopleSlots; ++slot)
        if (here.person(slot) != "None")
            textprintf_ex(DoubleBuffer, font, 630, 350 + 15 * slot, white(), -1, "%s",
                          here.person(slot).c_str());
}

// Every way is shown; green where it is open, red where there is none.
void draw_compass(const Place& here) {
    static const struct {
        const char* text;
        int x, y;
    } kPlaces[] = {{"N", 691, 43}, {"O", 744, 96},    {"S", 691, 151},
                   {"W", 637, 96}, {"Hoch", 677, 60}, {"Runter", 670, 128}};
    for (int i = 0; i < kDirections; ++i)
        label(kPlaces[i].text, kPlaces[i].x, kPlaces[i].y,
              here.is_open(static_cast<Direction>(i)) ? green() : red());
}

}  // namespace

void location::showlocation(bool fade) {
    use_intextfont("./font/chiller.pcx");
    // Composed on a buffer of its own, never on the title menu's, which the
    // menu still holds; made once and drawn on again by every redraw.
    if (!screenbuffer) screenbuffer = create_bitmap(SCREEN_W, SCREEN_H);
    if (!screenbuffer) return;
    DoubleBuffer = screenbuffer;
    bg = require_bitmap("./gfx/ingame/guibg.bmp");
    drawlocation();
    if (fade)
        highcolor_fade_in(DoubleBuffer, 30);
    else
        blit(DoubleBuffer, screen, 0, 0, 0, 0, bg->w, bg->h);
    destroy_bitmap(bg);
    bg = nullptr;
}

void location::drawlocation() {
    blit(bg, DoubleBuffer, 0, 0, 0, 0, bg->w, bg->h);
    if (locationpicture)
        blit(locationpicture, DoubleBuffer, 0, 0, 24, 25, bg->w, bg->h);
    else
        textout_ex(DoubleBuffer, intextfont, "Noch keine Grafik Vorhanden!", 110, 180, white(), -1);
    label("Aktueller Ort:", 610, 190, green());
    label(here.name().c_str(), 630, 205, white());
    ml_textout(DoubleBuffer, font, here.record().description.c_str(), 24, 375, black(), -1);

    draw_status(thePlayer);
    draw_people(here);
    draw_compass(here);
}

void location::Move(std::string target) {
    const MoveResult result = here.move_to(target);
    if (result == MoveResult::refused) {
        textout_ex(screen, font, kNoWay, 30, 535, red(), -1);
        return;
    }
    if (result == MoveResult::arrived) loadpicture();
    showlocation(false);
    if (result == MoveResult::arrived) end_if_story_ends();
}

void location::Talk(std::string personname) {
    converse(personname);
    showlocation(true);
}

void location::converse(const std::string& personname) {
    const PeopleStory& story = theNpc->story();
    const std::string block = story.conversation_of(personname, here.marks());
    if (theNpc->showconv(block)) here.conversation_ended(block, story);
}

void location::end_if_story_ends() {
    if (!here.ends_story()) return;
    textout_ex(screen, font, kStoryEnds, 30, 550, white(), -1);
    readkey();
    if (!here.ending_person().empty()) {
        highcolor_fade_out(30);
        converse(here.ending_person());
    }
    over = true;
}

// Callers pass 0, 1 or 2; any other index finds nobody there.
std::string location::getnpcname(int slot) { return here.person(slot); }
