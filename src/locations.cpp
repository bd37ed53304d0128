#include "locations.h"

#include <utility>

#include "defs.h"
#include "effects.h"
#include "levelfile.h"
#include "picturecache.h"
#include "textfuncs.h"
#include "wesen.h"

location::location(player* p, npc* n)
    : locationpicture(nullptr), thePlayer(p), theNpc(n), screenbuffer(nullptr) {
    levelfile.open("./data/level.dat", std::ios::in | std::ios::binary);
    if (!levelfile.is_open()) fail_missing_datafile("Konnte Leveldatei nicht finden!!!");
    currentLocation = read_start_location(levelfile);
    getdata();
    showlocation(true);
}

// The screen buffer stays: the title menu may still have the mouse pointer
// attached to it, and the menu draws on it after the game.
location::~location() {
    if (locationpicture) destroy_bitmap(locationpicture);
    levelfile.close();
}

void location::getdata() {
    LocationRecord record{description,
                          "",
                          locationNorth,
                          locationEast,
                          locationSouth,
                          locationWest,
                          locationUp,
                          locationDown,
                          {npcname[0], npcname[1], npcname[2]}};
    if (!read_location_record(levelfile, currentLocation, record, &levelindex)) return;
    description = std::move(record.description);
    locationNorth = std::move(record.north);
    locationEast = std::move(record.east);
    locationSouth = std::move(record.south);
    locationWest = std::move(record.west);
    locationUp = std::move(record.up);
    locationDown = std::move(record.down);
    for (int slot = 0; slot < 3; ++slot) npcname[slot] = std::move(record.npcname[slot]);

    // A picture of its own at every visit (decoded only when the file is new
    // or changed); an empty path is what a file cut short leaves.
    BITMAP* picture = nullptr;
    if (!record.picture.empty() && record.picture != "None")
        picture = picture_copy(record.picture.c_str());
    if (locationpicture) destroy_bitmap(locationpicture);
    locationpicture = picture;
}

std::string location::getLocationNorth() { return locationNorth; }
std::string location::getLocationEast() { return locationEast; }
std::string location::getLocationSouth() { return locationSouth; }
std::string location::getLocationWest() { return locationWest; }
std::string location::getLocationUp() { return locationUp; }
std::string location::getLocationDown() { return locationDown; }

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
void draw_people(const std::string (&names)[3]) {
    if (names[0] != "None" || names[1] != "None" || names[2] != "None")
        label("Verf\xfcgbare Personen:", 610, 335, green());
    for (int slot = 0; slot < 3; ++slot)
        if (names[slot] != "None")
            textprintf_ex(DoubleBuffer, font, 630, 350 + 15 * slot, white(), -1, "%s",
                          names[slot].c_str());
}

// Every way is shown; green where it is open, red where there is none.
void draw_compass(const std::string (&exits)[6]) {
    static const struct {
        const char* text;
        int x, y;
    } kPlaces[] = {{"N", 691, 43}, {"O", 744, 96},    {"S", 691, 151},
                   {"W", 637, 96}, {"Hoch", 677, 60}, {"Runter", 670, 128}};
    for (int i = 0; i < 6; ++i)
        label(kPlaces[i].text, kPlaces[i].x, kPlaces[i].y, exits[i] == "None" ? red() : green());
}

}  // namespace

void location::showlocation(bool fade) {
    use_intextfont("./font/chiller.pcx");
    // Composed on a buffer of its own, never on the one the title menu left
    // the mouse pointer on; made once and drawn on again by every redraw.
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
    label(currentLocation.c_str(), 630, 205, white());
    ml_textout(DoubleBuffer, font, description.c_str(), 24, 375, black(), -1);

    draw_status(thePlayer);
    draw_people(npcname);
    draw_compass(
        {locationNorth, locationEast, locationSouth, locationWest, locationUp, locationDown});
}

void location::Move(std::string target) {
    if (target == "None") {
        textout_ex(screen, font, "In diese Richtung f\xfchrt kein Weg !!!", 30, 535, red(), -1);
        return;
    }
    currentLocation = std::move(target);
    getdata();
    showlocation(false);
}

void location::Talk(std::string personname) {
    theNpc->showconv(personname);
    showlocation(true);
}

// Callers pass 0, 1 or 2; any other index finds nobody there.
std::string location::getnpcname(int slot) {
    if (slot < 0 || slot > 2) return "None";
    return npcname[slot];
}
