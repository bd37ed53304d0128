// Paints every picture of the world: places, people and screens.
//
//   paint_world <world folder> <blackletter face> <readable face>

#include <allegro.h>

#include <cstdio>

#include "scenes.h"
#include "screens.h"

namespace {

// Paints every picture of a list at one size into a folder of the world.
void paint_all(const std::vector<std::pair<std::string, Painter>>& painters, int w, int h,
               const std::string& folder) {
    for (const auto& [name, paint] : painters) {
        Canvas c(w, h);
        paint(c);
        c.save(folder + name + ".bmp");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: paint_world <world folder> <blackletter> <readable>\n");
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    const std::string world = argv[1];
    paint_all(place_painters(), kPlaceW, kPlaceH, world + "/gfx/orte/");
    paint_all(coast_painters(), kPlaceW, kPlaceH, world + "/gfx/orte/");
    paint_all(portrait_painters(), kPortraitW, kPortraitH, world + "/gfx/wesen/npc/");
    paint_screens(world, argv[2], argv[3]);
    return 0;
}
