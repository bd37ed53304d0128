/*
 * Shows a conversation from the people file as pages. Each page shows the npc's text beside the
 * conversation's portrait, or the player's reply beside the player portrait, on the conversation
 * background, and a key turns it. showconv loads bg, the arrow and the player portrait, finds the
 * named block through npcindex, and releases every picture on both ways out. The people story
 * comes from the same file on first use and is kept.
 */
#include "wesen.h"

#include <memory>

#include "conversation.h"
#include "datafile.h"
#include "defs.h"
#include "effects.h"
#include "picturecache.h"
#include "textfuncs.h"

npc::npc() {
    if (!open_datafile(npcfile, "./data/npc.dat"))
        fail_missing_datafile("Konnte NPCdatei nicht finden!!!");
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
    // The next page starts on a cleared buffer.
    clear_bitmap(DoubleBuffer);
}

}  // namespace

const PeopleStory& npc::story() {
    // Read only once; later calls return the kept story, even if the file has changed since.
    if (!peoplestory) peoplestory = read_people_story(npcfile);
    return *peoplestory;
}

bool npc::showconv(std::string personname) {
    use_intextfont("font/chiller.pcx");
    bg = require_bitmap("gfx/ingame/convbg.bmp");
    Picture arrow(require_bitmap("gfx/ingame/susparr.bmp"));
    Picture playerportrait(require_bitmap("gfx/wesen/npc/player.bmp"));
    // Both ways out give the pictures back in this order.
    auto release_pictures = [&] {
        arrow.reset();
        playerportrait.reset();
        // picture is null both for a block that was not found and for a portrait that failed to
        // load.
        if (picture) destroy_bitmap(picture);
        picture = nullptr;
        destroy_bitmap(bg);
        bg = nullptr;
    };

    Conversation talk(npcfile, personname, &npcindex);
    if (!talk.found()) {
        release_pictures();
        return false;
    }
    // picture_copy gives null for a missing or undecodable portrait; draw_backdrop and show_page
    // then leave it out.
    picture = picture_copy(talk.portrait().c_str());
    draw_backdrop(picture);
    highcolor_fade_in(DoubleBuffer, 30);

    // Each exchange shows two pages in order: the npc's text, then the player's reply.
    while (talk.next(npctext, playertext)) {
        show_page(picture, npctext, arrow.get());
        show_page(playerportrait.get(), playertext, arrow.get());
    }

    release_pictures();
    highcolor_fade_out(30);
    return true;
}
