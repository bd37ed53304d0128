// Paints every picture of the world: places, people and screens.
//
//   paint_world <world folder> <blackletter face> <readable face>

#include <allegro.h>

#include <cstdio>

#include "scenes.h"
#include "screens.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: paint_world <world folder> <blackletter> <readable>\n");
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    const std::string world = argv[1];
    for (const auto& [name, paint] : place_painters()) {
        Canvas c(kPlaceW, kPlaceH);
        paint(c);
        c.save(world + "/gfx/orte/" + name + ".bmp");
    }
    for (const auto& [name, paint] : portrait_painters()) {
        Canvas c(kPortraitW, kPortraitH);
        paint(c);
        c.save(world + "/gfx/wesen/npc/" + name + ".bmp");
    }
    paint_screens(world, argv[2], argv[3]);
    return 0;
}
