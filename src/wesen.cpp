#include "wesen.h"

#include <memory>
#include <utility>

#include "defs.h"
#include "effects.h"
#include "peoplefile.h"
#include "picturecache.h"
#include "textfuncs.h"

wesen::wesen() : picture(nullptr) {}
wesen::~wesen() {}
std::string wesen::getname() { return name; }
void wesen::setname(std::string newname) { name = std::move(newname); }

// The derived class gives the fighting values their start (player does).
fighter::fighter() {}
int fighter::getlvl() { return lvl; }
void fighter::setlvl(int value) { lvl = value; }
int fighter::getvp() { return vp; }
void fighter::setvp(int value) { vp = value; }
int fighter::getap() { return ap; }
void fighter::setap(int value) { ap = value; }
int fighter::gethp() { return hp; }
void fighter::sethp(int value) { hp = value; }
int fighter::gethpmax() { return hpmax; }
void fighter::sethpmax(int value) { hpmax = value; }

player::player(std::string playername) {
    name = std::move(playername);
    gold = 2000;
    hpmax = 100;
    hp = hpmax;
    ap = 0;
    vp = 0;
    lvl = 1;
}

player::player() : player("Spieler") {}

int player::getgold() { return gold; }
void player::setgold(int value) { gold = value; }

npc::npc() {
    npcfile.open("./data/npc.dat", std::ios::in | std::ios::binary);
    if (!npcfile.is_open()) fail_missing_datafile("Konnte NPCdatei nicht finden!!!");
}

npc::~npc() { npcfile.close(); }

namespace {

struct BitmapRelease {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using Picture = std::unique_ptr<BITMAP, BitmapRelease>;

void blit_whole(BITMAP* picture, int x, int y) {
    blit(picture, DoubleBuffer, 0, 0, x, y, picture->w, picture->h);
}

// The background and whoever speaks; a portrait that could not be loaded
// is left out.
void draw_backdrop(BITMAP* portrait) {
    blit_whole(bg, 0, 0);
    if (portrait) blit_whole(portrait, 35, 35);
}

// One page, shown until a key turns it.
void show_page(BITMAP* portrait, const std::string& text, BITMAP* arrow) {
    draw_backdrop(portrait);
    ml_textout(DoubleBuffer, intextfont, text.c_str(), 40, 335, makecol(255, 255, 255), -1);
    blit_whole(arrow, 720, 520);
    blit(DoubleBuffer, screen, 0, 0, 0, 0, DoubleBuffer->w, DoubleBuffer->h);
    readkey();
    clear_bitmap(DoubleBuffer);
}

}  // namespace

void npc::showconv(std::string personname) {
    use_intextfont("font/chiller.pcx");
    bg = require_bitmap("gfx/ingame/convbg.bmp");
    Picture arrow(require_bitmap("gfx/ingame/susparr.bmp"));
    Picture playerportrait(require_bitmap("gfx/wesen/npc/player.bmp"));
    // Both ways out give the pictures back in this order.
    auto release_pictures = [&] {
        arrow.reset();
        playerportrait.reset();
        if (picture) destroy_bitmap(picture);
        picture = nullptr;
        destroy_bitmap(bg);
        bg = nullptr;
    };

    if (!find_person(npcfile, personname, &npcindex)) {
        release_pictures();
        return;
    }
    picture = picture_copy(read_portrait_path(npcfile).c_str());
    draw_backdrop(picture);
    highcolor_fade_in(DoubleBuffer, 30);

    while (read_page_pair(npcfile, npctext, playertext) == PageRead::pair) {
        show_page(picture, npctext, arrow.get());
        show_page(playerportrait.get(), playertext, arrow.get());
    }

    release_pictures();
    highcolor_fade_out(30);
}
